#pragma once
// The sample-and-hold stages in front of the filter bank's types 8 and 9: a
// phase that advances by its step each sample and restarts at 0 when it
// reaches 16, and held values that take a new input whenever the phase's
// whole part changes. The recompute pass sets the steps; the audio thread
// runs the rest. Nothing allocates.

#include <cmath>

/** The phase at which a sampler restarts. */
inline constexpr float kHoldPhaseEnd = 16.0f;

/**
 * Advances `phase` by `step`, setting it to 0 (not reducing it by 16) once
 * it reaches 16, and answers its whole part.
 */
inline float advanceHoldPhase(float& phase, float step) {
  phase = phase + step;
  if (phase >= kHoldPhaseEnd) phase = 0.0f;
  return std::trunc(phase);
}

/**
 * Takes `input` into `held` when `index` differs from `lastIndex` (and
 * records the index); otherwise `held` keeps its value.
 */
inline void holdOnNewIndex(float index, float& lastIndex, float& held, float input) {
  if (index != lastIndex) {
    lastIndex = index;
    held = input;
  }
}

/** A stereo sampler: its phase advance per hertz (2 / sample rate), step, phase, index, and per channel a held value and last index. */
struct SampleHold {
  float holdStepPerHertz = 0.0f;
  float step = 0.0f;
  float phase = 0.0f;
  float index = 0.0f;
  float heldLeft = 0.0f;
  float lastIndexLeft = 0.0f;
  float heldRight = 0.0f;
  float lastIndexRight = 0.0f;
};

/** A one-channel sampler of the dual bank's chains: it re-samples the first sampler's held value of its channel. */
struct ChannelSampler {
  float step = 0.0f;
  float phase = 0.0f;
  float held = 0.0f;
  float lastIndex = 0.0f;

  /** One sample: advance the phase and take `input` when its whole part changed. */
  void sample(float input) {
    const float whole = advanceHoldPhase(phase, step);
    holdOnNewIndex(whole, lastIndex, held, input);
  }
};

/** The sampler chain of dual types 8 and 9: a stereo first sampler and one more per channel. */
struct SamplerChain {
  SampleHold first;
  ChannelSampler left;
  ChannelSampler right;
};
