// The whole window as the tail wires it: the info displays attached, the
// menus whose stepper buttons were re-wired, and the MIDI-learn menu, which
// every learnable control opens on a right click (shift and right on the
// list and button lanes) and no other control does.

#include <gtest/gtest.h>

#include <set>
#include <vector>

#include "editor/HvUniClientEditor.h"
#include "tests/support/EditorRig.h"
#include "widgets/controls/HvButton.h"
#include "widgets/controls/HvOptionMenu.h"
#include "widgets/controls/HvViewContainer.h"
#include "widgets/views/HvBtnLineView.h"
#include "widgets/views/HvListLineView.h"

namespace editor_window_tests {
namespace {

using testing_support::EditorRig;

std::vector<HvControl*> frameControls(EditorRig& rig) {
  std::vector<HvControl*> controls;
  HvFrame* frame = rig.frame();
  for (long i = 0; i < frame->getNbViews(); ++i) {
    if (auto* control = dynamic_cast<HvControl*>(frame->getView(i))) controls.push_back(control);
  }
  return controls;
}

// A point of `control` where the frame finds it on top, or (-1, -1).
CPoint pointOnTop(EditorRig& rig, HvControl* control) {
  const CRect r = control->getViewSize();
  for (int fy = 1; fy < 8; ++fy) {
    for (int fx = 1; fx < 8; ++fx) {
      const CPoint at(r.left + (r.right - r.left) * fx / 8, r.top + (r.bottom - r.top) * fy / 8);
      if (rig.frame()->getViewAt(at) == control) return at;
    }
  }
  return CPoint(-1, -1);
}

TEST(WholeWindow, TheTailAttachesTheInfoDisplaysAndReWiresTheSteppedMenus) {
  EditorRig rig;
  std::size_t attached = 0;
  for (HvControl* control : frameControls(rig)) attached += control->getToolTipViews().size();
  EXPECT_EQ(attached, 246u);

  int rewired = 0;
  for (const StepperPair& pair : rig.editor().controls().steppers) {
    SCOPED_TRACE(pair.menuTag);
    ASSERT_NE(pair.menu, nullptr);
    ASSERT_NE(pair.previous, nullptr);
    ASSERT_NE(pair.next, nullptr);
    EXPECT_EQ(pair.previous->getTag(), kMenuPreviousTag);
    EXPECT_EQ(pair.next->getTag(), kMenuNextTag);
    ++rewired;
  }
  EXPECT_EQ(rewired, 14);
}

TEST(WholeWindow, ExactlyTheLearnableControlsOpenTheMidiLearnMenu) {
  EditorRig rig;
  rig.idle(2);
  auto& learn = dynamic_cast<HvOptionMenu&>(*rig.editor().controls().midiLearnMenu);
  GroupFlagSet& pages = rig.editor().visibleGroups();
  std::set<long> opened;
  for (HvControl* control : frameControls(rig)) {
    if (control == &learn) continue;
    // Only the control's own page beside the main page.
    pages.clearAll();
    pages.setFlag(0);
    pages.setFlag(control->getGroupNumber());
    const CPoint at = pointOnTop(rig, control);
    if (at.x < 0) continue;  // no mouse: a display, a step cursor, a hidden selector
    const bool lane = dynamic_cast<HvListLineView*>(control) != nullptr || dynamic_cast<HvBtnLineView*>(control) != nullptr;
    rig.press(at.x, at.y, kRButton | (lane ? kShift : 0));
    rig.release(at.x, at.y);
    if (learn.isOpen()) {
      EXPECT_EQ(learn.getContextTag(), control->getTag());
      opened.insert(control->getTag());
    }
    if (HvControl* popup = rig.frame()->getPopupView()) popup->closePopup();
    if (learn.isOpen()) learn.closePopup();
  }
  EXPECT_EQ(opened.size(), 142u);
}

}  // namespace
}  // namespace editor_window_tests
