// The whole window as its tail leaves it: the info displays attached, the
// MIDI-learn menu given to exactly the learnable controls, the stepped menus
// re-wired, and a right click opening the menu on each learnable control
// and on nothing else.

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "editor/HvUniClientEditor.h"
#include "tests/editor/window/WindowSectionRig.h"
#include "widgets/controls/HvOptionMenu.h"

namespace editor_tests {
namespace {

/** The controls that take the MIDI-learn menu: knobs, buttons, lane views and option menus. */
std::vector<long> learnableTags() {
  std::vector<long> tags{0, 2, 3, 4, 6, 8, 10, 12};
  for (long t = 17; t <= 36; ++t) tags.push_back(t);
  for (long t : {80L, 487L, 572L, 575L, 5L, 7L, 9L, 11L, 13L, 14L, 15L, 16L}) tags.push_back(t);
  for (long t = 37; t <= 45; ++t) tags.push_back(t);
  for (long t : {82L, 83L, 84L, 85L, 88L, 98L, 99L, 118L, 120L, 121L, 140L, 142L, 143L, 162L, 164L, 165L, 184L, 186L,
                 187L, 206L, 208L, 209L, 228L, 230L, 231L, 250L, 252L, 253L, 319L, 357L, 387L, 389L, 390L, 391L, 392L,
                 395L, 409L, 410L, 414L, 415L, 416L, 417L, 420L, 421L, 422L, 423L, 424L, 427L, 451L, 452L, 455L, 456L,
                 522L, 523L, 526L, 532L, 533L, 536L, 537L, 544L, 555L, 585L}) {
    tags.push_back(t);
  }
  for (long t : {89L, 110L, 132L, 154L, 176L, 198L, 220L, 242L, 397L, 430L, 431L, 337L, 339L, 341L, 463L, 464L, 388L,
                 413L, 1L, 262L, 267L, 272L, 277L, 282L, 287L, 292L, 297L, 330L, 363L, 499L, 504L}) {
    tags.push_back(t);
  }
  return tags;
}

bool isRowLane(long tag) {
  return tag == 337 || tag == 339 || tag == 341 || tag == 463 || tag == 464 || tag == 388 || tag == 413;
}

class WholeWindow : public ::testing::Test {
 protected:
  WindowSectionRig w;

  /** Shows only the main layer and `control`'s page, right-clicks its middle; answers whether the learn menu opened for it. */
  bool learnMenuOpensOn(HvControl* control) {
    GroupFlagSet& groups = w.editor().visibleGroups();
    groups.clearAll();
    groups.setFlag(0);
    if (control->getGroupSet() != nullptr) groups.setFlag(control->getGroupNumber());
    const CRect r = control->getViewSize();
    const long tag = control->getTag();
    auto* learn = dynamic_cast<HvOptionMenu*>(w.editor().controls().midiLearnMenu);
    learn->setContextTag(-1);
    w.rig().click((r.left + r.right) / 2, (r.top + r.bottom) / 2, kRButton | (isRowLane(tag) ? kShift : 0));
    const bool opened = learn->isOpen() && learn->getContextTag() == tag;
    if (learn->isOpen()) learn->closePopup();
    return opened;
  }
};

TEST_F(WholeWindow, TheTailWiresEveryInfoDisplayLearnableControlAndSteppedMenu) {
  const HvUniClientEditor::TailCounts& tail = w.editor().lastTail();
  EXPECT_EQ(tail.infoDisplays, 246);
  EXPECT_EQ(tail.learnable, 142);
  EXPECT_EQ(tail.steppedMenus, 14);
  EXPECT_EQ(tail.lateViews, 246 + 13) << "and the 13 step cursors";
  ASSERT_EQ(learnableTags().size(), 142u);
}

TEST_F(WholeWindow, ARightClickOpensTheLearnMenuOnEveryLearnableControlAndNoOther) {
  const std::vector<long> learnable = learnableTags();
  for (long tag : learnable) {
    HvControl* control = w.control(tag);
    ASSERT_NE(control, nullptr) << tag;
    EXPECT_TRUE(learnMenuOpensOn(control)) << tag;
  }
  // Controls beside them that are not learnable: arrows of other tracks, copy and paste, the
  // target, preset and speed menus, the about buttons, the pads, the keyboard, the file length.
  for (long tag : {104L, 86L, 87L, 48L, 466L, 353L, 547L, 565L, 486L, 517L, 358L, 551L, 581L}) {
    HvControl* control = w.control(tag);
    ASSERT_NE(control, nullptr) << tag;
    EXPECT_FALSE(learnMenuOpensOn(control)) << tag;
  }
  // Nor the preset arrows, stepping their menu since the tail.
  auto* learn = dynamic_cast<HvOptionMenu*>(w.editor().controls().midiLearnMenu);
  for (const CPoint& p : {CPoint(300, 30), CPoint(515, 30)}) {
    w.rig().click(p.x, p.y, kRButton);
    EXPECT_FALSE(learn->isOpen()) << p.x;
  }
}

}  // namespace
}  // namespace editor_tests
