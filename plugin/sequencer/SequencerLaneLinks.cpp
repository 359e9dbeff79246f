#include "plugin/sequencer/SequencerLaneLinks.h"

#include "widgets/lanes/HvListLine.h"
#include "widgets/lanes/HvTableXY.h"

LaneChainSource::LaneChainSource(const HvListLine& patterns, const HvListLine& repeats,
                                 const HvFloatZoneContainer& loopBar)
    : patterns_(patterns), repeats_(repeats), loopBar_(loopBar) {}

float LaneChainSource::slotPattern(int slot) const { return patterns_.getStep(slot); }

float LaneChainSource::slotRepeats(int slot) const { return repeats_.getStep(slot); }

bool LaneChainSource::slotRange(float& first, float& last) const {
  const HvFloatZoneHandler* handler = loopBar_.handlerAt(0);
  if (handler == nullptr || !(handler->zoneCountF.load(std::memory_order_relaxed) >= 1.0f)) return false;
  first = handler->lowKeys[0].load(std::memory_order_relaxed);
  last = handler->highKeys[0].load(std::memory_order_relaxed);
  return true;
}

LanePitchRecorder::LanePitchRecorder(HvTableXY& pitchLane, const std::atomic<int>& currentPattern,
                                     const float* playingStep)
    : pitchLane_(pitchLane), currentPattern_(currentPattern), playingStep_(playingStep) {}

float LanePitchRecorder::playingPitchStep() const { return playingStep_ != nullptr ? *playingStep_ : 0.0f; }

void LanePitchRecorder::recordPitch(int step, float value) {
  pitchLane_.setStepInRow(step, currentPattern_.load(std::memory_order_relaxed), value);
}
