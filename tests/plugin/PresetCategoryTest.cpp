// Preset categories as values, the program-number rule after a state read,
// and the preset folders' settings made from the content path.

#include <gtest/gtest.h>

#include <vector>

#include "plugin/state/PresetCategory.h"
#include "tests/plugin/PluginTestSupport.h"

namespace {

using testing_support::settingText;
using testing_support::startWithEmptySettings;
using testing_support::writeSetting;

TEST(PresetCategory, NullLabelReadsTheNameAndNullExtensionIsEmpty) {
  const PresetCategory category("Loops", 3, true, nullptr, true, false, nullptr, true);
  EXPECT_EQ(category.name, "Loops");
  EXPECT_EQ(category.label, "Loops");
  EXPECT_EQ(category.extension, "");
  EXPECT_EQ(category.type, 3);
  EXPECT_TRUE(category.namedByExtension);
  EXPECT_TRUE(category.keepExistingPath);
  EXPECT_FALSE(category.userSaveFolder);
  EXPECT_TRUE(category.advancesProgram);

  PresetCategory copy = category;
  copy = PresetCategory("Kits", 2, false, "hvk", false, true, "Kit", false);
  EXPECT_EQ(copy.label, "Kit");
  EXPECT_EQ(copy.extension, "hvk");
  EXPECT_EQ(category.name, "Loops");  // the original is a separate value
}

TEST(PresetCategory, NoStateReadAdvancesTheProgramOfThisPlugIn) {
  const std::vector<PresetCategory> categories{globalPresetsCategory(), synthPresetsCategory()};
  EXPECT_EQ(programAdvanceAfterRead(categories, 0), 0.0f);
  EXPECT_EQ(programAdvanceAfterRead(categories, 1), 0.0f);
  const std::vector<PresetCategory> advancing{PresetCategory("A", 0, false, nullptr, false, false, nullptr, true)};
  EXPECT_EQ(programAdvanceAfterRead(advancing, 0), 1.0f);
  EXPECT_EQ(programAdvanceAfterRead(advancing, 1), 0.0f);
}

class PresetPaths : public ::testing::Test {
 protected:
  void SetUp() override { startWithEmptySettings(); }
  const std::vector<PresetCategory> categories{globalPresetsCategory(), synthPresetsCategory()};
};

TEST_F(PresetPaths, FoldersFollowTheContentPath) {
  writeSetting("contentpath", "/data/Pelkor/");
  setUpPresetRegistryPaths(categories);
  EXPECT_EQ(settingText("presetpath0"), "/data/Pelkor/Global Presets/");
  EXPECT_EQ(settingText("presetsavepath0"), "/data/Pelkor/Global Presets/User/");
  EXPECT_EQ(settingText("presetpath1"), "/data/Pelkor/Synth Presets/");
  EXPECT_EQ(settingText("presetsavepath1"), "/data/Pelkor/Synth Presets/User/");
}

TEST_F(PresetPaths, AContentPathWithoutSeparatorGetsOne) {
  writeSetting("contentpath", "/data/Pelkor");
  setUpPresetRegistryPaths(categories);
  EXPECT_EQ(settingText("presetpath0"), "/data/Pelkor/Global Presets/");
}

TEST_F(PresetPaths, AFolderTheUserChoseIsKept) {
  writeSetting("contentpath", "/data/Pelkor/");
  writeSetting("presetpath0", "/home/me/My Presets/");
  setUpPresetRegistryPaths(categories);
  EXPECT_EQ(settingText("presetpath0"), "/home/me/My Presets/");
  EXPECT_EQ(settingText("presetsavepath0"), "/data/Pelkor/Global Presets/User/");
}

TEST_F(PresetPaths, WithoutAContentPathNothingIsWritten) {
  setUpPresetRegistryPaths(categories);
  writeSetting("contentpath", "");
  setUpPresetRegistryPaths(categories);
  for (const char* name : {"presetpath0", "presetsavepath0", "presetpath1", "presetsavepath1"}) {
    EXPECT_EQ(settingText(name), "<missing>") << name;
  }
}

TEST_F(PresetPaths, CategoriesNamedByExtensionUseItAndMayKeepAnExistingValue) {
  writeSetting("contentpath", "/c/");
  const std::vector<PresetCategory> named{
      PresetCategory("Kits", 2, true, "hvk", false, false, nullptr, false),
      PresetCategory("Loops", 3, true, "hvl", true, true, nullptr, false)};
  writeSetting("hvl", "/mine/");
  setUpPresetRegistryPaths(named);
  EXPECT_EQ(settingText("hvk"), "/c/Kits/");
  EXPECT_EQ(settingText("hvksave"), "/c/Kits/");  // no user folder
  EXPECT_EQ(settingText("hvl"), "/mine/");
  EXPECT_EQ(settingText("hvlsave"), "<missing>");  // kept: both values left alone
  EXPECT_EQ(settingText("presetpath2"), "<missing>");
}

TEST_F(PresetPaths, ThePlugInSetsThemUpWhileItIsBuilt) {
  writeSetting("contentpath", "/P/");
  HvUniClient plugin(nullptr);
  EXPECT_EQ(settingText("presetpath0"), "/P/Global Presets/");
  EXPECT_EQ(settingText("presetsavepath1"), "/P/Synth Presets/User/");
}

}  // namespace
