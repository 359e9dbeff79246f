#pragma once
// The synthesizer's band-limited pulse: a naive two-level wave with a
// quadratic step correction at each of its two edges, then a fixed
// first-order filter that lifts the top end the corrections soften.

#include <algorithm>
#include <cmath>

#include "foundation/HvAligned.h"
#include "foundation/HvSystemInfo.h"
#include "plugin/synth/OscillatorPhase.h"

/** The data every oscillator of the family starts with: phase, increment and context. */
struct HvOscBase {
  float phase = 0.0f;           ///< -1 <= phase < 1
  float phaseIncrement = 1.0f;  ///< 2 x frequency / sample rate: phase units per sample
  HvSystemInfo* context;        ///< sample rate, note table and tick length

  /** Phase 0 and increment 1 on the given context. */
  explicit HvOscBase(HvSystemInfo* owner) : context(owner) {}
};

/**
 * One pulse oscillator rendering up to `Length` samples per call (the plug-in
 * uses 32, one control tick). Allocated on a 32-byte boundary; deleted
 * through its virtual destructor. Audio thread only, except construction.
 */
template <int Length>
class HvPulseOsc : public HvAligned, public HvOscBase {
 public:
  static constexpr int kBufferLength = Length;

  /** Phase 0, increment 1, gain, width and filter state 0, buffer zeroed. */
  explicit HvPulseOsc(HvSystemInfo* owner) : HvOscBase(owner) {}
  /** Virtual, so that the banks delete each oscillator as what it is. */
  virtual ~HvPulseOsc() = default;

  /**
   * Tunes to a fractional MIDI note through the context's note table (note
   * held to -36..127, NaN as 0) and answers the table index int(note + 36).
   */
  int setNote(float note) {
    if (std::isnan(note)) note = 0.0f;
    note = std::clamp(note, static_cast<float>(HvSystemInfo::kLowestNote), 127.0f);
    phaseIncrement = 2.0f * context->noteToFrequency(note) * (1.0f / context->sampleRate);
    return static_cast<int>(note - static_cast<float>(HvSystemInfo::kLowestNote));
  }

  /** Pulse width `v` in 0..1 (0.5 square): the glide target becomes 2v - 1. */
  void setPulseWidth(float v) { widthTarget = 2.0f * v - 1.0f; }

  /** Phase back to 0 (a voice starts). */
  void resetPhase() { phase = 0.0f; }

  /** Width, target, glide, gain, filter state and buffer to 0. */
  void reset() {
    widthTarget = gain = previous = widthIncrement = width = 0.0f;
    clearBuffer();
  }

  /** Zeroes the buffer (the voice has fallen silent). */
  void clearBuffer() { std::fill(std::begin(buffer), std::end(buffer), 0.0f); }

  /**
   * One control tick: the width glides linearly to its target, reaching it
   * with the tick's last sample; then the tick's samples are rendered.
   */
  void tick() {
    glideWidth();
    render(context->tickLength, 0);
  }

  /** The first half of `tick`: the width's increment for the tick (or the target at once, when the step is tiny). */
  void glideWidth() {
    const float step = (widthTarget - width) * context->smoothingRate;
    widthIncrement = step;
    if (std::fabs(step) < 1e-10f) {
      widthIncrement = 0.0f;
      width = widthTarget;
    }
  }

  /**
   * Renders into `buffer` from index `start` up to (not including) `n`, both
   * held to the buffer, then scales those samples by `gain`.
   */
  void render(int n, int start) {
    n = std::clamp(n, 0, Length);
    start = std::clamp(start, 0, n);
    const float dt = phaseIncrement;
    float p = phase;
    float w = width;
    float y0 = previous;
    for (int k = start; k < n; ++k) {
      p = wrapPhase(p + dt, -1.0f, 2.0f);
      w += widthIncrement;
      const float q = p - w;
      float s = q > 0.0f ? w + 1.0f : w - 1.0f;
      // The downward step where the phase wraps.
      if (p > 0.0f) {
        const float r = (1.0f - p) / dt;
        if (r < 1.0f) s -= (r - 1.0f) * (r - 1.0f);
      } else {
        const float r = (p + 1.0f) / dt;
        if (r < 1.0f) s += (r - 1.0f) * (r - 1.0f);
      }
      // The upward step where the phase passes the width.
      const float edge = q < -1.0f ? q + 2.0f : (q > 1.0f ? q - 2.0f : q);
      if (edge > 0.0f) {
        const float r = edge / dt;
        if (r < 1.0f) s -= (r - 1.0f) * (r - 1.0f);
      } else {
        const float r = -edge / dt;
        if (r < 1.0f) s += (r - 1.0f) * (r - 1.0f);
      }
      // 1.2062726 · (1 − 0.171) = 1: low frequencies keep their level.
      const float y = 1.2062726f * s;
      buffer[k] = y - 0.171f * y0;
      y0 = y;
    }
    phase = p;
    width = w;
    previous = y0;
    for (int k = start; k < n; ++k) buffer[k] *= gain;
  }

  float widthTarget = 0.0f;     ///< width to glide to, -1..1 (2 x width - 1 for a width 0..1)
  float gain = 0.0f;            ///< output gain; the synthesizer sets 0.4
  float previous = 0.0f;        ///< previous sample of the correction filter
  float buffer[Length] = {};    ///< the samples of the current tick
  float widthIncrement = 0.0f;  ///< change of `width` per sample in this tick
  float width = 0.0f;           ///< current pulse width, -1..1
};

extern template class HvPulseOsc<32>;
