#include "effects/time/ReverbNetwork.h"

#include <cmath>

#include "effects/base/Glides.h"
#include "effects/base/HeldValues.h"
#include "foundation/HvSystemInfo.h"

namespace {

constexpr double kShortLineSamples = 3500.0;  // at 44.1 kHz
constexpr double kLongLineSamples = 8900.0;
constexpr float kUnsetCache = -1234.1234f;
constexpr float kLastTableLength = 44099.0f;
constexpr float kRoomGlideMs = 35.0f;
constexpr float kLongestDecaySeconds = 60.0f;

// 39.88409351 log10(f / 8.1758): close to the MIDI note of f (8.1758 Hz is note 0).
float noteOfFrequency(float frequency) {
  return static_cast<float>(39.88409351 * std::log10((static_cast<double>(frequency) + 1e-8) / 8.1758));
}

// 0.381966 × 0.9229^(7 − k) for the steps k of a set, the power rounded to a float first.
LaneVector shortFactors(const LaneVector& steps) {
  LaneVector factors{};
  for (int i = 0; i < 4; ++i) {
    const float power = static_cast<float>(std::pow(static_cast<double>(0.9229f), 7.0 - static_cast<double>(steps[i])));
    factors[i] = static_cast<float>(static_cast<double>(0.381966f) * static_cast<double>(power));
  }
  return factors;
}

// The lanes of a bank, gathered from an upper and a lower set of four steps:
// bank 1 holds k = 4, 6, 0, 2, bank 2 k = 5, 7, 1, 3.
LaneVector gathered(const LaneVector& upper, const LaneVector& lower, int bank) {
  const int first = bank == 1 ? 0 : 1;
  return {upper[first], upper[first + 2], lower[first], lower[first + 2]};
}

// A read-delay target held to what its line holds.
LaneVector heldTargets(LaneVector targets, int32_t length) {
  const float longest = static_cast<float>(length - 2);
  for (float& target : targets) target = std::max(0.0f, std::min(target, longest));
  return targets;
}

// A read delay's glide. A step too small to move the float (the ±1e-8
// window is far finer than a float's spacing at thousands of samples) also
// lands it on its target: else the glide stopped a little short and went
// on stepping for ever.
void glideLanes(LaneVector& current, LaneVector& step, const LaneVector& target, float rate) {
  for (int i = 0; i < 4; ++i) {
    step[i] = static_cast<float>(glideStepWithin(target[i], current[i], static_cast<double>(rate), kSymmetricSnapWindow));
    if (step[i] != 0.0f && current[i] + step[i] == current[i]) {
      current[i] = target[i];
      step[i] = 0.0f;
    }
  }
}

}  // namespace

void SnappedLengths::snap(const PrimeTables& tables) {
  for (int i = 0; i < 4; ++i) {
    const float x = unsnapped[i];
    if (x <= kLastTableLength) {
      candidates[i] = x;
      const int32_t index = primeIndexAtMost(x, tables);
      primeIndices[i] = static_cast<float>(index);
      primes[i] = tables.primeTable[static_cast<std::size_t>(index)];
    } else {
      aboveTable[i] = x;
    }
    if (aboveTable[i] != cacheAbove[i]) {
      finalLengths[i] = aboveTable[i];
      cacheAbove[i] = aboveTable[i];
    }
    if (primes[i] != cachePrime[i]) {
      finalLengths[i] = primes[i];
      cachePrime[i] = primes[i];
    }
  }
}

void GlideValue::smooth() {
  step = glideStepWithin(target, current, static_cast<double>(context->smoothingRate), kSymmetricSnapWindow);
}

float GlideValue::next() {
  glideTowards(current, step, target);
  return static_cast<float>(current);
}

ReverbNetwork::ReverbNetwork(HvSystemInfo* context) : context(context), primeTables(&sharedPrimeTables()) {
  for (SnappedLengths* set : {&upperLong.snapped, &upperShort.snapped, &lowerLong.snapped, &lowerShort.snapped}) {
    set->cacheAbove.fill(kUnsetCache);
    set->cachePrime.fill(kUnsetCache);
  }
}

void ReverbNetwork::allocateLines(RegisteredBufferList* regions) {
  const double rate = static_cast<double>(context->rateRatio);
  for (BankLines* bank : {&bank1, &bank2}) {
    struct Group {
      LaneLines& lines;
      double samples;
    };
    for (const Group& group : {Group{bank->shortLines, kShortLineSamples}, Group{bank->longLines, kLongLineSamples}}) {
      group.lines.writeIndex = 0;
      group.lines.length = static_cast<int32_t>(group.samples);
      for (SampleBuffer& line : group.lines.lines) {
        line.init(static_cast<int>(rate * group.samples), true, true, regions);
      }
    }
  }
}

void ReverbNetwork::setRoomSize(float value) { roomSizeTarget = heldUnit(value); }

void ReverbNetwork::setReverbTime(float value) {
  // Held into 0..1: the decay time, hence every loop gain, stays within what the mapping gives there.
  reverbTime = heldUnit(value);
  reverbTimeNote = 24.0f * reverbTime - 12.0f;
  reverbTimeFrequency = context->noteToFrequency(reverbTimeNote);
  reverbTimeFactor = inverseReferenceFrequency * reverbTimeFrequency;
  updateDecayTime();
  for (BankGains* bank : {&gains1, &gains2}) {
    updateDecayGains(*bank);
    updateDamping(*bank);
    updateLoopGains(*bank);
  }
}

void ReverbNetwork::setReflectivity(float value) {
  reflectivityValue = value;
  // The float 0.001 is a little above 0.001, so an exact multiple falls one step lower (1 gives 0.999).
  constexpr float kStep = 0.001f;
  reflectivity = static_cast<float>(static_cast<int32_t>(heldUnit(value) / kStep)) * kStep;
  reflectivityRatio = 0.91f * reflectivity + 0.09f;
  alpha = std::sqrt(reflectivityRatio);
  alphaSquared = alpha * alpha;
  inverseAlphaSquared = 1.0f / alphaSquared;
  dampingSlope = 1.0f - inverseAlphaSquared;
  dampingFactor = dampingSlope * 0.575646f;
  for (BankGains* bank : {&gains1, &gains2}) {
    updateDamping(*bank);
    updateLoopGains(*bank);
  }
}

void ReverbNetwork::updateDecayTime() {
  scaledCrossingTime = crossingTime * reverbTimeFactor;
  rawDecayTime = 40.0f * scaledCrossingTime;
  decayTime = rawDecayTime > kLongestDecaySeconds ? kLongestDecaySeconds : std::max(rawDecayTime, samplePeriod);
}

void ReverbNetwork::updateDecayGains(BankGains& bank) {
  for (int i = 0; i < 4; ++i) {
    bank.logGains[i] = bank.logGainNumerators[i] / decayTime;
    bank.gains[i] = static_cast<float>(std::pow(10.0, static_cast<double>(bank.logGains[i])));
  }
}

void ReverbNetwork::updateDamping(BankGains& bank) {
  for (int i = 0; i < 4; ++i) {
    bank.rawDamping[i] = dampingFactor * bank.logGains[i];
    bank.damping[i] = std::max(std::min(bank.rawDamping[i], 1.0f), 0.0f);
    bank.dampingComplement[i] = 1.0f - bank.damping[i];
    // At the limit the lane's loop gain is 0 and its filter would only flip
    // the sign of what it holds, every frame, for ever: a tone at half the
    // rate that never decays. The state is held at 0 instead.
    bank.stateDamping[i] = bank.damping[i] < 1.0f ? bank.damping[i] : 0.0f;
  }
}

void ReverbNetwork::updateLoopGains(BankGains& bank) {
  for (int i = 0; i < 4; ++i) bank.loopGains[i] = bank.gains[i] * bank.dampingComplement[i];
}

void ReverbNetwork::buildLengths(LongLengths& longSet, ShortLengths& shortSet, const LaneVector& stepNumbers) {
  const float rate = context->sampleRate;
  for (int i = 0; i < 4; ++i) {
    longSet.stepOffsets[i] = noteStep * stepNumbers[i];
    longSet.notes[i] = topNote + longSet.stepOffsets[i];
    longSet.frequencies[i] = context->noteToFrequency(longSet.notes[i]);
    longSet.periods[i] = static_cast<float>(1.0 / static_cast<double>(longSet.frequencies[i]));
    longSet.snapped.unsnapped[i] = rate * longSet.periods[i];
  }
  longSet.snapped.snap(*primeTables);
  for (int i = 0; i < 4; ++i) {
    shortSet.periods[i] = shortSet.factors[i] * longSet.periods[i];
    shortSet.snapped.unsnapped[i] = rate * shortSet.periods[i];
  }
  shortSet.snapped.snap(*primeTables);
  for (int i = 0; i < 4; ++i) {
    longSet.seconds[i] = longSet.snapped.finalLengths[i] * samplePeriod;
    // The sample period, in seconds, taken off a length in samples: a read a
    // hair short of the length, which the truncating read turns into it.
    longSet.readDelays[i] = longSet.snapped.finalLengths[i] - samplePeriod;
    shortSet.readDelays[i] = shortSet.snapped.finalLengths[i] - samplePeriod;
  }
}

void ReverbNetwork::gatherBanks() {
  bank1Seconds = gathered(upperLong.seconds, lowerLong.seconds, 1);
  bank2Seconds = gathered(upperLong.seconds, lowerLong.seconds, 2);
  for (int bank = 1; bank <= 2; ++bank) {
    BankLines& lines = bank == 1 ? bank1 : bank2;
    lines.longTarget = heldTargets(gathered(upperLong.readDelays, lowerLong.readDelays, bank), lines.longLines.length);
    lines.shortTarget =
        heldTargets(gathered(upperShort.readDelays, lowerShort.readDelays, bank), lines.shortLines.length);
  }
}

void ReverbNetwork::updateBankGains(BankGains& bank, const LaneVector& seconds) {
  for (int i = 0; i < 4; ++i) bank.logGainNumerators[i] = -3.0f * seconds[i];
  updateDecayGains(bank);
  updateDamping(bank);
  updateLoopGains(bank);
}

void ReverbNetwork::updateNetwork() {
  roomLevel = static_cast<float>(20.0 * static_cast<double>(roomSize) + 14.0);
  roomDimension = static_cast<float>(std::pow(10.0, static_cast<double>(roomLevel) / 20.0));
  crossingTime = static_cast<float>(static_cast<double>(inverseSoundSpeed) * static_cast<double>(roomDimension));
  updateDecayTime();
  crossingFrequency = 1.0f / crossingTime;
  topNote = noteOfFrequency(crossingFrequency);
  longCrossingTime = static_cast<float>(1.375 * static_cast<double>(crossingTime));
  longCrossingFrequency = 1.0f / longCrossingTime;
  bottomNote = noteOfFrequency(longCrossingFrequency);
  noteSpan = bottomNote - topNote;
  noteStep = noteSpan * 0.125f;
  buildLengths(upperLong, upperShort, upperStepNumbers);
  buildLengths(lowerLong, lowerShort, lowerStepNumbers);
  gatherBanks();
  updateBankGains(gains1, bank1Seconds);
  updateBankGains(gains2, bank2Seconds);
}

void ReverbNetwork::smoothRoomSizeAndDelays() {
  if (roomSizeTarget != roomSizeGlideTarget) {
    roomSizeGlideTarget = roomSizeTarget;
    roomSizeStepsLeft = context->ticksPerMs * kRoomGlideMs;
    roomSizeStep = static_cast<float>(-(static_cast<double>(roomSizeTarget) - static_cast<double>(roomSize)) /
                                      static_cast<double>(roomSizeStepsLeft));
  }
  if (roomSize != roomSizeGlideTarget) {
    roomSize -= roomSizeStep;
    roomSizeStepsLeft -= 1.0f;
    if (roomSizeStepsLeft <= 0.0f) {
      roomSize = roomSizeGlideTarget;
      roomSizeStep = 0.0f;
    }
    updateNetwork();
  }
  const float rate = context->smoothingRate;
  for (BankLines* bank : {&bank1, &bank2}) {
    glideLanes(bank->longCurrent, bank->longStep, bank->longTarget, rate);
    glideLanes(bank->shortCurrent, bank->shortStep, bank->shortTarget, rate);
  }
}

void ReverbNetwork::sizeGroup(LaneLines& group, int32_t samples) {
  int32_t held = samples;
  for (SampleBuffer& line : group.lines) {
    if (samples > line.capacity) {
      // Grown without letting the old block go first, so a failure keeps a
      // working line; what the new block holds is cleared, as a fresh
      // allocation would be.
      line.resizeFloatBuffer(samples);
      line.clear();
    } else {
      line.size = samples;
    }
    held = std::min(held, line.capacity);
  }
  group.length = held;
  if (group.writeIndex >= group.length) group.writeIndex = 0;
}

void ReverbNetwork::rateChanged() {
  inverseSoundSpeed = static_cast<float>(1.0 / 334.0);
  referenceFrequency = context->noteToFrequency(0.0f);
  inverseReferenceFrequency = 1.0f / referenceFrequency;
  upperStepNumbers = {4.0f, 5.0f, 6.0f, 7.0f};
  samplePeriod = 1.0f / context->sampleRate;
  upperShort.factors = shortFactors(upperStepNumbers);
  lowerStepNumbers = {0.0f, 1.0f, 2.0f, 3.0f};
  lowerShort.factors = shortFactors(lowerStepNumbers);
  allPassFeedback = -0.667f;
  const double rate = static_cast<double>(context->rateRatio);
  for (BankLines* bank : {&bank1, &bank2}) {
    sizeGroup(bank->shortLines, static_cast<int32_t>(rate * kShortLineSamples));
    sizeGroup(bank->longLines, static_cast<int32_t>(rate * kLongLineSamples));
  }
  rotationGain = static_cast<float>(1.0 / std::sqrt(2.0));
  // The lengths, delays and gains follow the new rate at once: read delays
  // built for a higher rate would reach past the shorter lines.
  updateNetwork();
  for (BankLines* bank : {&bank1, &bank2}) {
    bank->longCurrent = bank->longTarget;
    bank->shortCurrent = bank->shortTarget;
    bank->longStep.fill(0.0f);
    bank->shortStep.fill(0.0f);
  }
}

void ReverbNetwork::stop() {
  for (BankLines* bank : {&bank1, &bank2}) {
    for (SampleBuffer& line : bank->longLines.lines) line.clear();
    for (SampleBuffer& line : bank->shortLines.lines) line.clear();
    bank->historyOneAgo.fill(0.0f);
  }
}
