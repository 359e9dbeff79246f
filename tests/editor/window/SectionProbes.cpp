#include "tests/editor/window/SectionProbes.h"

#include <gtest/gtest.h>

#include <cstdlib>

#include "editor/BitmapCache.h"

#include "platform/rtas/MidiPacket.h"
#include "tests/support/SurfaceProbes.h"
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

bool showsBackground(testing_support::EditorRig& rig, const CRect& rect) {
  const CBitmap* background = BitmapCache::instance().get(1000);
  if (background == nullptr) return false;
  for (int y = static_cast<int>(rect.top); y < rect.bottom; ++y) {
    for (int x = static_cast<int>(rect.left); x < rect.right; ++x) {
      const CColor want = background->picture().at(x, y);
      const CColor got = testing_support::surfacePixel(rig.surface(), x, y);
      if (std::abs(want.red - got.red) + std::abs(want.green - got.green) + std::abs(want.blue - got.blue) > 6) {
        return false;
      }
    }
  }
  return true;
}

void playHoldingE1(testing_support::EditorRig& rig) {
  rig.host().setPlaying(true);
  rig.hosted().deliverMidi(makeMidiPacket(0x90, 40, 100));
  rig.idle(200);
}

}  // namespace editor_window_tests
