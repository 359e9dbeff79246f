#pragma once
// What the modulation effects' own tests share: a context with its own
// memory-region and tempo-listener lists at a chosen rate, blocks run
// through the block runner, and signals to feed them.

#include <cmath>
#include <cstddef>
#include <vector>

#include "effects/base/BlockRunner.h"
#include "effects/base/HvEffect.h"
#include "foundation/HvBPMChangeInterface.h"
#include "foundation/HvSystemInfo.h"
#include "foundation/RegisteredBufferList.h"

namespace modulation_tests {

/** A context at `rate` (tick 200) with lists of its own. */
struct TestContext {
  explicit TestContext(float rate = 44100.0f) { context.setSampleRate(rate); }
  RegisteredBufferList regions;
  TempoListenerList listeners;
  HvSystemInfo context{4, &regions, &listeners};
};

/** Two channels of `frames` samples. */
struct Stereo {
  explicit Stereo(std::size_t frames, float leftValue = 0.0f, float rightValue = 0.0f)
      : left(frames, leftValue), right(frames, rightValue) {}
  std::vector<float> left;
  std::vector<float> right;
  long frames() const { return static_cast<long>(left.size()); }
};

/** Runs `audio` in place through `effect` in tick-long chunks, each after smoothParameters. */
inline void runBlocks(HvEffect& effect, const HvSystemInfo& context, Stereo& audio,
                      ProcessOperation operation = ProcessOperation::full) {
  runEffectBlocks(effect, operation, audio.left.data(), audio.right.data(), audio.frames(), chunkLimitOf(context));
}

/** A sine of `frequency` Hz and amplitude `level` at `rate`, `frames` long. */
inline std::vector<float> sine(double frequency, float rate, std::size_t frames, float level = 0.5f) {
  std::vector<float> samples(frames);
  for (std::size_t i = 0; i < frames; ++i) {
    samples[i] = static_cast<float>(level * std::sin(2.0 * M_PI * frequency * static_cast<double>(i) / rate));
  }
  return samples;
}

/** True when every sample is finite. */
inline bool allFinite(const std::vector<float>& samples) {
  for (float x : samples) {
    if (!std::isfinite(x)) return false;
  }
  return true;
}

}  // namespace modulation_tests
