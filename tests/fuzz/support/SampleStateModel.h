#pragma once
// A small state for the sample-record fuzz target and its seeds: two value
// records and two sample records (chunk id 1, the sample library's) read by
// the real state reader, the real sample search behind it. Its content
// folder (Samples/Factory/ with two files) and a folder of its own lie in
// the scratch folder; the process works in the scratch folder, so records
// may name files there by relative paths.

#include <array>
#include <atomic>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "plugin/state/StateChunk.h"
#include "samples/HvSampleData.h"
#include "tests/fuzz/support/FuzzSupport.h"

class ControlDescriptor;
class SampleSearch;

namespace fuzz_support {

class SampleStateModel : public StateChunkModel {
 public:
  /** The files records may name: relative to the scratch folder (own/) or only their names (in the factory folder). */
  static constexpr const char* kOwnFile = "own/hat.wav";
  static constexpr const char* kFactoryName = "kick.wav";
  static constexpr const char* kFactoryAiff = "snare.aiff";

  SampleStateModel();
  ~SampleStateModel();

  /** Makes the content folder and its files, names it in the settings and works in the scratch folder. Once, first. */
  static void prepareFiles();

  /** The state as a chunk image (header included). */
  Bytes image();
  /** Reads `state` as a host's session restore does (full restore, findPresetFiles off); true when accepted. */
  bool read(const Bytes& state, bool silent);

  HvSampleData& sample(int i) { return samples_[static_cast<std::size_t>(i)]; }
  std::atomic<float>& value(int i) { return values_[static_cast<std::size_t>(i)]; }

  // StateChunkModel
  const std::vector<ControlDescriptor*>& stateList(int bank) const override;
  const std::vector<ControlDescriptor*>& resetList() const override { return resets_; }
  void setParameter(int tag, float value) override;
  int bindingCount(int list) const override;
  void binding(int list, int i, int& tag, int& sub) const override;
  void clearBindings(bool aftertouch) override;
  void appendBinding(int list, int tag, int sub) override;
  bool bindingsIsolated() const override { return false; }
  void setModelEditing(bool) override {}
  std::string presetName(int bank) const override { return names_[bank == 0 ? 0 : 1]; }
  void setPresetName(int bank, std::string_view name) override { names_[bank == 0 ? 0 : 1] = name; }
  int programNumber() const override { return program_; }
  void setProgramNumber(int program) override { program_ = program; }
  int presetFolder() const override { return folder_; }
  void setPresetFolder(int folder) override { folder_ = folder; }
  float patternValue(int pattern, int position) const override;
  void setPatternValue(int pattern, int position, float value) override;
  float patternDefault(int) const override { return 0.0f; }
  int patternTag(int) const override { return -1; }
  int currentPattern() const override { return 0; }
  int takeStatePattern() override { return 0; }
  float tempo() const override { return 120.0f; }
  float sampleRate() const override { return 44100.0f; }
  void locatePresetFile(int) override {}
  void searchSample(HvSampleDataInterface& sample, bool silent) override;
  void beginStateRead(bool noWait) override;
  void endStateRead(bool, float) override {}

 private:
  std::array<std::atomic<float>, 2> values_{};
  std::array<std::atomic<float>, 2> frames_{};
  std::array<HvSampleData, 2> samples_;
  std::vector<std::unique_ptr<ControlDescriptor>> descriptors_;
  std::vector<ControlDescriptor*> bank0_;
  std::vector<ControlDescriptor*> bank1_;
  std::vector<ControlDescriptor*> resets_;
  std::array<std::vector<std::pair<int, int>>, 129> bindings_;
  std::array<std::string, 2> names_;
  int program_ = 0;
  int folder_ = 0;
  std::array<std::array<float, StateChunkFormat::kPatternColumns>, StateChunkFormat::kPatternRows> pattern_{};
  std::unique_ptr<SampleSearch> search_;
};

}  // namespace fuzz_support
