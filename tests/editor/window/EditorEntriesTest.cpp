// The sequencer page's lane views and stepped menus are entered where the
// editor's idle pass and tail find them.

#include <gtest/gtest.h>

#include "tests/support/EditorRig.h"
#include "widgets/controls/HvButton.h"
#include "widgets/controls/HvOptionMenu.h"

namespace editor_window_tests {
namespace {

using testing_support::EditorRig;

TEST(EditorEntries, TheLaneViewsAndTheSteppedMenusAreEntered) {
  EditorRig rig;
  const EditorControls& controls = rig.editor().controls();
  for (long tag : {337L, 339L, 341L, 388L, 397L, 413L, 430L, 431L, 463L, 464L}) {
    const int bit = laneViewBit(static_cast<int>(tag));
    ASSERT_GE(bit, 0) << tag;
    EXPECT_EQ(controls.laneViews[static_cast<std::size_t>(bit)], rig.controlOf(tag)) << tag;
    EXPECT_NE(rig.controlOf(tag), nullptr) << tag;
  }
  for (const StepperPair& pair : controls.steppers) {
    if (pair.menuTag != 1 && pair.menuTag != 330) continue;
    EXPECT_EQ(pair.menu, rig.controlOf(pair.menuTag)) << pair.menuTag;
    ASSERT_NE(pair.previous, nullptr);
    ASSERT_NE(pair.next, nullptr);
    EXPECT_EQ(pair.previous->getTag(), kMenuPreviousTag);
    EXPECT_EQ(pair.next->getTag(), kMenuNextTag);
  }
}

}  // namespace
}  // namespace editor_window_tests
