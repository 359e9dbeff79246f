#include "tests/editor/window/SectionProbes.h"

#include <gtest/gtest.h>

#include "platform/rtas/MidiPacket.h"
#include "widgets/controls/HvOptionMenu.h"

namespace editor_window_tests {

void expectInfoTexts(testing_support::EditorRig& rig, std::initializer_list<InfoAt> cases) {
  for (const InfoAt& c : cases) EXPECT_EQ(rig.infoLineAt(c.x, c.y), c.text) << c.x << ", " << c.y;
}

std::string menuText(HvControl* control) {
  auto* menu = dynamic_cast<HvOptionMenu*>(control);
  if (menu == nullptr) return "<not a menu>";
  char text[256] = {};
  menu->getCurrent(text, sizeof text);
  return text;
}

void playHoldingE1(testing_support::EditorRig& rig) {
  rig.host().setPlaying(true);
  rig.hosted().deliverMidi(makeMidiPacket(0x90, 40, 100));
  rig.idle(200);
}

}  // namespace editor_window_tests
