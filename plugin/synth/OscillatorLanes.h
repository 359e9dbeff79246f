#pragma once
// The oscillator banks' state as structure of arrays: one lane per sounding
// oscillator, packed from lane 0, so that one control tick of many
// oscillators renders in vector lanes. The kernels that render it come in
// a portable form and, on x86-64 processors that have it, an AVX2 form,
// chosen once; each lane computes exactly what the oscillator's own scalar
// `render` computes. Audio thread, except the choice of kernels.

#include <cstdint>

/** Samples of one control tick and lanes of one bank (the saws or the pulses of eight voices, A and B). */
constexpr int kLaneTickLength = 32;
constexpr int kLaneCount = 16;

/** The state of up to 16 band-limited saws and the tick they render, lane by lane. */
struct alignas(32) SawLanes {
  float phase[kLaneCount];
  float phaseIncrement[kLaneCount];
  float harmonicsF[kLaneCount];
  float period[kLaneCount];
  float dcOffset[kLaneCount];
  float integrator[kLaneCount];
  float lastOutput[kLaneCount];
  float restartCountdown[kLaneCount];
  float restartInterval[kLaneCount];
  float restartPhase[kLaneCount];  ///< start phase x 2 pi: where an automatic restart puts the phase
  float out[kLaneTickLength][kLaneCount];  ///< the tick's samples, sample by sample
};

/** The state of up to 16 band-limited pulses and the tick they render, lane by lane. */
struct alignas(32) PulseLanes {
  float phase[kLaneCount];
  float phaseIncrement[kLaneCount];
  float width[kLaneCount];
  float widthIncrement[kLaneCount];
  float previous[kLaneCount];
  float gain[kLaneCount];
  float out[kLaneTickLength][kLaneCount];  ///< the tick's samples, sample by sample
};

/** Lanes come in groups of this many: a bank pads its last group with copies of its first lane. */
constexpr int kLaneGroup = 4;

/** One form of the kernels: each renders `samples` (0..32) of lanes 0..`lanes` - 1 (0..16, a multiple of 4). */
struct OscillatorKernels {
  const char* name;  ///< "portable" or "avx2"
  int width;         ///< lanes per vector
  void (*renderSaws)(SawLanes& state, int lanes, int samples);
  void (*renderPulses)(PulseLanes& state, int lanes, int samples);
};

/** The portable kernels: four lanes per vector (SSE2 on x86-64). Any thread. */
const OscillatorKernels& portableOscillatorKernels();

/** The AVX2 kernels, eight lanes per vector; null where not built or the processor lacks AVX2. Any thread. */
const OscillatorKernels* avx2OscillatorKernels();

/** The fastest kernels this processor runs, chosen at the first call. Any thread. */
const OscillatorKernels& chosenOscillatorKernels();
