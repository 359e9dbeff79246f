#include "plugin/sequencer/PatternChain.h"

#include <algorithm>

#include "plugin/values/DerivedNodes.h"

namespace {

constexpr int kPatterns = 16;

bool rose(float& last, float in) {
  const bool risen = in != last && in > 0.0f;
  last = in;
  return risen;
}

}  // namespace

void PatternChain::readSlotRange(const PatternChainSource& source) {
  // A range from a file may be anything: kept inside the eight slots, the
  // last never before the first. With no range the chain plays all eight.
  float first = 0.0f;
  float last = PatternChainSource::kSlotCount - 1;
  if (!source.slotRange(first, last)) {
    first = 0.0f;
    last = PatternChainSource::kSlotCount - 1;
  }
  const int low = clampIndex(first, PatternChainSource::kSlotCount);
  const int high = std::max(low, clampIndex(last, PatternChainSource::kSlotCount));
  slotFirst = static_cast<float>(low);
  patternSlotCount = static_cast<float>(high - low + 1);
}

int PatternChain::run(const ChainInputs& in, const PatternChainSource& source) {
  readSlotRange(source);

  // 1. Steps of the current slot; the slot ends after (repeats + 1) · slot steps.
  if (in.positionOdd != lastOdd_) {
    lastOdd_ = in.positionOdd;
    slotChanges += 1.0f;
  }
  const float repeats = source.slotRepeats(truncToInt(slotIndex));
  const float slotLength = (std::max(0.0f, repeats == repeats ? repeats : 0.0f) + 1.0f) * in.slotSteps;
  slotAdvance = slotChanges >= slotLength ? 1.0f : 0.0f;
  const float advanceSum = slotAdvance + in.playButton + in.retrigger;
  if (advanceSum != lastAdvanceSum_) {
    lastAdvanceSum_ = advanceSum;
    slotChanges = 0.0f;
  }
  if (slotChanges > slotLength) slotChanges = 0.0f;

  // 2. The slot counter; a new start of play or retrigger returns to the first slot.
  slotCounter += slotAdvance;
  if (slotCounter >= patternSlotCount) slotCounter = 0.0f;
  const bool playRose = rose(lastPlay_, in.playButton);
  const bool retriggerRose = rose(lastRetrigger_, in.retrigger);
  if (playRose || retriggerRose) slotCounter = 0.0f;
  const float counter = in.playButton == 0.0f ? 0.0f : slotCounter;

  // 3. The slot that plays.
  slotIndex = unsignedModulo(counter, patternSlotCount) + slotFirst;

  // 4., 5. The chain's pattern or the key's, unless the lock holds the picked one.
  float chosen = in.patternSeqOn > 0.0f ? source.slotPattern(truncToInt(slotIndex)) : in.keySelectedPattern;
  if (rose(lastLockButton_, in.lockButton)) locked = locked > 0.0f ? 0.0f : 1.0f;
  if (locked > 0.0f) chosen = in.pickedPattern;

  // 6. Stored and file values alike play as a pattern 0..15.
  pattern = clampIndex(chosen, kPatterns);
  return pattern;
}
