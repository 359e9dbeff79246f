#pragma once
// The voices' oscillators rendered together: each control tick the voice
// update adds the oscillators that sound to a bank, and the bank renders
// the tick of all of them in vector lanes, packed from the first lane, into
// each oscillator's own buffer and state, exactly as each one's `render`
// would. Audio thread, except construction and the choice of kernels.

#include "plugin/synth/BlitSawOsc.h"
#include "plugin/synth/HvPulseOsc.h"
#include "plugin/synth/OscillatorLanes.h"

/** Up to 16 band-limited saws on one context, rendered together. Allocates nothing. */
class SawBank {
 public:
  /** The kernels chosen for this processor. */
  SawBank() : kernels_(&chosenOscillatorKernels()) {}

  /** Renders with `kernels` from now on (tests force each form). Not while the audio thread renders. */
  void useKernels(const OscillatorKernels& kernels) { kernels_ = &kernels; }
  const OscillatorKernels& kernels() const { return *kernels_; }

  /** Adds `saw` to this tick's list; beyond 16 the saw renders at once on its own. */
  void add(BlitSawOsc& saw);

  /** Renders the tick of every saw added since the last call (the first one's tick length) and empties the list. */
  void render();

 private:
  const OscillatorKernels* kernels_;
  BlitSawOsc* members_[kLaneCount] = {};
  int count_ = 0;
  SawLanes lanes_{};
  float padding_[kLaneGroup - 1][kLaneTickLength] = {};  // where the padding lanes' samples go
};

/** Up to 16 pulses of 32 samples on one context, rendered together. Allocates nothing. */
class PulseBank {
 public:
  using Pulse = HvPulseOsc<kLaneTickLength>;

  /** The kernels chosen for this processor. */
  PulseBank() : kernels_(&chosenOscillatorKernels()) {}

  /** Renders with `kernels` from now on (tests force each form). Not while the audio thread renders. */
  void useKernels(const OscillatorKernels& kernels) { kernels_ = &kernels; }
  const OscillatorKernels& kernels() const { return *kernels_; }

  /**
   * Adds `pulse`, its width glide for the tick already set (`glideWidth`),
   * to this tick's list; beyond 16 the pulse renders at once on its own.
   */
  void add(Pulse& pulse);

  /**
   * Renders the tick of every pulse added since the last call, as
   * `render(tick length, 0)` would (the first one's tick length), and empties the list.
   */
  void render();

 private:
  const OscillatorKernels* kernels_;
  Pulse* members_[kLaneCount] = {};
  int count_ = 0;
  PulseLanes lanes_{};
  float padding_[kLaneGroup - 1][kLaneTickLength] = {};  // where the padding lanes' samples go
};
