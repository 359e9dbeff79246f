#pragma once
// A thin owner for the tests of the gated time effects (loopers, reversers,
// repeater, stretcher, tape-stop, vinyl, reverse delay): a context with its
// own memory-region and tempo-listener lists, blocks run as the runner runs
// them (smoothParameters before each chunk of at most the tick), tempo and
// rate changes as an owner makes them, and test signals.

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <vector>

#include "effects/base/BlockRunner.h"
#include "effects/base/HvEffect.h"
#include "foundation/HvBPMChangeInterface.h"
#include "foundation/HvSystemInfo.h"
#include "foundation/RegisteredBufferList.h"

namespace gated_effects {

/** Two channels of `frames` samples. */
struct Stereo {
  explicit Stereo(std::size_t frames, float value = 0.0f) : left(frames, value), right(frames, value) {}
  std::vector<float> left;
  std::vector<float> right;
  std::size_t frames() const { return left.size(); }
};

/** A ramp: sample n of the left channel is `start` + n × `step`, the right channel its negative. */
inline Stereo rampOf(std::size_t frames, float start, float step) {
  Stereo ramp(frames);
  for (std::size_t n = 0; n < frames; ++n) {
    ramp.left[n] = start + static_cast<float>(n) * step;
    ramp.right[n] = -ramp.left[n];
  }
  return ramp;
}

/** Seeded noise of peak `level` on each channel, the two channels apart: the same samples for the same seed. */
inline Stereo seededNoise(std::size_t frames, uint32_t seed, float level = 0.5f) {
  Stereo noise(frames);
  for (std::size_t n = 0; n < frames; ++n) {
    seed = seed * 1664525u + 1013904223u;
    noise.left[n] = level * (static_cast<float>(seed >> 8) / 8388608.0f - 1.0f);
    seed = seed * 1664525u + 1013904223u;
    noise.right[n] = level * (static_cast<float>(seed >> 8) / 8388608.0f - 1.0f);
  }
  return noise;
}

/** Two sines on each channel, peak 0.5: a steady, band-limited signal. */
inline void fillWithSines(Stereo& signal) {
  constexpr double kTwoPi = 6.283185307179586;
  for (std::size_t n = 0; n < signal.frames(); ++n) {
    const double t = static_cast<double>(n) / 44100.0;
    signal.left[n] = static_cast<float>(0.3 * std::sin(kTwoPi * 220.0 * t) + 0.2 * std::sin(kTwoPi * 331.0 * t));
    signal.right[n] = static_cast<float>(0.3 * std::sin(kTwoPi * 277.0 * t) + 0.2 * std::sin(kTwoPi * 415.0 * t));
  }
}

/** The owner of one context: 44.1 kHz and 120 BPM unless told otherwise, tick 200. */
struct EffectOwner {
  explicit EffectOwner(float rate = 44100.0f, double tempo = 120.0) {
    context.setSampleRate(rate);
    context.setTempo(tempo);
  }

  /** Runs the frames of `signal` through `effect` in place, in chunks of at most `chunk` (the tick by default). */
  void run(HvEffect& effect, Stereo& signal, int chunk = 0) {
    runEffectBlocks(effect, ProcessOperation::full, signal.left.data(), signal.right.data(),
                    static_cast<long>(signal.frames()), chunk > 0 ? chunk : chunkLimitOf(context));
  }
  /** Runs `frames` frames of silence and answers the output. */
  Stereo runSilence(HvEffect& effect, std::size_t frames) {
    Stereo silence(frames);
    run(effect, silence);
    return silence;
  }
  /** A new tempo, told to every listener as the owner tells it. */
  void changeTempo(double bpm) {
    context.setTempo(bpm);
    listeners.notifyAll();
  }
  /** A new sample rate, then the effect's sampleRateChanged(false). */
  void changeRate(HvEffect& effect, float rate) {
    context.setSampleRate(rate);
    effect.sampleRateChanged(false);
  }

  RegisteredBufferList regions;
  TempoListenerList listeners;
  HvSystemInfo context{4, &regions, &listeners};
};

}  // namespace gated_effects
