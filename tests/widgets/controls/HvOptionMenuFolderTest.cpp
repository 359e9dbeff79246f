#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "foundation/LibraryRandom.h"
#include "tests/support/TempDir.h"
#include "tests/support/WidgetRig.h"
#include "tests/widgets/controls/ControlTestSupport.h"
#include "widgets/controls/HvButton.h"
#include "widgets/controls/HvOptionMenu.h"

namespace {

using testing_support::ReportLog;
using testing_support::TempDir;
using testing_support::WidgetRig;

constexpr long kPresetMenuStyle = 0x9e8;

class FolderMenuTest : public testing::Test {
 protected:
  HvOptionMenu* makeMenu(long style) {
    auto* menu = rig.add(new HvOptionMenu(CRect(100, 100, 200, 120), &log, 466, rig.frame, "default", style));
    menu->setListLayout(2, 10, 5, 2, 0);
    return menu;
  }
  void file(const std::string& name) { testing_support::writeFile(folder.file(name), "x"); }
  void presetFolder(const std::string& name, const std::vector<std::string>& files) {
    std::filesystem::create_directories(folder.path() / name);
    for (const std::string& f : files) file(name + "/" + f);
  }
  static std::vector<std::string> texts(const HvOptionMenu& menu) {
    std::vector<std::string> out;
    for (long i = 0; i < menu.getNbEntries(); ++i) out.push_back(menu.entryAt(i)->text);
    return out;
  }
  // The menu of 0x9e8 over Bass (b1, b2) and Lead (l1, l2), and the owner's current preset name.
  HvOptionMenu* presetMenu() {
    presetFolder("Bass", {"b1.hve", "b2.hve"});
    presetFolder("Lead", {"l1.hve", "l2.hve"});
    HvOptionMenu* menu = makeMenu(kPresetMenuStyle);
    menu->fillFromFolder(folder.path().c_str(), "hve");
    menu->setCurrentNameString(&currentName);
    return menu;
  }
  std::string selectedPath(const HvOptionMenu& menu) {
    char path[512];
    return menu.getSelectedPath(path, sizeof path, "hve") ? path : "<none>";
  }

  TempDir folder;
  WidgetRig rig;
  ReportLog log{&rig.window};
  std::string currentName = "Empty";
};

TEST_F(FolderMenuTest, ListsTheCommandsThenTheFilesWithTheExtension) {
  for (const char* name : {"B.hve", "a.hve", "c.txt", "hve", "xhve", "d.hve.bak"}) file(name);
  const long style = HvMenuStyle::kFolder | HvMenuStyle::kSavePreset | HvMenuStyle::kLoadPreset | HvMenuStyle::kPresetsTitle;
  HvOptionMenu* menu = makeMenu(style);
  menu->fillFromFolder(folder.path().c_str(), "hve");
  EXPECT_EQ(texts(*menu), (std::vector<std::string>{"Save Preset", "Load Preset", "--Presets--", "B", "a"}));
  EXPECT_TRUE(menu->entryAt(2)->isTitle);
  EXPECT_FALSE(menu->entryAt(1)->isTitle);
  EXPECT_EQ(menu->commandCount(), 3);
  EXPECT_EQ(menu->getFolderPath(), folder.path().string() + "/");

  menu->setMenuStyle(style | HvMenuStyle::kSorted | HvMenuStyle::kBracketed | HvMenuStyle::kSelectFolder);
  menu->fillFromFolder(nullptr, "hve");  // the same folder again
  EXPECT_EQ(texts(*menu), (std::vector<std::string>{"[Select Folder]", "[Save Preset]", "[Load Preset]",
                                                    "--Presets--", "a", "B"}));
  EXPECT_EQ(menu->findFileEntry("B"), 5);
  EXPECT_EQ(menu->findFileEntry("[Save Preset]"), -1);  // the commands are no files
  EXPECT_EQ(menu->findFileEntry(nullptr), -1);
}

TEST_F(FolderMenuTest, TakesAtMostTheFirst128Files) {
  for (int i = 0; i < 200; ++i) {
    std::string number = std::to_string(i);
    file("p" + std::string(3 - number.size(), '0') + number + ".hve");
  }
  HvOptionMenu* menu = makeMenu(HvMenuStyle::kFolder | HvMenuStyle::kSorted);
  menu->fillFromFolder(folder.path().c_str(), "hve");
  ASSERT_EQ(menu->getNbEntries(), 128);
  EXPECT_EQ(menu->entryAt(0)->text, "p000");
  EXPECT_EQ(menu->entryAt(127)->text, "p127");
}

TEST_F(FolderMenuTest, AMissingOrOverlongFolderLeavesOnlyTheCommands) {
  HvOptionMenu* menu = makeMenu(HvMenuStyle::kFolder | HvMenuStyle::kSavePreset);
  menu->fillFromFolder((folder.path() / "gone").c_str(), "hve");
  EXPECT_EQ(texts(*menu), (std::vector<std::string>{"Save Preset"}));
  file("a.hve");
  menu->fillFromFolder((folder.path().string() + "/" + std::string(1100, 'x')).c_str(), "hve");
  EXPECT_EQ(texts(*menu), (std::vector<std::string>{"Save Preset"}));
  menu->fillFromFolder(nullptr, "hve");
  EXPECT_EQ(texts(*menu), (std::vector<std::string>{"Save Preset"}));
  HvOptionMenu* plain = makeMenu(HvMenuStyle::kShowCurrent);  // no folder style: nothing happens
  plain->addEntry("kept");
  plain->fillFromFolder(folder.path().c_str(), "hve");
  EXPECT_EQ(texts(*plain), (std::vector<std::string>{"kept"}));
  char path[64];
  EXPECT_FALSE(plain->getSelectedPath(path, sizeof path, "hve"));
}

TEST_F(FolderMenuTest, AFlatMenusSelectedPathIsTheFolderTheEntryAndTheExtension) {
  file("a.hve");
  HvOptionMenu* menu = makeMenu(HvMenuStyle::kFolder | HvMenuStyle::kSavePreset);
  menu->fillFromFolder(folder.path().c_str(), "hve");
  menu->setValue(1.0f);
  EXPECT_EQ(selectedPath(*menu), folder.path().string() + "/a.hve");
  char name[8];
  EXPECT_TRUE(menu->getSelectedName(name, sizeof name));
  EXPECT_STREQ(name, "a");
  char small[8];
  EXPECT_FALSE(menu->getSelectedPath(small, sizeof small, "hve"));  // does not fit: refused
  menu->setValue(9.0f);
  EXPECT_EQ(selectedPath(*menu), "<none>");
  EXPECT_FALSE(menu->getSelectedPath(nullptr, 10, "hve"));
}

TEST_F(FolderMenuTest, SubFoldersBecomeNumberedSubMenusAndAChoiceInOneGivesItsPath) {
  file("loose.hve");  // files directly in the folder are not listed
  HvOptionMenu* menu = presetMenu();
  EXPECT_EQ(texts(*menu), (std::vector<std::string>{"Save Preset", "Load Preset", "--Presets--", "Bass", "Lead"}));
  HvOptionMenu* lead = menu->getSubMenu(4);
  ASSERT_NE(lead, nullptr);
  EXPECT_EQ(lead->getMenuStyle(), HvMenuStyle::kFolderSubMenu);
  EXPECT_EQ(lead->getTag(), 466);
  EXPECT_EQ(lead->getListener(), menu);
  EXPECT_EQ(texts(*lead), (std::vector<std::string>{"l1", "l2"}));

  rig.click(150, 110);
  ASSERT_TRUE(menu->isOpen());
  const CRect& list = menu->getListRect();
  rig.move(list.left + 10, list.top + 2 + 4 * 10 + 5);  // over "Lead"
  rig.idle();
  ASSERT_TRUE(lead->isOpen());
  const CRect& sub = lead->getListRect();
  rig.click(sub.left + 10, sub.top + 2 + 1 * 10 + 5);  // its second file
  ASSERT_EQ(log.reports.size(), 1u);
  EXPECT_EQ(log.reports[0].value, 3.0f);
  EXPECT_EQ(log.reports[0].cursor, kCursorWait);
  EXPECT_EQ(menu->getSelectedPathText(), folder.path().string() + "/Lead/l2.hve");
  EXPECT_EQ(selectedPath(*menu), folder.path().string() + "/Lead/l2.hve");
  EXPECT_STREQ(menu->getCaption(), "l2");
  EXPECT_FALSE(menu->isOpen());

  menu->openList(0, nullptr);  // opening again forgets the chosen path
  EXPECT_EQ(menu->getSelectedPathText(), "none");
  menu->closePopup();
}

TEST_F(FolderMenuTest, ACommandIsReportedDirectlyWithoutAPath) {
  HvOptionMenu* menu = presetMenu();
  menu->openList(0, nullptr);
  menu->setValue(1.0f);  // "Load Preset"
  menu->valueChanged(menu);
  ASSERT_EQ(log.reports.size(), 1u);
  EXPECT_EQ(log.reports[0].value, 1.0f);
  EXPECT_EQ(log.reports[0].cursor, kCursorDefault);
  EXPECT_EQ(menu->getSelectedPathText(), "none");
  menu->setValue(3.0f);  // a sub-menu's own row: nothing to report
  menu->valueChanged(menu);
  EXPECT_EQ(log.reports.size(), 1u);
  menu->closePopup();
}

TEST_F(FolderMenuTest, StepsThroughTheFilesAcrossSubMenusAndWraps) {
  HvOptionMenu* menu = presetMenu();
  auto* next = rig.add(new HvButton(300, 100, 320, 120, menu, kMenuNextTag, rig.frame, nullptr, 0, 0));
  auto* previous = rig.add(new HvButton(330, 100, 350, 120, menu, kMenuPreviousTag, rig.frame, nullptr, 0, 0));
  (void)next;
  (void)previous;
  const std::string root = folder.path().string() + "/";
  const struct {
    const char* from;
    bool forward;
    const char* to;
  } steps[] = {
      {"Empty", true, "Bass/b1"},  {"b1", true, "Bass/b2"},  {"b2", true, "Lead/l1"}, {"l2", true, "Bass/b1"},
      {"b1", false, "Lead/l2"},    {"l1", false, "Bass/b2"}, {"zz", true, "Bass/b1"},
  };
  for (const auto& step : steps) {
    currentName = step.from;
    if (std::string(step.from) == "l2") menu->getSubMenu(4)->setValue(1.0f);
    if (std::string(step.from) == "l1") menu->getSubMenu(4)->setValue(0.0f);
    log.reports.clear();
    rig.click(step.forward ? 310 : 340, 110);
    ASSERT_EQ(log.reports.size(), 1u) << step.from;
    EXPECT_EQ(log.reports[0].value, 5.0f);
    EXPECT_EQ(menu->getSelectedPathText(), root + step.to + ".hve") << step.from << " " << step.forward;
    EXPECT_EQ(menu->getSelectedNameText(), std::string(step.to).substr(5));
  }
}

TEST_F(FolderMenuTest, AFlatMenuStepsThroughItsFilesPastTheCommands) {
  for (const char* name : {"f0.hve", "f1.hve", "f2.hve"}) file(name);
  const long style = HvMenuStyle::kFolder | HvMenuStyle::kSavePreset | HvMenuStyle::kLoadPreset |
                     HvMenuStyle::kPresetsTitle | HvMenuStyle::kPresetBrowser;
  HvOptionMenu* menu = makeMenu(style);
  menu->fillFromFolder(folder.path().c_str(), "hve");
  ASSERT_EQ(menu->findFileEntry("f0"), 3);
  menu->setCurrentNameString(&currentName);
  currentName = "f1";
  std::vector<std::string> names;
  for (const bool forward : {false, false, true}) {
    menu->stepToAdjacentPreset(forward);
    names.push_back(menu->getSelectedNameText());
    currentName = names.back();  // the owner loads it
  }
  EXPECT_EQ(names, (std::vector<std::string>{"f0", "f2", "f0"}));
  EXPECT_EQ(log.reports.size(), 3u);
  EXPECT_EQ(menu->getSelectedPathText(), folder.path().string() + "/f0.hve");
  EXPECT_EQ(menu->getValue(), 3.0f);
}

TEST_F(FolderMenuTest, SteppingWithoutANameOrFilesReportsNothing) {
  HvOptionMenu* menu = makeMenu(kPresetMenuStyle);
  menu->fillFromFolder(folder.path().c_str(), "hve");  // no sub-folders
  menu->stepToAdjacentPreset(true);
  menu->setCurrentNameString(&currentName);
  menu->stepToAdjacentPreset(true);
  EXPECT_TRUE(log.reports.empty());
}

TEST_F(FolderMenuTest, ARandomPickComesFromASubMenuOfTwoOrMoreAndRepeatsFromTheSameSeed) {
  presetFolder("One", {"solo.hve"});
  HvOptionMenu* menu = presetMenu();
  auto* dice = rig.add(new HvButton(300, 100, 320, 120, menu, kMenuRandomTag, rig.frame, nullptr, 0, 0));
  (void)dice;
  std::vector<std::string> first;
  for (int run = 0; run < 2; ++run) {
    librarySrand(1234);
    std::vector<std::string> picks;
    for (int i = 0; i < 12; ++i) {
      log.reports.clear();
      rig.click(310, 110);
      ASSERT_EQ(log.reports.size(), 1u);  // the release reports the signal
      EXPECT_EQ(log.reports[0].value, 10054.0f);
      picks.push_back(menu->getSelectedPathText());
      EXPECT_EQ(picks.back().find("/One/"), std::string::npos);
    }
    if (run == 0) {
      first = picks;
    } else {
      EXPECT_EQ(picks, first);
    }
  }
  std::sort(first.begin(), first.end());
  first.erase(std::unique(first.begin(), first.end()), first.end());
  EXPECT_GT(first.size(), 1u);  // not the same file every press
}

}  // namespace
