#pragma once
// Sizes of the buffers that follow the tempo: they are allocated for the
// slowest tempo the context keeps (45 BPM), at the current sample rate, so a
// tempo change only moves lengths inside them and never allocates. The sizes
// are formed as the context forms its own samples per beat, so no tempo it
// accepts asks for more. Any thread.

#include <cstdint>

#include "effects/base/HeldValues.h"
#include "foundation/HvSystemInfo.h"

/** Samples per beat of `sampleRate` at the slowest tempo, as the context would compute them. */
inline float slowestSamplesPerBeat(float sampleRate) {
  return static_cast<float>(sampleRate / (HvSystemInfo::kLowestTempo * 0.016666666666666666));
}

/** Frames of `beats` beats at the slowest tempo and `sampleRate`, truncated (0 for a negative count). */
inline int32_t slowestTempoFrames(float sampleRate, double beats) {
  const double frames = static_cast<double>(slowestSamplesPerBeat(sampleRate)) * beats;
  return static_cast<int32_t>(heldBetween(frames, 0.0, 2147483647.0));
}
