// The parameter model after construction, held against the registration
// tables: descriptors, state lists, host slots, reset and setting lists, the
// registry-kept values and the preset categories.

#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>
#include <vector>

#include "plugin/HvUniClient.h"
#include "plugin/model/ControlDescriptorTable.h"
#include "plugin/model/RegistrationTables.h"
#include "tests/plugin/PluginTestSupport.h"

namespace {

using testing_support::PluginModelTest;
using testing_support::settingText;
using testing_support::writeSetting;

using ModelRegistration = PluginModelTest;

std::vector<int> tagsOf(const std::vector<ControlDescriptor*>& list) {
  std::vector<int> tags;
  for (const ControlDescriptor* d : list) tags.push_back(d->tag);
  return tags;
}

TEST_F(ModelRegistration, BuildsTheDescriptorsInDeclarationOrderWithUniqueTagsAndIds) {
  auto plugin = makePlugin();
  ASSERT_EQ(plugin->controlList.size(), 287u);
  std::set<int> tags;
  std::set<int> ids;
  for (std::size_t i = 0; i < plugin->controlList.size(); ++i) {
    const ControlDescriptor& d = *plugin->controlList[i];
    SCOPED_TRACE(i);
    EXPECT_EQ(d.tag, kControlDescriptorTable[i].tag);
    EXPECT_EQ(d.name, kControlDescriptorTable[i].name);
    EXPECT_EQ(d.stateId, kControlDescriptorTable[i].stateId);
    EXPECT_EQ(d.type, 1);
    EXPECT_EQ(d.randomRange, 0.0f);
    EXPECT_TRUE(d.unitText.empty());
    EXPECT_TRUE(tags.insert(d.tag).second) << "tag " << d.tag << " twice";
    if (d.stateId != -1) {
      EXPECT_TRUE(ids.insert(d.stateId).second) << "id " << d.stateId << " twice";
    }
    EXPECT_EQ(plugin->descriptorOf(d.tag), &d);
  }
  EXPECT_EQ(ids.size(), 117u);
  for (int unused : {117, 118, 119}) EXPECT_EQ(ids.count(unused), 0u) << unused;
  EXPECT_EQ(plugin->descriptorOf(551), nullptr);  // handled, but stored nowhere and hidden from the host
  EXPECT_EQ(plugin->descriptorOf(47), nullptr);
  EXPECT_EQ(plugin->descriptorOf(-1), nullptr);
  EXPECT_EQ(plugin->descriptorOf(586), nullptr);
}

TEST_F(ModelRegistration, StateListBank0FollowsItsTableAndItsValueRecordsPointAtRecords) {
  auto plugin = makePlugin();
  const auto& bank0 = plugin->stateLists[0];
  ASSERT_EQ(bank0.size(), kStateListBank0.size());
  int valueRecords = 0;
  for (std::size_t i = 0; i < bank0.size(); ++i) {
    SCOPED_TRACE(kStateListBank0[i].name);
    EXPECT_EQ(bank0[i]->stateId, kStateListBank0[i].stateId);
    EXPECT_EQ(bank0[i]->tag, kStateListBank0[i].tag);
    EXPECT_EQ(bank0[i]->name, kStateListBank0[i].name);
    if (kStateListBank0[i].record == StateRecordKind::value) {
      ++valueRecords;
      EXPECT_EQ(bank0[i]->valuePointer, &plugin->record(bank0[i]->tag).normalised);
    } else {
      EXPECT_EQ(bank0[i]->valuePointer, nullptr);  // its lane or loop bar holds the value
    }
  }
  EXPECT_EQ(valueRecords, 84);  // 117 entries, 33 of them data objects
}

TEST_F(ModelRegistration, StateListBank1IsItsTableAndASubsequenceOfBank0) {
  auto plugin = makePlugin();
  const auto& bank1 = plugin->stateLists[1];
  ASSERT_EQ(bank1.size(), kStateListBank1.size());
  for (std::size_t i = 0; i < bank1.size(); ++i) {
    EXPECT_EQ(bank1[i]->stateId, kStateListBank1[i].stateId) << i;
    EXPECT_EQ(bank1[i]->tag, kStateListBank1[i].tag) << i;
    EXPECT_EQ(bank1[i]->name, kStateListBank1[i].name) << i;
  }
  // Same relative order in bank 0: each next bank-1 entry is found further on.
  const auto& bank0 = plugin->stateLists[0];
  auto from = bank0.begin();
  for (const ControlDescriptor* entry : bank1) {
    from = std::find(from, bank0.end(), entry);
    ASSERT_NE(from, bank0.end()) << entry->name << " out of bank 0's order";
  }
}

TEST_F(ModelRegistration, DescriptorsWithoutIdFollowTheirTable) {
  auto plugin = makePlugin();
  std::vector<const ControlDescriptor*> unstored;
  for (const ControlDescriptor* d : plugin->controlList) {
    if (d->stateId == -1) unstored.push_back(d);
  }
  ASSERT_EQ(unstored.size(), kUnstoredDescriptorTable.size());
  for (std::size_t i = 0; i < unstored.size(); ++i) {
    const UnstoredDescriptorEntry& entry = kUnstoredDescriptorTable[i];
    SCOPED_TRACE(entry.tag);
    EXPECT_EQ(unstored[i]->tag, entry.tag);
    EXPECT_EQ(unstored[i]->name, entry.name);
    if (entry.record == StateRecordKind::value) {
      EXPECT_EQ(unstored[i]->valuePointer, &plugin->record(entry.tag).normalised);
    } else {
      EXPECT_EQ(unstored[i]->valuePointer, nullptr);
    }
  }
}

TEST_F(ModelRegistration, AllButTheFortyDataObjectDescriptorsPointAtTheirRecord) {
  auto plugin = makePlugin();
  int withRecord = 0;
  for (const ControlDescriptor* d : plugin->controlList) withRecord += d->valuePointer != nullptr;
  EXPECT_EQ(withRecord, 247);
}

TEST_F(ModelRegistration, HostSlotsFollowTheirTableWithExactlySeventeenSwitches) {
  auto plugin = makePlugin();
  for (const HostParameterEntry& entry : kHostParameterTable) {
    SCOPED_TRACE(entry.tag);
    const ControlDescriptor* d = plugin->hostParameters[static_cast<std::size_t>(entry.tag)];
    ASSERT_NE(d, nullptr);
    EXPECT_EQ(d->tag, entry.tag);
    EXPECT_EQ(d->name, entry.name);
    EXPECT_EQ(d->stateId, entry.stateId);
    EXPECT_EQ(d->flags, entry.isSwitch ? 2 : 1);
    EXPECT_EQ(d->isSwitch(), entry.isSwitch);
  }
  std::vector<int> switches;
  for (const HostParameterEntry& entry : kHostParameterTable) {
    if (entry.isSwitch) switches.push_back(entry.tag);
  }
  EXPECT_EQ(switches, (std::vector<int>{5, 7, 9, 11, 13, 14, 15, 16, 37, 38, 39, 40, 41, 42, 43, 44, 45}));
  EXPECT_EQ(plugin->hostParameters[3]->name, "Midi_Out_Transpo_");
  EXPECT_EQ(plugin->hostParameters[0]->name, "Root_Key");
}

TEST_F(ModelRegistration, ResetAndSettingListsHoldTheirEntriesInOrder) {
  auto plugin = makePlugin();
  EXPECT_EQ(tagsOf(plugin->resetList), (std::vector<int>{36, 585, 38, 39, 40, 41, 42, 43, 44, 45, 581}));
  std::vector<float> defaults;
  for (const ControlDescriptor* d : plugin->resetList) {
    defaults.push_back(d->defaultValue);
    EXPECT_EQ(d->resetBank, 0) << d->tag;
  }
  EXPECT_EQ(defaults, (std::vector<float>{0.5f, 0.0f, 1, 1, 1, 1, 1, 1, 1, 1, 0.5f}));

  ASSERT_EQ(plugin->settingList.size(), 2u);
  EXPECT_EQ(plugin->settingList[0]->name, "LOCK_ASSIGN");
  EXPECT_EQ(plugin->settingList[0]->settingIndex, 1);
  EXPECT_EQ(plugin->settingList[1]->name, "Ignore");
  EXPECT_EQ(plugin->settingList[1]->settingIndex, 0);
}

TEST_F(ModelRegistration, PresetCategoriesAreGlobalThenSynth) {
  auto plugin = makePlugin();
  ASSERT_EQ(plugin->presetCategories.size(), 2u);
  const PresetCategory& global = plugin->presetCategories[0];
  EXPECT_EQ(global.name, "Global Presets");
  EXPECT_EQ(global.label, "Preset File");
  EXPECT_EQ(global.type, 0);
  const PresetCategory& synth = plugin->presetCategories[1];
  EXPECT_EQ(synth.name, "Synth Presets");
  EXPECT_EQ(synth.label, "Synth Preset");
  EXPECT_EQ(synth.type, 1);
  for (const PresetCategory& category : plugin->presetCategories) {
    EXPECT_FALSE(category.namedByExtension);
    EXPECT_FALSE(category.keepExistingPath);
    EXPECT_TRUE(category.userSaveFolder);
    EXPECT_FALSE(category.advancesProgram);
    EXPECT_TRUE(category.extension.empty());
  }
}

struct KeptValue {
  int index;
  const char* name;
  float defaultValue;
};
constexpr KeptValue kKeptValues[] = {
    {486, "trigger", 0.0f}, {325, "triggermode", 0.0f}, {378, "Ignore", 1.0f},
    {571, "SynthSwitch", 1.0f}, {37, "All_Mods_Off", 1.0f},
};

TEST_F(ModelRegistration, RegistryKeptValuesStartFromTheirDefaultsWithoutSettings) {
  auto plugin = makePlugin();
  int kept = 0;
  for (const ControlDescriptor* d : plugin->controlList) kept += d->keptInRegistry;
  EXPECT_EQ(kept, 5);
  for (const KeptValue& v : kKeptValues) {
    SCOPED_TRACE(v.name);
    const ControlDescriptor* d = plugin->descriptorOf(v.index);
    ASSERT_NE(d, nullptr);
    EXPECT_EQ(d->name, v.name);
    EXPECT_TRUE(d->keptInRegistry);
    EXPECT_TRUE(d->isSwitch());
    EXPECT_EQ(plugin->record(v.index).normalisedValue(), v.defaultValue);
    EXPECT_EQ(plugin->record(v.index).derivedValue(), v.defaultValue);
    EXPECT_EQ(plugin->record(v.index).integerValue(), static_cast<int>(v.defaultValue));
  }
}

TEST_F(ModelRegistration, RegistryKeptValuesReadTheirSettingsButKeepTheDefaultDerivedValue) {
  writeSetting("Ignore", "0.000000");
  writeSetting("trigger", "0.5");
  writeSetting("SynthSwitch", std::string(70, '1').c_str());  // longer than any value the plug-in writes
  writeSetting("All_Mods_Off", "nan");
  writeSetting("triggermode", "two");                           // not a number
  auto plugin = makePlugin();
  // "Ignore" mirrors global setting 0, so "ignorePrgChange" (1 when absent) decides it at start.
  EXPECT_EQ(plugin->record(378).normalisedValue(), 1.0f);
  EXPECT_EQ(plugin->record(378).integerValue(), 1);  // from the default until first dispatched
  EXPECT_EQ(plugin->record(486).normalisedValue(), 0.5f);
  EXPECT_EQ(plugin->record(571).normalisedValue(), 1.0f);
  EXPECT_EQ(plugin->record(37).normalisedValue(), 1.0f);
  EXPECT_EQ(plugin->record(325).normalisedValue(), 0.0f);
}

TEST_F(ModelRegistration, DestructionWritesTheFiveKeptValuesAsSixDecimals) {
  {
    auto plugin = makePlugin();
    plugin->setParameter(486, 0.5f);
    plugin->setParameter(37, 0.25f);
    plugin->setParameter(0, 0.75f);  // not kept
  }
  EXPECT_EQ(settingText("trigger"), "0.500000");
  EXPECT_EQ(settingText("triggermode"), "0.000000");
  EXPECT_EQ(settingText("Ignore"), "1.000000");
  EXPECT_EQ(settingText("SynthSwitch"), "1.000000");
  EXPECT_EQ(settingText("All_Mods_Off"), "0.250000");
  EXPECT_EQ(settingText("Root_Key"), "<missing>");

  // The next instance starts from them.
  auto next = makePlugin();
  EXPECT_EQ(next->record(486).normalisedValue(), 0.5f);
  EXPECT_EQ(next->record(37).normalisedValue(), 0.25f);
}

TEST_F(ModelRegistration, InitialValuesOfTheModelsOwnRecords) {
  auto plugin = makePlugin();
  EXPECT_EQ(plugin->getParameter(0), 0.5f);
  EXPECT_EQ(plugin->record(0).derivedValue(), 60.0f);
  EXPECT_EQ(plugin->record(0).integerValue(), 60);
  // The page switches and the synthesizer selector keep their page as the integer.
  EXPECT_EQ(plugin->record(46).normalisedValue(), 0.0f);
  EXPECT_EQ(plugin->record(344).normalisedValue(), 0.0f);
  EXPECT_EQ(plugin->record(367).normalisedValue(), 0.5f);
  EXPECT_EQ(plugin->record(367).integerValue(), 1);
  // The page button (on) forwards its 1.0 to 518 when the set-up sends it again.
  EXPECT_EQ(plugin->record(517).integerValue(), 1);
  EXPECT_EQ(plugin->record(518).normalisedValue(), 1.0f);
  EXPECT_EQ(plugin->record(518).integerValue(), 1);
  EXPECT_EQ(plugin->record(578).normalisedValue(), 0.0f);
  // The selector starts at 0.5; the front switch (on, from the settings) then
  // forwards its 1.0 when the set-up sends it again.
  EXPECT_EQ(plugin->record(571).derivedValue(), 1.0f);
  EXPECT_EQ(plugin->record(513).normalisedValue(), 1.0f);
  EXPECT_EQ(plugin->record(513).integerValue(), 1);
}

TEST_F(ModelRegistration, LookupsFindTheFirstEntryOrNothing) {
  auto plugin = makePlugin();
  EXPECT_EQ(HvUniClient::findEntryById(plugin->stateLists[0], 59), plugin->descriptorOf(0));
  EXPECT_EQ(HvUniClient::findEntryById(plugin->stateLists[0], 117), nullptr);
  EXPECT_EQ(HvUniClient::findEntryByTag(plugin->controlList, 585), plugin->descriptorOf(585));
  EXPECT_EQ(HvUniClient::findEntryByTag(plugin->controlList, 47), nullptr);
  EXPECT_EQ(HvUniClient::findEntryByTag(plugin->stateLists[1], 46), nullptr);
}

}  // namespace
