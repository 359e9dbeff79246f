// Which controls of the sequencer page open the MIDI-learn menu on a right
// click: the learnable ones with their own tag, the others never.

#include <gtest/gtest.h>

#include "tests/editor/window/LearnMenuSections.h"
#include "tests/support/EditorRig.h"
#include "widgets/controls/HvOptionMenu.h"

namespace editor_window_tests {
namespace {

using testing_support::EditorRig;

TEST(LearnableControls, OnlyTheLearnableOnesOpenTheLearnMenu) {
  EditorRig rig{windowWithLearnMenu()};
  rig.idle(2);
  auto* menu = dynamic_cast<HvOptionMenu*>(rig.editor().controls().midiLearnMenu);
  ASSERT_NE(menu, nullptr);
  const auto opensMenu = [&](long tag) {
    HvControl* control = rig.controlOf(tag);
    if (control == nullptr) return false;
    menu->setContextTag(-1);
    const CRect& r = control->getViewSize();
    rig.press(r.left + 2, r.top + 2, kRButton);
    rig.release(r.left + 2, r.top + 2);
    const bool opened = menu->getContextTag() == tag;
    while (HvControl* popup = rig.frame()->getPopupView()) popup->closePopup();
    rig.idle(1);
    return opened;
  };
  const long learnable[] = {
      // knobs and the slider
      0, 4, 6, 8, 10, 12, 36, 572, 575,
      // buttons
      5, 7, 9, 11, 13, 14, 15, 16, 37, 319, 387, 389, 390, 391, 392, 395, 409, 410, 414, 415, 416, 417, 420, 421,
      422, 423, 424, 427, 451, 452, 455, 456, 522, 523, 526, 532, 533, 536, 537, 544,
      // menus
      1, 330, 363, 499, 504};
  for (long tag : learnable) EXPECT_TRUE(opensMenu(tag)) << tag;
  const long others[] = {393, 394, 418, 419, 425, 426, 524, 525, 538, 539, 396, 325, 369, 509};
  for (long tag : others) {
    ASSERT_NE(rig.controlOf(tag), nullptr) << tag;
    EXPECT_FALSE(opensMenu(tag)) << tag;
  }
}

}  // namespace
}  // namespace editor_window_tests
