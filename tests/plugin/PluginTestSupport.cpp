#include "tests/plugin/PluginTestSupport.h"
#include "tests/support/EmptySettings.h"

#include "plugin/engine/RateAndTempoSetup.h"

#include <new>

namespace testing_support {

namespace {

PluginEditor* makeRecordingEditor(AudioEffect* effect) { return new (std::nothrow) RecordingEditor(effect); }

}  // namespace

HvUniClient& settle(HvUniClient& plugin) {
  RateAndTempoSetup(plugin.system, plugin.rateFields, {&plugin, &plugin.delay, plugin.synthVoices.get(), nullptr})
      .updateRateAndTempo(44100.0f);
  return plugin;
}

void PluginModelTest::SetUp() {
  startWithEmptySettings();
  previousFactory_ = setPluginEditorFactory(&makeRecordingEditor);
}

void PluginModelTest::TearDown() { setPluginEditorFactory(previousFactory_); }

std::unique_ptr<HvUniClient> PluginModelTest::makePlugin(audioMasterCallback host) {
  return std::make_unique<HvUniClient>(host);
}

RecordingEditor& PluginModelTest::editorOf(HvUniClient& plugin) {
  auto* editor = dynamic_cast<RecordingEditor*>(plugin.editorObject());
  EXPECT_NE(editor, nullptr);
  return *editor;
}

void SequencerPluginTest::SetUp() {
  PluginModelTest::SetUp();
  plugin = makePlugin();
  plugin->system.setTickLength(32);
  plugin->system.setTempo(120.0);
  RateAndTempoSetup(plugin->system, plugin->rateFields,
                    {plugin.get(), &plugin->delay, plugin->synthVoices.get(), &plugin->derivedValues})
      .updateRateAndTempo(44100.0f);
}

void SequencerPluginTest::press(int slot, float note) {
  plugin->system.heldBuffers[2][slot] = note;
  plugin->system.heldBuffers[4][slot] = 1.0f;
  plugin->derivedValues.recomputeAll();
}

void SequencerPluginTest::release(int slot) {
  plugin->system.heldBuffers[4][slot] = 0.0f;
  plugin->derivedValues.recomputeAll();
}

void click(HvUniClient& plugin, int index) {
  plugin.setParameter(index, 0.5f);
  plugin.setParameter(index, 0.0f);
}

std::vector<uint32_t> sessionChunk(HvUniClient& plugin) {
  void* data = nullptr;
  const VstInt32 bytes = plugin.getChunk(&data);
  if (bytes <= 0 || data == nullptr) return {};
  const auto* words = static_cast<const uint32_t*>(data);
  return std::vector<uint32_t>(words, words + bytes / 4);
}

std::vector<float> laneRow(HvTableXY& table, int pattern) {
  std::vector<float> values;
  for (int step = 0; step < kLaneSteps; ++step) values.push_back(table.getStepInRow(step, pattern));
  return values;
}

std::vector<float> laneRow(const HvStepLine& line, int pattern) {
  const float* values = line.rowValues(pattern);
  return {values, values + line.getSteps()};
}

}  // namespace testing_support
