#pragma once
// Recording stand-ins for the parts of the plug-in that the engine core
// reaches through its narrow interfaces. Every call lands in one shared log,
// so tests can check the order across all of them. The log's room is
// reserved up front: recording allocates nothing while it stays within it.

#include <array>
#include <vector>

#include "plugin/EngineInterfaces.h"

namespace testing_support {

/** One recorded call. */
struct EngineCall {
  enum Kind {
    kSetParameter,
    kDelayReset,
    kDelayRateChange,
    kDelayStart,
    kSawSchedule,
    kRecomputeAll,
    kTransportChanged,
  };
  Kind kind;
  int index = 0;     ///< parameter index; for a rate change 1 when it was a tempo change
  float value = 0;   ///< parameter value; for the saw schedule the countdown
  float second = 0;  ///< saw schedule: interval
  float third = 0;   ///< saw schedule: start phase
};

/** Parameter entry, delay, saws and whole-network operations, all recording into `calls`. */
class RecordingEngine : public ParameterSink,
                        public DelayControl,
                        public SawRestartSchedule,
                        public WholeNetworkOperations {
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
  void reset() override { record({EngineCall::kDelayReset}); }
  void sampleRateChanged(bool tempoChange) override { record({EngineCall::kDelayRateChange, tempoChange ? 1 : 0}); }
  void start() override { record({EngineCall::kDelayStart}); }
  void setSawRestartSchedule(float countdown, float interval, float startPhase) override {
    record({EngineCall::kSawSchedule, 0, countdown, interval, startPhase});
  }
  void recomputeAll() override { record({EngineCall::kRecomputeAll}); }
  void transportChanged() override { record({EngineCall::kTransportChanged}); }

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

 private:
  void record(const EngineCall& call) {
    if (calls.size() < calls.capacity()) calls.push_back(call);
  }
};

}  // namespace testing_support
