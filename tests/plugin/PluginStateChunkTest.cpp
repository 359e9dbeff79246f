// The plug-in's state chunk: the bank-0 layout over the plug-in's lists,
// a full restore that writes the same bytes again and tells the maker's
// host, what a preset read takes, the refusals that change nothing, and the
// snapshot.

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "foundation/HvChunk.h"
#include "plugin/HvUniClient.h"
#include "tests/plugin/PluginTestSupport.h"
#include "tests/plugin/state/StateChunkTestModel.h"
#include "tests/support/ScriptedInteraction.h"
#include "tests/support/ScriptedVstHost.h"

namespace {

using testing_support::sessionChunk;

using testing_support::PluginModelTest;
using testing_support::ScriptedInteraction;
using testing_support::ScriptedVstHost;
using testing_support::settle;
using PluginStateChunk = PluginModelTest;

constexpr VstInt32 kStateRestoredOpcode = 50;

std::vector<uint32_t> bankImage(HvUniClient& plugin, int bank = 0) {
  HvChunk chunk;
  if (!plugin.writeStateChunk(&chunk, bank)) return {};
  return std::vector<uint32_t>(chunk.words(), chunk.words() + chunk.cursor());
}

/** A full restore of `words`, as a host's session restore runs it. */
bool restore(HvUniClient& plugin, const std::vector<uint32_t>& words) {
  HvChunk chunk;
  chunk.attachExternal(words.data(), static_cast<int32_t>(words.size()));
  return plugin.readStateChunk(&chunk, 0, true, false, false, true);
}

/** A chunk reader positioned after the format words; the ids of the records, in order. */
std::vector<int> readRecordIds(HvChunk& chunk) {
  std::vector<int> ids;
  chunk.readHeader(true);
  chunk.skipWords(4);
  for (int id = chunk.readInt(); id != -1 && !chunk.hasOverrun(); id = chunk.readInt()) {
    ids.push_back(id);
    chunk.skipWords(chunk.readInt());
  }
  return ids;
}

std::vector<int> listIds(const std::vector<ControlDescriptor*>& list) {
  std::vector<int> ids;
  for (const ControlDescriptor* d : list) ids.push_back(d->stateId);
  return ids;
}

/** A plug-in whose every kind of state differs from a new one. */
void edit(HvUniClient& plugin) {
  plugin.setParameter(0, 0.75f);   // root key, per pattern
  plugin.setParameter(17, 0.25f);  // synthesizer level
  plugin.setParameter(486, 0.5f);  // "trigger", a per-user value
  plugin.patternParameters.setValue(5, 8, 0.3f);
  ASSERT_TRUE(plugin.assignMidiController(7, {12, 0}));
  ASSERT_TRUE(plugin.assignMidiController(7, {330, 2}));
  plugin.presetNames = {"Pad", "Bass"};
}

TEST_F(PluginStateChunk, Bank0HoldsItsListsRecordsInItsLayout) {
  auto plugin = makePlugin();
  const std::vector<uint32_t> words = bankImage(*plugin);
  ASSERT_FALSE(words.empty());
  EXPECT_EQ(words[0], words.size());  // the header's total is every word

  HvChunk chunk;
  chunk.attachExternal(words.data(), static_cast<int32_t>(words.size()));
  EXPECT_EQ(readRecordIds(chunk), listIds(plugin->stateLists[0]));
  testing_support::expectDefaultStateTail(chunk);
  EXPECT_EQ(chunk.cursor(), static_cast<int32_t>(words.size()));

  HvChunk synth;
  const std::vector<uint32_t> bank1 = bankImage(*plugin, 1);
  synth.attachExternal(bank1.data(), static_cast<int32_t>(bank1.size()));
  EXPECT_EQ(readRecordIds(synth), listIds(plugin->stateLists[1]));
  EXPECT_EQ(listIds(plugin->stateLists[0]).size(), 117u);
}

TEST_F(PluginStateChunk, AFullRestoreWritesTheSameBytesAndTellsOnlyTheMakersHost) {
  auto source = makePlugin();
  settle(*source);
  edit(*source);
  const std::vector<uint32_t> words = bankImage(*source);

  ScriptedVstHost maker;
  maker.vendorAnswer = "Halvardsoft";
  auto restored = makePlugin(ScriptedVstHost::callback());
  settle(*restored);
  maker.clearRecords();
  ASSERT_TRUE(restore(*restored, words));
  EXPECT_EQ(bankImage(*restored), words);
  EXPECT_EQ(restored->record(486).normalisedValue(), 0.5f);  // a full restore takes the per-user value
  EXPECT_EQ(restored->controllerAssignments[7].size(), 2);
  EXPECT_EQ(restored->presetNames[0], "Pad");
  const auto notices = maker.callsWith(kStateRestoredOpcode);
  ASSERT_EQ(notices.size(), 1u);
  EXPECT_EQ(notices[0].opt, static_cast<float>(source->system.tempo));
  EXPECT_EQ(restored->processRequest.load(), 0);

  ScriptedVstHost other;
  other.vendorAnswer = "Another";
  auto stranger = makePlugin(ScriptedVstHost::callback());
  other.clearRecords();
  ASSERT_TRUE(restore(*stranger, words));
  EXPECT_TRUE(other.callsWith(kStateRestoredOpcode).empty());
}

TEST_F(PluginStateChunk, TheSessionChunkRestoresOnlyUnderTheMakersHostsAndAdapter) {
  auto source = makePlugin();
  settle(*source);
  edit(*source);
  std::vector<uint32_t> session = sessionChunk(*source);
  ASSERT_EQ(session, bankImage(*source));
  const auto bytes = static_cast<VstInt32>(session.size() * 4);

  auto target = makePlugin();
  settle(*target);
  const std::vector<uint32_t> fresh = sessionChunk(*target);
  EXPECT_EQ(target->setChunk(session.data(), bytes), 0);  // another vendor's host
  EXPECT_EQ(sessionChunk(*target), fresh);

  target->hostIsMaker.store(true);  // as our own adapter marks its instance
  EXPECT_EQ(target->setChunk(nullptr, bytes), 0);
  EXPECT_EQ(target->setChunk(session.data(), 16), 0);  // shorter than a header
  std::vector<uint32_t> cut(session.begin(), session.begin() + static_cast<std::ptrdiff_t>(session.size() / 2));
  EXPECT_EQ(target->setChunk(cut.data(), static_cast<VstInt32>(cut.size() * 4)), 0);
  EXPECT_EQ(sessionChunk(*target), fresh);
  EXPECT_EQ(target->processRequest.load(), 0);

  EXPECT_EQ(target->setChunk(session.data(), bytes), 1);
  EXPECT_EQ(sessionChunk(*target), session);
  EXPECT_EQ(target->presetNames[0], "Pad");
}

TEST_F(PluginStateChunk, APresetReadKeepsThePerUserValueAndAppliesTheRest) {
  auto source = makePlugin();
  settle(*source);
  edit(*source);
  std::vector<uint32_t> words = bankImage(*source);

  auto preset = makePlugin();
  settle(*preset);
  HvChunk chunk;
  chunk.attachExternal(words.data(), static_cast<int32_t>(words.size()));
  ASSERT_TRUE(preset->readStateChunk(&chunk, 0, false, true, false, false));
  EXPECT_EQ(preset->getParameter(0), 0.75f);
  EXPECT_EQ(preset->record(0).integerValue(), 72);  // applied through the parameter entry: note 72
  EXPECT_EQ(preset->getParameter(17), 0.25f);
  EXPECT_EQ(preset->patternParameters.value(5, 8), 0.3f);
  EXPECT_EQ(preset->record(486).normalisedValue(), 0.0f);
  EXPECT_EQ(preset->processRequest.load(), 0);
}

TEST_F(PluginStateChunk, ARefusedChunkChangesNothing) {
  auto source = makePlugin();
  edit(*source);
  const std::vector<uint32_t> good = bankImage(*source);
  ScriptedVstHost maker;
  maker.vendorAnswer = "Halvardsoft";
  auto plugin = makePlugin(ScriptedVstHost::callback());
  const std::vector<uint32_t> before = bankImage(*plugin);

  struct Case {
    const char* what;
    std::vector<uint32_t> words;
  };
  std::vector<Case> cases{{"header only", {good.begin(), good.begin() + 5}},
                          {"truncated", {good.begin(), good.end() - 2}},
                          {"wrong magic", good},
                          {"format 2", good},
                          {"controller 200", good}};
  cases[2].words[4] = 7;
  cases[3].words[6] = 2;
  // The first controller number follows the records.
  HvChunk walk;
  walk.attachExternal(good.data(), static_cast<int32_t>(good.size()));
  readRecordIds(walk);
  cases[4].words[static_cast<std::size_t>(walk.cursor())] = 200;

  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ScriptedInteraction interaction;
    EXPECT_FALSE(restore(*plugin, c.words));
    EXPECT_EQ(interaction.boxes.size(), 1u);
    EXPECT_EQ(bankImage(*plugin), before);
    EXPECT_EQ(plugin->processRequest.load(), 0);
    EXPECT_EQ(maker.callsWith(kStateRestoredOpcode).size(), 0u);
  }
  EXPECT_FALSE(plugin->readStateChunk(nullptr, 0, true, true, false, false));
}

TEST_F(PluginStateChunk, TheSnapshotBringsBackTheLastRestoredState) {
  {
    ScriptedInteraction interaction;
    auto fresh = makePlugin();
    const std::vector<uint32_t> before = bankImage(*fresh);
    fresh->restoreSnapshot();  // none taken yet
    EXPECT_EQ(bankImage(*fresh), before);
    EXPECT_TRUE(interaction.boxes.empty());
  }
  auto source = makePlugin();
  edit(*source);
  ScriptedVstHost maker;
  maker.vendorAnswer = "Halvardsoft";
  auto plugin = makePlugin(ScriptedVstHost::callback());
  ASSERT_TRUE(restore(*plugin, bankImage(*source)));
  plugin->takeSnapshot();
  EXPECT_EQ(plugin->snapshotName, "Pad");
  plugin->setParameter(17, 0.9f);
  plugin->presetNames[0] = "Changed";
  plugin->restoreSnapshot();
  EXPECT_EQ(plugin->getParameter(17), 0.25f);
  EXPECT_EQ(plugin->presetNames[0], "Pad");
}

}  // namespace
