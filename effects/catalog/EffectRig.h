#pragma once
// One effect of the catalog on a context of its own, driven as pelkor-fx
// drives it: a context at the input's rate with the run's tempo, a tick of
// 200 frames and its own memory-region and tempo-listener lists; the effect
// built by its entry's factory; then options, sync mode, parameter values
// and mix applied in that order, and the audio run in blocks with the timed
// actions at block starts. The tests and the benchmarks build effects the
// same way. The caller's thread; construction allocates, running does not.

#include <memory>
#include <string>
#include <vector>

#include "effects/catalog/EffectEntry.h"
#include "effects/catalog/RunOptions.h"
#include "foundation/HvBPMChangeInterface.h"
#include "foundation/HvSystemInfo.h"
#include "foundation/RegisteredBufferList.h"

class HvEffect;

/** The control tick of a run, in frames. */
inline constexpr int kRunTickLength = 200;
/** Lowest and highest sample rate a run accepts, in Hz (the context's own range). */
inline constexpr float kLowestRunRate = HvSystemInfo::kLowestSampleRate;
inline constexpr float kHighestRunRate = HvSystemInfo::kHighestSampleRate;

/** What is wrong with running `entry` with `options` before it is built ("" when nothing): a table or process operation it lacks, an option it does not take. */
std::string entryUsageProblem(const EffectEntry& entry, const RunOptions& options);

/** A built effect with its context and lists. Not copyable or movable: the effect holds the context's address. */
class EffectRig {
 public:
  /**
   * Sets up the context at `sampleRate` (11,025 to 196,000 Hz) and the
   * options' tempo, then builds the entry's effect with the options' table.
   * Throws std::bad_alloc when memory runs out.
   */
  EffectRig(const EffectEntry& entry, float sampleRate, const RunOptions& options);
  ~EffectRig();
  EffectRig(const EffectRig&) = delete;
  EffectRig& operator=(const EffectRig&) = delete;

  /** Resolves every parameter name (printed name or index) against the effect; "" or the usage error. */
  std::string resolveNames();
  /** setOption for each option, setSyncMode, setParameter for each --set as given, then setMix (unless none). Names must be resolved. */
  void applyStartSettings();
  /**
   * Runs `frames` frames in place, continuing from the frames run before, in
   * blocks of the options' length (the tick by default), each split into
   * chunks of at most the tick; before each block, every timed action due at
   * or before its first frame, in the order given. A tempo action sets the
   * context's tempo and notifies every listener.
   */
  void run(float* left, float* right, long frames);

  /** The frames of one block. */
  int blockFrames() const;
  /** The frame at which a timed action at `seconds` is due: the first frame at or after that time. */
  long dueFrame(double seconds) const;

  HvEffect& effect() { return *effect_; }
  const EffectEntry& entry() const { return entry_; }
  HvSystemInfo& context() { return context_; }
  RegisteredBufferList& regions() { return regions_; }
  TempoListenerList& listeners() { return listeners_; }
  long framesRun() const { return framesRun_; }

 private:
  struct DueAction {
    long frame;
    TimedAction action;
    int parameter;
  };

  int parameterIndex(const std::string& name) const;
  void perform(const DueAction& due);

  const EffectEntry& entry_;
  RunOptions options_;
  RegisteredBufferList regions_;
  TempoListenerList listeners_;
  HvSystemInfo context_;
  std::unique_ptr<HvEffect> effect_;
  std::vector<int> setIndices_;
  std::vector<DueAction> due_;
  std::size_t nextDue_ = 0;
  long framesRun_ = 0;
};
