#include "effects/time/HvFlanger.h"

#include <cmath>

#include "effects/base/DenormalGuards.h"
#include "effects/base/EffectValueFormat.h"
#include "effects/base/HeldValues.h"
#include "effects/base/MemoryRegions.h"
#include "effects/time/RateMultipliers.h"
#include "foundation/FastSine.h"
#include "foundation/HvSystemInfo.h"

namespace {

constexpr double kTwoPi = 6.283185307179586;
constexpr float kPi = 3.1415927f;
constexpr float kTwoPiFloat = 6.2831855f;
constexpr double kFeedbackScale = static_cast<double>(0.99f);
constexpr int32_t kLineMask = HvFlanger::kLineLength - 1;

const char* const kParameterNames[HvFlanger::kParameterCount] = {"Rate", "Feedback", "Depth", "Offset", "Width"};
const float kDefaults[HvFlanger::kParameterCount] = {0.2f, 0.7f, 0.7f, 0.7f, 0.5f};

// One channel of one frame: the comb's write (the swept tap fed back onto
// the input and its guard), read before the write position moves on.
inline void writeComb(std::array<float, HvFlanger::kLineLength>& line, int32_t writeIndex, int32_t delay,
                      float feedback, float input) {
  const float tap = line[static_cast<std::size_t>((writeIndex - delay) & kLineMask)];
  line[static_cast<std::size_t>(writeIndex)] = static_cast<float>(
      static_cast<double>(tap) * static_cast<double>(feedback) + (static_cast<double>(input) + kOlderDenormalGuard));
}

// The tap delay of phase `phase`: the offset plus the sweep, held to the
// line (256 reads the slot about to be written).
inline int32_t tapDelay(float phase, float amplitude, int32_t offset) {
  const double sweep = (static_cast<double>(fastSin(phase)) + 1.0) * static_cast<double>(amplitude);
  return static_cast<int32_t>(heldBetween(sweep, 0.0, static_cast<double>(HvFlanger::kLineLength - offset))) + offset;
}

}  // namespace

HvFlanger::HvFlanger(int id, HvSystemInfo* context) : HvEffect(id, kParameterCount, context, nullptr) {
  setName("Flanger");
  for (int i = 0; i < kParameterCount; ++i) setParameterName(i, kParameterNames[i]);
  // The rate factor is still 0 here, so Rate's default leaves the LFO still.
  for (int i = 0; i < kParameterCount; ++i) setParameter(i, kDefaults[i]);
  reset();
  sampleRateChanged(false);
  enterRegion(memoryRegions, lineLeft.data(), sizeof lineLeft);
  enterRegion(memoryRegions, lineRight.data(), sizeof lineRight);
}

HvFlanger::~HvFlanger() {
  leaveRegion(memoryRegions, lineLeft.data());
  leaveRegion(memoryRegions, lineRight.data());
}

void HvFlanger::processFrame(float*, float*) {}

void HvFlanger::process(float* left, float* right, int frames) { run<true>(left, right, frames); }

void HvFlanger::processWet(float* left, float* right, int frames) { run<false>(left, right, frames); }

template <bool kAddDry>
void HvFlanger::run(float* left, float* right, int frames) {
  const double wet = static_cast<double>(wetGain) * 0.5;
  const double dry = static_cast<double>(dryGain);
  for (int k = 0; k < frames; ++k) {
    const float inLeft = left[k];
    const float inRight = right[k];
    writeComb(lineLeft, writeIndex, delayLeft, feedback, inLeft);
    writeComb(lineRight, writeIndex, delayRight, feedback, inRight);
    writeIndex = (writeIndex + 1) & kLineMask;
    // The oldest sample (written 255 frames ago) and the one before it.
    const float oldestLeft = lineLeft[static_cast<std::size_t>(writeIndex)];
    const float oldestRight = lineRight[static_cast<std::size_t>(writeIndex)];
    double outLeft = (static_cast<double>(oldestLeft) + static_cast<double>(lastOldestLeft)) * wet;
    double outRight = (static_cast<double>(oldestRight) + static_cast<double>(lastOldestRight)) * wet;
    if constexpr (kAddDry) {
      outLeft += dry * static_cast<double>(inLeft);
      outRight += dry * static_cast<double>(inRight);
    }
    left[k] = static_cast<float>(outLeft);
    right[k] = static_cast<float>(outRight);
    lastOldestLeft = oldestLeft;
    lastOldestRight = oldestRight;
    if (--lfoCountdown <= 0) {
      lfoCountdown = kLfoInterval;
      updateLfo();
    }
  }
}

void HvFlanger::updateLfo() {
  const float amplitude =
      static_cast<float>(static_cast<double>(kLineLength - offset) * 0.5 * static_cast<double>(depth));
  delayLeft = tapDelay(phaseLeft, amplitude, offset);
  phaseLeft = static_cast<float>(static_cast<double>(phaseLeft) + static_cast<double>(phaseStepLeft));
  if (phaseLeft > kPi)
    phaseLeft = static_cast<float>(static_cast<double>(phaseLeft) - static_cast<double>(kTwoPiFloat));
  delayRight = tapDelay(phaseRight, amplitude, offset);
  phaseRight = static_cast<float>(static_cast<double>(phaseRight) + static_cast<double>(phaseStepRight));
  if (phaseRight > kPi) {
    phaseRight = static_cast<float>(static_cast<double>(phaseRight) - static_cast<double>(kTwoPiFloat));
  }
}

void HvFlanger::setParameter(int index, float value) {
  if (!isParameter(index)) return;
  HvEffect::setParameter(index, value);
  switch (index) {
    case 0:
      setRate(value);
      break;
    case 1:
      setFeedback(value);
      break;
    case 2:
      depth = value;
      break;
    case 3:
      offset = static_cast<int32_t>(static_cast<double>(heldUnit(value)) * 247.0 + 8.0);
      break;
    case 4:
      setWidth(value);
      break;
    default:
      break;
  }
}

void HvFlanger::setFeedback(float value) {
  feedback = static_cast<float>(static_cast<double>(heldUnit(value)) * kFeedbackScale);
}

void HvFlanger::setRate(float value) {
  // Held into 0..1 so that the phase step keeps the phase in its range.
  const double v = static_cast<double>(heldUnit(value));
  float step = 0.0f;
  if (rateSyncMode != 1) {
    step = static_cast<float>(static_cast<double>(freeRateFactor) * v * 16.0);
  } else {
    // One cycle per period, in updates of 16 frames; no period stops the LFO.
    const double period = syncedRatePeriod(value, context->samplesPerBeat);
    if (period > 0.0) step = static_cast<float>(kTwoPi / (period * 0.0625));
  }
  phaseStepLeft = step;
  phaseStepRight = step;
}

void HvFlanger::setWidth(float value) {
  const double shifted = static_cast<double>(phaseLeft) + static_cast<double>(heldUnit(value)) * M_PI;
  phaseRight = static_cast<float>(shifted > M_PI ? shifted - kTwoPi : shifted);
}

void HvFlanger::setOption(int which, int value) {
  if (which == 0) rateSyncMode = value;
}

void HvFlanger::reset() {
  lineLeft.fill(0.0f);
  lineRight.fill(0.0f);
  phaseLeft = 0.0f;
  phaseRight = 0.0f;
  lastOldestLeft = 0.0f;
  lastOldestRight = 0.0f;
  delayLeft = 0;
  delayRight = 0;
  lfoCountdown = kLfoInterval;
}

void HvFlanger::sampleRateChanged(bool) {
  freeRateFactor = static_cast<float>(kTwoPi / (static_cast<double>(context->sampleRate) * 0.0625));
}

int HvFlanger::start() {
  delayLeft = offset;
  delayRight = offset;
  phaseLeft = 0.0f;
  phaseRight = 0.0f;
  lastOldestLeft = 0.0f;
  lastOldestRight = 0.0f;
  lfoCountdown = kLfoInterval;
  return 1;
}

bool HvFlanger::getPropertyFlag() { return false; }

void HvFlanger::getParameterDisplay(int index, float value, char* text, std::size_t textSize) {
  if (!isParameter(index)) return;
  if (index == 0 && rateSyncMode != 0) {
    formatSyncRate(value, text, textSize);
    return;
  }
  writeEffectText(text, textSize, "%3.2f", static_cast<double>(value) * 100.0);
}
