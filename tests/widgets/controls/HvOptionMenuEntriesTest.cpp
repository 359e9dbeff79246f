#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "tests/support/WidgetRig.h"
#include "tests/widgets/controls/ControlTestSupport.h"
#include "widgets/controls/HvOptionMenu.h"

namespace {

using testing_support::ReportLog;
using testing_support::WidgetRig;

class HvOptionMenuEntriesTest : public testing::Test {
 protected:
  HvOptionMenu* makeMenu(long style = HvMenuStyle::kShowCurrent) {
    return rig.add(new HvOptionMenu(CRect(100, 100, 200, 120), &log, 40, rig.frame, nullptr, style));
  }
  static std::string currentText(HvOptionMenu& menu, bool absolute, long* index) {
    char text[64] = "untouched";
    *index = menu.getCurrent(text, sizeof text, absolute);
    return text;
  }
  static std::vector<std::string> texts(const HvOptionMenu& menu) {
    std::vector<std::string> out;
    for (long i = 0; i < menu.getNbEntries(); ++i) out.push_back(menu.entryAt(i)->text);
    return out;
  }

  WidgetRig rig;
  ReportLog log{&rig.window};
};

TEST_F(HvOptionMenuEntriesTest, AMenuWithoutEntriesAnswersEmpty) {
  HvOptionMenu* menu = makeMenu();
  long index = 0;
  EXPECT_EQ(currentText(*menu, true, &index), "Empty");
  EXPECT_EQ(index, -1);
  EXPECT_EQ(menu->getCurrentIndex(), -1);
  menu->addEntry("a");
  EXPECT_EQ(currentText(*menu, true, &index), "a");
  EXPECT_EQ(index, 0);
  EXPECT_TRUE(menu->removeAllEntry());
  EXPECT_EQ(currentText(*menu, false, &index), "Empty");
  EXPECT_EQ(index, -1);
  EXPECT_EQ(menu->getNbEntries(), 0);
}

TEST_F(HvOptionMenuEntriesTest, RelativeCountingSkipsSeparatorsAndTitles) {
  HvOptionMenu* menu = makeMenu();
  menu->setEntries({"first", "-", "-Txt", "second"});
  EXPECT_TRUE(menu->setCurrent(1, false));
  EXPECT_EQ(menu->getCurrentIndex(), 3);
  long index = 0;
  EXPECT_EQ(currentText(*menu, false, &index), "second");
  EXPECT_EQ(index, 1);
  currentText(*menu, true, &index);
  EXPECT_EQ(index, 3);
  EXPECT_FALSE(menu->setCurrent(1, true));  // the separator
  EXPECT_EQ(menu->getCurrentIndex(), 3);
  EXPECT_TRUE(menu->setCurrent(2, true));  // a title can be made current directly
  EXPECT_EQ(menu->getCurrentIndex(), 2);
  EXPECT_TRUE(menu->setCurrent(7 - 7, false));
  EXPECT_EQ(menu->getCurrentIndex(), 0);
  EXPECT_TRUE(menu->setCurrent(3, false));  // runs out: the last entry
  EXPECT_EQ(menu->getCurrentIndex(), 3);
  EXPECT_FALSE(menu->setCurrent(4, false));
  EXPECT_FALSE(menu->setCurrent(-1, true));
}

TEST_F(HvOptionMenuEntriesTest, TheCurrentEntryMovesWithInsertsAndRemovals) {
  HvOptionMenu* menu = makeMenu();
  menu->setEntries({"a", "b", "c"});
  menu->setCurrent(0);
  menu->addEntry("new", 0);
  EXPECT_EQ(texts(*menu), (std::vector<std::string>{"new", "a", "b", "c"}));
  EXPECT_EQ(menu->getCurrentIndex(), 1);  // still "a"
  menu->addEntry("appended", 99);
  menu->addEntry("also appended", -1);
  EXPECT_EQ(menu->getCurrentIndex(), 1);
  menu->setCurrent(2);
  EXPECT_TRUE(menu->removeEntry(2));
  EXPECT_EQ(menu->getCurrentIndex(), 1);  // moved back
  menu->setCurrent(3);
  EXPECT_TRUE(menu->removeEntry(0));
  EXPECT_EQ(menu->getCurrentIndex(), 2);
  menu->setCurrent(0);
  EXPECT_TRUE(menu->removeEntry(0));
  EXPECT_EQ(menu->getCurrentIndex(), -1);  // kept as it always was, though entries remain
  EXPECT_FALSE(menu->removeEntry(3));
  while (menu->getNbEntries() > 0) menu->removeEntry(0);
  EXPECT_EQ(menu->getCurrentIndex(), -1);
  menu->addEntry("again");
  EXPECT_EQ(menu->getCurrentIndex(), 0);
}

TEST_F(HvOptionMenuEntriesTest, HoldsAtMost1024PlainEntriesButSubMenusAppend) {
  HvOptionMenu* menu = makeMenu();
  for (int i = 0; i < 1024; ++i) ASSERT_TRUE(menu->addEntry(std::to_string(i).c_str()));
  EXPECT_FALSE(menu->addEntry("one too many"));
  auto* sub = new HvOptionMenu(CRect(), nullptr, 0, rig.frame, nullptr, 0);
  EXPECT_TRUE(menu->addSubMenu(sub, "sub"));
  EXPECT_EQ(menu->getNbEntries(), 1025);
  EXPECT_EQ(menu->getSubMenu(1024), sub);
  EXPECT_FALSE(menu->addSubMenu(nullptr, "none"));
}

TEST_F(HvOptionMenuEntriesTest, EntriesCarryTicksFlagsAndUserValues) {
  HvOptionMenu* menu = makeMenu();
  menu->setEntries({"a", "b", "c"});
  EXPECT_TRUE(menu->addEntryWithValue("v", -1, 77));
  EXPECT_EQ(menu->getUserValue(3), 77);
  EXPECT_EQ(menu->getUserValue(0), 0);
  EXPECT_EQ(menu->getUserValue(9), 0);
  EXPECT_TRUE(menu->addEntryWithUserEntry("u", 1, std::make_unique<HvOptionMenuUserEntryLong>(5)));
  EXPECT_EQ(menu->getUserValue(1), 5);
  EXPECT_EQ(menu->getIndex("u"), 1);
  EXPECT_EQ(menu->getIndex("nothing"), -1);
  EXPECT_EQ(menu->getIndex(nullptr), -1);
  EXPECT_TRUE(menu->checkEntry(0, true));
  EXPECT_TRUE(menu->checkEntryAlone(2));
  EXPECT_FALSE(menu->isCheckEntry(0));
  EXPECT_TRUE(menu->isCheckEntry(2));
  EXPECT_FALSE(menu->checkEntryAlone(5));
  EXPECT_TRUE(menu->enableEntry(1, false));
  EXPECT_FALSE(menu->entryAt(1)->enabled);
  EXPECT_TRUE(menu->setEntry(0, "A"));
  EXPECT_TRUE(menu->setEntry(0, nullptr));
  EXPECT_FALSE(menu->setEntry(-1, "x"));
  char small[3];
  EXPECT_TRUE(menu->getEntry(3, small, sizeof small));  // "c" is entry 3 now
  EXPECT_STREQ(small, "c");
  menu->setEntry(3, "a long text");
  EXPECT_TRUE(menu->getEntry(3, small, sizeof small));
  EXPECT_STREQ(small, "a ");  // cut to the buffer
  EXPECT_FALSE(menu->getEntry(10, small, sizeof small));
  EXPECT_EQ(menu->getSubMenu(0), nullptr);
}

TEST_F(HvOptionMenuEntriesTest, TheValueSetsTheCurrentEntryWithoutUpperBound) {
  HvOptionMenu* menu = makeMenu();
  menu->setEntries({"a", "b"});
  menu->setValue(1.7f);
  EXPECT_EQ(menu->getCurrentIndex(), 1);
  menu->setValue(-1.0f);
  EXPECT_EQ(menu->getValue(), -1.0f);
  EXPECT_EQ(menu->getCurrentIndex(), 1);
  menu->setValue(10053.0f);
  EXPECT_EQ(menu->getCurrentIndex(), 10053);
  long index = 0;
  currentText(*menu, true, &index);
  EXPECT_EQ(index, -1);
}

TEST_F(HvOptionMenuEntriesTest, ReleasingEntriesReleasesTheirSubMenus) {
  struct Counted : HvOptionMenu {
    Counted(HvFrame* frame, int* deleted) : HvOptionMenu(CRect(), nullptr, 0, frame, nullptr, 0), deleted(deleted) {}
    ~Counted() override { ++*deleted; }
    int* deleted;
  };
  int deleted = 0;
  HvOptionMenu* menu = makeMenu();
  menu->addEntry("plain");
  menu->addSubMenu(new Counted(rig.frame, &deleted), "one");
  menu->addSubMenu(new Counted(rig.frame, &deleted), "two");
  menu->removeEntry(1);
  EXPECT_EQ(deleted, 1);
  rig.frame->removeView(menu);
  EXPECT_EQ(deleted, 2);
}

TEST_F(HvOptionMenuEntriesTest, CountsLeavesThroughSubMenusAndReportsGlobalIndices) {
  HvOptionMenu* menu = makeMenu(HvMenuStyle::kShowCurrent);
  menu->setGlobalIndexMode(true);
  EXPECT_TRUE(menu->getMenuStyle() & HvMenuStyle::kGlobalIndex);
  menu->addEntry("plain");
  auto* first = new HvOptionMenu(CRect(), menu, 40, rig.frame, nullptr, HvMenuStyle::kNoFace);
  first->setEntries({"f0", "f1", "f2"});
  auto* second = new HvOptionMenu(CRect(), menu, 40, rig.frame, nullptr, HvMenuStyle::kNoFace);
  second->setEntries({"s0", "s1"});
  menu->addSubMenu(first, "first");
  menu->addSubMenu(second, "second");
  EXPECT_EQ(menu->entryOffset(first), 1);
  EXPECT_EQ(menu->entryOffset(second), 4);
  EXPECT_STREQ(menu->leafText(5), "s1");
  EXPECT_EQ(menu->leafText(6), nullptr);

  second->setValue(1.0f);
  second->valueChanged(second);  // a choice in the second sub-menu
  ASSERT_EQ(log.reports.size(), 1u);
  EXPECT_EQ(log.reports[0].value, 5.0f);
  EXPECT_EQ(log.reports[0].cursor, kCursorWait);
  EXPECT_EQ(rig.window.cursor(), kCursorDefault);

  menu->setValue(2.0f);  // the top menu's own row 2 (the second sub-menu) counts the leaves before it
  menu->valueChanged(menu);
  EXPECT_EQ(log.reports.back().value, 4.0f);
  menu->setGlobalIndexMode(false);
  EXPECT_FALSE(menu->getMenuStyle() & HvMenuStyle::kGlobalIndex);
}

}  // namespace
