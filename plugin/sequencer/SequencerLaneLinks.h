#pragma once
// The sequencer control's view of its lanes: the pattern chain's slots
// (pattern and repeat count per slot, the loop range over the slots) and the
// pitch lane that a recording writes into.

#include <atomic>

#include "foundation/HvZoneHandlerContainer.h"
#include "plugin/sequencer/KeyMaps.h"
#include "plugin/sequencer/PatternChain.h"

class HvListLine;
class HvTableXY;

/**
 * The chain's slots from its two list lines and its loop bar. The range is
 * zone 0 of the loop bar's first handler; without a zone there is none (the
 * chain then plays all eight slots). Audio thread; reads the lanes as they
 * stand, without their busy flags.
 */
class LaneChainSource : public PatternChainSource {
 public:
  LaneChainSource(const HvListLine& patterns, const HvListLine& repeats, const HvFloatZoneContainer& loopBar);

  float slotPattern(int slot) const override;
  float slotRepeats(int slot) const override;
  bool slotRange(float& first, float& last) const override;

 private:
  const HvListLine& patterns_;
  const HvListLine& repeats_;
  const HvFloatZoneContainer& loopBar_;
};

/**
 * A recording into the pitch lane: the value goes into the current
 * pattern's row. The playing step is the pitch group's play position, read
 * from `playingStep` (null: step 0). Audio thread.
 */
class LanePitchRecorder : public PitchRecordingTarget {
 public:
  LanePitchRecorder(HvTableXY& pitchLane, const std::atomic<int>& currentPattern, const float* playingStep);

  float playingPitchStep() const override;
  void recordPitch(int step, float value) override;

 private:
  HvTableXY& pitchLane_;
  const std::atomic<int>& currentPattern_;
  const float* playingStep_;
};
