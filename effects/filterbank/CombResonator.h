#pragma once
// The filter bank's comb resonators (type 6 of each bank): a stereo delay
// line fed back through a soft saturation, its read damped by a first-order
// low-pass at 6,000 Hz, its delay ramped by the per-block update towards the
// target the recompute pass sets. The per-sample step runs on the audio
// thread and allocates nothing; the lines are sized by the sample-rate
// change.

#include <cstdint>

#include "effects/base/DelayRamp.h"
#include "foundation/SampleBuffer.h"

/** The damping low-pass's coefficients, shared by the combs of one bank. */
struct CombDamping {
  float dampingOutputGain = 0.0f;  ///< t
  float dampingInputGain = 0.0f;   ///< 1 / (1 + t)
  float dampingFeedback = 0.0f;    ///< t − 1
};

/** One channel of a comb: the value read from the line, the damping memory (its previous w) and the damped output. */
struct CombChannel {
  float delayed = 0.0f;
  float dampState = 0.0f;
  float combOutput = 0.0f;  ///< the comb's output, fed back on the next sample
};

/**
 * One comb: its delay target (samples) and the ramp of its current delay,
 * the two channels, the write position shared by both lines, the lines'
 * length in samples (at most their capacity) and the two lines, tracked and
 * 16-byte aligned.
 */
struct CombResonator {
  float delayTarget = 0.0f;
  DelayRamp delay;  ///< current = the delay in samples that the read uses
  CombChannel right;
  uint32_t writeIndex = 0;
  uint32_t length = 0;
  SampleBuffer bufferLeft;
  SampleBuffer bufferRight;
  CombChannel left;
};

/**
 * One sample of `comb` on the inputs with `feedback` (−1..0) and the
 * bank's `damping`: each channel's drive (its previous output × feedback +
 * input) is saturated and written, then the line is read `delay` samples
 * back, the delay held to 0..length − 1 and a read position a little below
 * 0 reading position 0. The right channel damps the value it read on the
 * previous sample, the left the value just read. The lines must hold
 * `length` ≥ 1 samples and the write position lie inside their blocks.
 */
void runComb(CombResonator& comb, float inputLeft, float inputRight, float feedback, const CombDamping& damping);
