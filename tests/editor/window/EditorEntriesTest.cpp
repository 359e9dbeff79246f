// The sequencer page's lane views and stepped menus are entered where the
// editor's idle pass and tail find them, so a step a learned controller sets
// shows at the next idle.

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

TEST(EditorEntries, AStepEditOfALearnedControllerShowsAtTheNextIdle) {
  EditorRig rig;
  rig.idle(2);
  HvUniClient& plugin = rig.plugin();
  const struct {
    long tag;
    CRect step3;
    long strip;
    int frameHeight;
    int frame;
  } cases[] = {{397, CRect(226, 59, 244, 124), 1060, 65, 24}, {341, CRect(226, 389, 244, 405), 1056, 16, 2}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.tag);
    plugin.editStep.store(3);
    plugin.setParameter(static_cast<VstInt32>(c.tag), 1.0f);
    plugin.editStep.store(-1);
    rig.idle(2);
    EXPECT_EQ(rig.frameShownIn(c.step3, c.strip, c.frameHeight), c.frame);
  }
}

}  // namespace
}  // namespace editor_window_tests
