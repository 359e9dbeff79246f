#pragma once
// The sequencer's control side as the plug-in holds it: the step timing,
// both key maps, the clock and the pattern chain, and what they read from
// the rest of the plug-in (the chain's lanes, the lock control, the manual
// step's generator, the retrigger's restart part).

#include <atomic>

#include "plugin/sequencer/KeyMaps.h"
#include "plugin/sequencer/PatternChain.h"
#include "plugin/sequencer/SequencerClock.h"
#include "plugin/sequencer/SequencerTiming.h"
#include "plugin/values/DerivedNodes.h"

class DerivedValueNetwork;
class HvSystemInfo;
class ParameterSink;

/**
 * The parts of the sequencer's control. Built with the plug-in; the key maps
 * become the network's key hooks. The links below are set once while the
 * plug-in is built; the tick reads them on the audio thread.
 */
class SequencerControl {
 public:
  /** What the control reads from the rest of the plug-in; any link may be null. */
  struct Links {
    const std::atomic<float>* lockButton = nullptr;  ///< the lock control's left-button value (the editor writes it)
    ParkMillerRandom* restartRandom = nullptr;       ///< the manual step's generator
    const PatternChainSource* chainLanes = nullptr;  ///< the chain's lanes
    PitchRecordingTarget* recording = nullptr;       ///< where a recorded key goes
  };

  /** Hooks the key maps into `network`; they set the action parameters through `parameters`. */
  SequencerControl(const HvSystemInfo& context, DerivedValueNetwork& network, ParameterSink& parameters,
                   const Links& links);

  SequencerControl(const SequencerControl&) = delete;
  SequencerControl& operator=(const SequencerControl&) = delete;

  /**
   * Asks the next control tick to run recompute-all: the way for a writer off
   * the audio thread (a key setting, the on-screen keyboard) to have the key
   * maps follow without touching their state itself. Any thread.
   */
  void requestRecompute() { recomputeRequested_.store(true, std::memory_order_release); }
  /** Takes the request: true once per request. Audio thread. */
  bool takeRecomputeRequest() { return recomputeRequested_.exchange(false, std::memory_order_acq_rel); }

  /** The chain's lanes, or an empty chain (all slots pattern 0, no range) while none is linked. */
  const PatternChainSource& chainSource() const;

  SequencerTiming timing;
  KeyMaps keys;
  SequencerClock clock;
  PatternChain chain;

  Links links;
  /** The retrigger action's part of the manual step's restart token: |random + base|, written by its case. Any thread. */
  std::atomic<float> retriggerMagnitude{0.0f};
  /** The loop-bar page offset: 8 · (1 − loop-bar mode). */
  std::atomic<float> loopBarPageOffset{0.0f};
  /** The last page value sent to the modulation-track page switch. */
  std::atomic<float> lastModTrackPage{0.0f};

 private:
  std::atomic<bool> recomputeRequested_{false};
};
