#pragma once
// Recording stand-ins for the parts of the plug-in that the engine core
// reaches: its parameter entry, the whole-network operations and the
// built-in delay. Every call lands in one shared log, so tests can check the
// order across all of them. The log's room is reserved up front: recording
// allocates nothing while it stays within it.

#include <array>
#include <vector>

#include "effects/base/HvEffect.h"
#include "plugin/values/EngineInterfaces.h"

namespace testing_support {

/** One recorded call. */
struct EngineCall {
  enum Kind {
    kSetParameter,
    kDelayReset,
    kDelayRateChange,
    kDelayStart,
    kRecomputeAll,
    kTransportChanged,
  };
  Kind kind;
  int index = 0;    ///< parameter index; for a rate change 1 when it was a tempo change
  float value = 0;  ///< parameter value
};

/** Parameter entry and whole-network operations, recording into `calls`. */
class RecordingEngine : public ParameterSink, public WholeNetworkOperations {
 public:
  static constexpr int kParameterCount = 586;

  RecordingEngine() { calls.reserve(4096); }

  void setParameter(int index, float value) override {
    record({EngineCall::kSetParameter, index, value});
    if (index >= 0 && index < kParameterCount) stored[index] = value;
  }
  float storedValue(int index) const override {
    return index >= 0 && index < kParameterCount ? stored[index] : 0.0f;
  }
  void recomputeAll() override { record({EngineCall::kRecomputeAll}); }
  void transportChanged() override { record({EngineCall::kTransportChanged}); }

  /** Appends `call` while the reserved room lasts. */
  void record(const EngineCall& call) {
    if (calls.size() < calls.capacity()) calls.push_back(call);
  }

  /** The calls of one kind, in order. */
  std::vector<EngineCall> callsOf(EngineCall::Kind kind) const {
    std::vector<EngineCall> found;
    for (const EngineCall& call : calls) {
      if (call.kind == kind) found.push_back(call);
    }
    return found;
  }

  std::vector<EngineCall> calls;
  std::array<float, kParameterCount> stored{};  ///< what storedValue answers
};

/** A delay that records its reset, rate change and start into an engine's log. */
class RecordingDelay : public HvEffect {
 public:
  RecordingDelay(HvSystemInfo* context, RecordingEngine& log) : HvEffect(194, 0, context, nullptr), log_(log) {}

  void reset() override { log_.record({EngineCall::kDelayReset}); }
  void sampleRateChanged(bool tempoChange) override {
    log_.record({EngineCall::kDelayRateChange, tempoChange ? 1 : 0});
  }
  int start() override {
    log_.record({EngineCall::kDelayStart});
    return 1;
  }

 private:
  RecordingEngine& log_;
};

}  // namespace testing_support
