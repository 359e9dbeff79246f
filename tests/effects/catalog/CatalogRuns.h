#pragma once
// What the tests over every catalog entry share: the entries' keys for
// parameterised suites, rigs built and set up as pelkor-fx builds them,
// seeded noise, and a check of every output sample for NaN, infinity and
// subnormal values.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "effects/base/BlockRunner.h"
#include "effects/catalog/EffectEntry.h"
#include "effects/catalog/EffectRig.h"

namespace catalog_runs {

/** Every catalog key, in catalog order. */
std::vector<std::string> catalogKeys();
/** A key as a test name may hold it. */
std::string testNameOf(const std::string& key);

/** The entry of `key` (which must exist). */
const EffectEntry& entryOf(const std::string& key);

/** The run options of `recipe` of `entry`; "" gives the defaults of a plain run. */
RunOptions optionsFor(const EffectEntry& entry, const std::string& recipe);

/** The process operation the entry is run with: process where it has it, else processWet, else processFrame. */
ProcessOperation primaryOperation(const EffectEntry& entry);

/**
 * A rig for `entry` at `rate` with `options` (the process operation replaced
 * by the primary one when the entry lacks it), names resolved and the start
 * settings applied. Fails the test (and answers null) when a name does not
 * resolve.
 */
std::unique_ptr<EffectRig> startedRig(const EffectEntry& entry, float rate, RunOptions options);

/** Fills `samples` with noise of amplitude `level` from `seed` (the same seed gives the same noise). */
void fillNoise(std::vector<float>& samples, uint32_t seed, float level = 0.5f);

/** Counts the samples a run must never produce. */
struct SignalCheck {
  long nans = 0;
  long infinities = 0;
  long subnormals = 0;
  float peak = 0.0f;

  void add(const float* samples, long count);
  void add(const std::vector<float>& samples) { add(samples.data(), static_cast<long>(samples.size())); }
  bool clean() const { return nans == 0 && infinities == 0 && subnormals == 0; }
  std::string describe() const;
};

/** Runs `frames` frames of noise (seeded) and then `silentFrames` of silence through `rig`, checking every output. */
void runNoiseThenSilence(EffectRig& rig, long frames, long silentFrames, uint32_t seed, SignalCheck& check);

}  // namespace catalog_runs
