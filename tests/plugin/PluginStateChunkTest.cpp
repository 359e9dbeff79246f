// The state chunk over a real plug-in's registration lists, parameter entry
// and pattern snapshot: the bank lists give the records in their order, a
// preset read leaves the per-user values alone and a full restore takes
// them, and a restored plug-in writes the bytes it was given.

#include <gtest/gtest.h>

#include <array>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "foundation/HvChunk.h"
#include "plugin/HvUniClient.h"
#include "plugin/PatternParameters.h"
#include "plugin/RateAndTempoSetup.h"
#include "plugin/StateChunk.h"
#include "tests/plugin/PluginTestSupport.h"

namespace {

using testing_support::PluginModelTest;
using PluginStateChunk = PluginModelTest;

/** The state chunk's view of a plug-in; the parts the plug-in does not hold yet live here. */
class PluginState : public StateChunkModel {
 public:
  explicit PluginState(HvUniClient& plugin) : plugin_(plugin) {}

  const std::vector<ControlDescriptor*>& stateList(int bank) const override { return plugin_.stateLists[bank]; }
  const std::vector<ControlDescriptor*>& resetList() const override { return plugin_.resetList; }
  void setParameter(int tag, float value) override { plugin_.setParameter(tag, value); }
  int bindingCount(int list) const override { return static_cast<int>(bindings_[list].size()); }
  void binding(int list, int i, int& tag, int& sub) const override { std::tie(tag, sub) = bindings_[list][i]; }
  void clearBindings(bool aftertouch) override {
    for (int c = aftertouch ? kAftertouch : 0; c < (aftertouch ? kAftertouch + 1 : kAftertouch); ++c) bindings_[c].clear();
  }
  void appendBinding(int list, int tag, int sub) override { bindings_[list].emplace_back(tag, sub); }
  bool bindingsIsolated() const override { return false; }
  void setModelEditing(bool) override {}
  std::string presetName(int bank) const override { return names_[bank]; }
  void setPresetName(int bank, const std::string& name) override { names_[bank] = name; }
  int programNumber() const override { return 0; }
  void setProgramNumber(int) override {}
  int presetFolder() const override { return 0; }
  void setPresetFolder(int) override {}
  float patternValue(int pattern, int position) const override {
    return plugin_.patternParameters.value(pattern, position);
  }
  void setPatternValue(int pattern, int position, float value) override {
    plugin_.patternParameters.setValue(pattern, position, value);
  }
  float patternDefault(int position) const override {
    const ControlDescriptor* d = plugin_.descriptorOf(kPatternParameterTags[static_cast<std::size_t>(position)]);
    return d != nullptr ? d->defaultValue : 0.0f;
  }
  int patternTag(int position) const override { return kPatternParameterTags[static_cast<std::size_t>(position)]; }
  int currentPattern() const override { return plugin_.patternParameters.currentPattern.load(); }
  float tempo() const override { return static_cast<float>(plugin_.system.tempo); }
  float sampleRate() const override { return plugin_.system.sampleRate; }
  void locatePresetFile(int) override {}
  void searchSample(HvChunkableClass&, bool) override {}
  void beginStateRead(bool) override {}
  void endStateRead(bool, float) override {}

  std::vector<uint32_t> image(int bank = 0) const {
    HvChunk chunk;
    if (!writeStateChunk(chunk, bank, *this)) return {};
    return std::vector<uint32_t>(chunk.words(), chunk.words() + chunk.cursor());
  }
  bool read(const std::vector<uint32_t>& words, int bank, bool fullRestore) {
    HvChunk chunk;
    chunk.attachExternal(words.data(), static_cast<int32_t>(words.size()));
    return readStateChunk(chunk, bank, {.fullRestore = fullRestore, .silent = true}, *this);
  }

 private:
  HvUniClient& plugin_;
  std::array<std::vector<std::pair<int, int>>, kAftertouch + 1> bindings_;
  std::array<std::string, 2> names_{"default", "default"};
};

/** A new plug-in after its first rate and tempo set-up, which applies the stored records as construction does. */
std::unique_ptr<HvUniClient> settled(std::unique_ptr<HvUniClient> plugin) {
  RateAndTempoSetup(plugin->system, plugin->rateFields, {plugin.get(), &plugin->delay, plugin->synthVoices.get(), nullptr})
      .updateRateAndTempo(44100.0f);
  return plugin;
}

/** The state ids of the records of `words` (a state chunk), in order. */
std::vector<int> recordIds(const std::vector<uint32_t>& words) {
  HvChunk chunk;
  chunk.attachExternal(words.data(), static_cast<int32_t>(words.size()));
  std::vector<int> ids;
  if (!chunk.readHeader(true)) return ids;
  chunk.skipWords(4);
  for (int id = chunk.readInt(); id != -1 && !chunk.hasOverrun(); id = chunk.readInt()) {
    ids.push_back(id);
    chunk.skipWords(chunk.readInt());
  }
  return ids;
}

TEST_F(PluginStateChunk, EachBankWritesItsRecordsInListOrder) {
  auto plugin = makePlugin();
  PluginState state(*plugin);
  for (int bank : {0, 1}) {
    std::vector<int> expected;
    for (const ControlDescriptor* d : plugin->stateLists[bank]) expected.push_back(d->stateId);
    EXPECT_EQ(recordIds(state.image(bank)), expected) << bank;
  }
  EXPECT_EQ(recordIds(state.image(0)).size(), 117u);
  EXPECT_EQ(recordIds(state.image(1)).size(), 23u);
}

TEST_F(PluginStateChunk, AStateMovesToASecondPluginAndComesBackAsTheSameBytes) {
  auto source = settled(makePlugin());
  source->setParameter(0, 0.75f);    // root key, per pattern
  source->setParameter(17, 0.25f);   // synthesizer level
  source->setParameter(330, 0.5f);   // step resolution, per pattern
  source->setParameter(486, 0.5f);   // "trigger", per user
  PluginState sourceState(*source);
  const std::vector<uint32_t> words = sourceState.image();

  auto preset = settled(makePlugin());
  PluginState presetState(*preset);
  ASSERT_TRUE(presetState.read(words, 0, false));
  EXPECT_EQ(preset->getParameter(0), 0.75f);
  EXPECT_EQ(preset->record(0).integerValue(), 72);  // applied through the parameter entry: note 72
  EXPECT_EQ(preset->getParameter(17), 0.25f);
  EXPECT_EQ(preset->record(330).normalisedValue(), 0.5f);
  EXPECT_EQ(preset->record(486).normalisedValue(), 0.0f);  // a preset leaves the per-user value alone

  auto restored = settled(makePlugin());
  PluginState restoredState(*restored);
  ASSERT_TRUE(restoredState.read(words, 0, true));
  EXPECT_EQ(restored->record(486).normalisedValue(), 0.5f);
  EXPECT_EQ(restoredState.image(), words);
}

}  // namespace
