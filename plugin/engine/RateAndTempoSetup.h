#pragma once
// The rate and tempo set-up: everything in the engine that depends on the
// sample rate or the tempo is derived again by one operation. It runs when
// the host sets the sample rate, once at the end of construction, and in
// every control tick in which the host tempo changed; all three run the same
// steps.

class HvEffect;
class HvSystemInfo;
class ParameterSink;
class SynthVoices;
class WholeNetworkOperations;
struct EngineRateFields;

/** The parts of the plug-in the set-up drives; a null target is skipped. */
struct RateSetupTargets {
  ParameterSink* parameters = nullptr;       ///< the parameter entry (step 10)
  HvEffect* delay = nullptr;                 ///< the built-in delay (step 7)
  SynthVoices* synth = nullptr;              ///< the voices, for their saw oscillators (step 5)
  WholeNetworkOperations* network = nullptr; ///< recompute-all and transport change (step 11)
};

/**
 * Runs the set-up over the engine's context and rate fields. Host thread at
 * construction and rate changes (the host does not process then); audio
 * thread after a tempo change, where, the rate being unchanged, it allocates
 * nothing, locks nothing and waits for nothing.
 */
class RateAndTempoSetup {
 public:
  RateAndTempoSetup(HvSystemInfo& context, EngineRateFields& fields, const RateSetupTargets& targets);

  /**
   * The eleven steps, in order: (1) the context takes `sampleRate` (a rate
   * outside 11,025..196,000 Hz leaves the old one, and the other steps run
   * with it); (2) ticks per second, seconds per tick, samples per ms, ms per
   * sample, two ticks; (3) the performance lines one second long, growing
   * only beyond their capacity; (4) ticks per beat, eighths per tick, the
   * synthesizer level scale; (5) the saws never restart by themselves;
   * (6) the filter's radians per sample; (7) the delay's reset, rate change
   * (not a tempo change) and start; (8) the step columns; (9) the key
   * positions and row starts; (10) the listed parameters dispatched again;
   * (11) recompute-all, then the transport change.
   */
  void updateRateAndTempo(float sampleRate);

 private:
  void deriveTickFields();
  void sizePerformanceLines();
  void deriveBeatFields();
  void fillDisplayColumns();
  void reapplyParameters();

  HvSystemInfo& context_;
  EngineRateFields& fields_;
  RateSetupTargets targets_;
};
