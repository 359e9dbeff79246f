// The page switches: which groups of the editor's visible set each page
// shows, that a switch touches only its own mask, and only while the editor
// shows pages (group 0).

#include <gtest/gtest.h>

#include <vector>

#include "plugin/HvUniClient.h"
#include "plugin/model/PageSwitch.h"
#include "tests/plugin/PluginTestSupport.h"

namespace {

using testing_support::PluginModelTest;

std::vector<int> visibleOf(GroupFlagSet& set) {
  std::vector<int> groups;
  for (int g = 0; g < GroupFlagSet::kFlagCount; ++g) {
    if (set.testFlag(g)) groups.push_back(g);
  }
  return groups;
}

TEST(PageSwitch, ShowsOnlyWithinItsMaskAndReportsEachChange) {
  PageSwitch pages(2);
  pages.addToMask(2);
  pages.addToMask(3);
  pages.showOnPage(0, 2);
  pages.showOnPage(1, 3);
  GroupFlagSet visible;
  visible.setFlag(0);
  visible.setFlag(2);
  visible.setFlag(40);
  std::vector<int> changed;
  pages.show(1, visible, [&](int group) { changed.push_back(group); });
  EXPECT_EQ(visibleOf(visible), (std::vector<int>{0, 3, 40}));
  EXPECT_EQ(changed, (std::vector<int>{2, 3}));
  changed.clear();
  pages.show(1, visible, [&](int group) { changed.push_back(group); });
  EXPECT_TRUE(changed.empty());
  pages.show(7, visible);  // held to the last page
  EXPECT_EQ(visibleOf(visible), (std::vector<int>{0, 3, 40}));
}

TEST(PageSwitch, WithoutGroupZeroClearsItsMask) {
  PageSwitch pages(2);
  pages.addToMask(5);
  pages.showOnPage(1, 5);
  GroupFlagSet visible;
  visible.setFlag(5);
  visible.setFlag(6);
  pages.show(1, visible);
  EXPECT_EQ(visibleOf(visible), (std::vector<int>{6}));
}

using EditorPages = PluginModelTest;

TEST_F(EditorPages, ANewPluginShowsThePagesItsSwitchesStartOn) {
  auto plugin = makePlugin();
  // Group 0 from the editor's constructor; then, as the switches are sent
  // again at construction: settings page (3), loop-bar mode (5), keyboard
  // mode 0 (10), group 14, and modulation track page 0 with its overlay (20, 28).
  EXPECT_EQ(visibleOf(editorOf(*plugin).visibleGroups()), (std::vector<int>{0, 3, 5, 10, 14, 20, 28}));
}

TEST_F(EditorPages, TheModulationPageShowsItsTrackPageAndOverlay) {
  auto plugin = makePlugin();
  GroupFlagSet& visible = editorOf(*plugin).visibleGroups();
  const std::vector<int> others{0, 3, 5, 10, 14};  // shown by the other switches
  const auto with = [&](std::vector<int> pages) {
    std::vector<int> groups = others;
    groups.insert(groups.end(), pages.begin(), pages.end());
    return groups;
  };
  plugin->setParameter(46, 9 * 0.0625f);
  EXPECT_EQ(visibleOf(visible), with({21}));
  plugin->setParameter(46, 2 * 0.0625f);
  EXPECT_EQ(visibleOf(visible), with({22, 30}));
  for (int page = 0; page < 16; ++page) {
    plugin->setParameter(46, page * 0.0625f);
    const std::vector<int> expected = page < 8 ? with({20 + page, 28 + page}) : with({20 + page - 8});
    EXPECT_EQ(visibleOf(visible), expected) << page;
  }
}

TEST_F(EditorPages, SwitchesWithDisjointMasksLeaveEachOtherAlone) {
  auto plugin = makePlugin();
  GroupFlagSet& visible = editorOf(*plugin).visibleGroups();
  visible.setFlag(50);  // a group no switch governs
  plugin->setParameter(344, 0.0f);  // group 14 on, as it started
  plugin->setParameter(367, 0.5f);  // group 5 on, as it started
  EXPECT_EQ(visibleOf(visible), (std::vector<int>{0, 3, 5, 10, 14, 20, 28, 50}));
  plugin->setParameter(344, 0.5f);  // group 14 off
  EXPECT_EQ(visibleOf(visible), (std::vector<int>{0, 3, 5, 10, 20, 28, 50}));
  // Group 5 off; the global loop bar also sends the modulation-track page 8 (group 20).
  plugin->setParameter(367, 0.0f);
  plugin->setParameter(344, 0.0f);
  EXPECT_EQ(visibleOf(visible), (std::vector<int>{0, 3, 10, 14, 20, 50}));
  plugin->setParameter(578, 0.5f);
  EXPECT_EQ(visibleOf(visible), (std::vector<int>{0, 3, 11, 14, 20, 50}));
  plugin->setParameter(578, 0.0f);
  EXPECT_EQ(visibleOf(visible), (std::vector<int>{0, 3, 10, 14, 20, 50}));
}

TEST_F(EditorPages, WithoutGroupZeroASwitchHidesItsGroups) {
  auto plugin = makePlugin();
  GroupFlagSet& visible = editorOf(*plugin).visibleGroups();
  plugin->setParameter(46, 0.0f);
  plugin->setParameter(518, 0.0f);
  EXPECT_EQ(visibleOf(visible), (std::vector<int>{0, 2, 5, 10, 14, 20, 28}));
  visible.clearFlag(0);
  plugin->setParameter(46, 3 * 0.0625f);
  EXPECT_EQ(visibleOf(visible), (std::vector<int>{2, 5, 10, 14}));
  plugin->setParameter(518, 0.5f);
  EXPECT_EQ(visibleOf(visible), (std::vector<int>{5, 10, 14}));
}

TEST_F(EditorPages, TheSettingsPageSwitchReappliesTheSynthesizerSwitchWhenItsPageChanges) {
  auto plugin = makePlugin();
  GroupFlagSet& visible = editorOf(*plugin).visibleGroups();
  plugin->setParameter(518, 0.5f);  // settings page, as it started: group 3 of its two
  EXPECT_TRUE(visible.testFlag(3));
  EXPECT_FALSE(visible.testFlag(2));
  plugin->setParameter(518, 0.0f);
  EXPECT_TRUE(visible.testFlag(2));
  EXPECT_FALSE(visible.testFlag(3));

  // A stale synthesizer selector is derived again from its stored value.
  plugin->record(513).storeNormalised(0.0f);
  plugin->record(513).storeDerived(0.0f, 1);
  plugin->setParameter(518, 0.0f);  // group 2 unchanged: nothing re-applied
  EXPECT_EQ(plugin->record(513).integerValue(), 1);
  plugin->setParameter(518, 0.5f);  // group 2 hidden: 513 applied again
  EXPECT_EQ(plugin->record(513).integerValue(), 0);
}

}  // namespace
