#include "effects/time/HvPhaser.h"

#include <cmath>

#include "effects/base/DenormalGuards.h"
#include "effects/base/DisplayForms.h"
#include "effects/base/EffectForms.h"
#include "effects/base/EffectValueFormat.h"
#include "effects/base/Glides.h"
#include "effects/base/HeldValues.h"
#include "effects/base/MemoryRegions.h"
#include "effects/base/NoteValueParameters.h"
#include "foundation/FastSine.h"
#include "foundation/HvSystemInfo.h"
#include "foundation/NoteValueTables.h"

namespace {

constexpr double kTwoPi = 6.283185307179586;
constexpr float kPi = 3.1415927f;
constexpr float kTwoPiFloat = 6.2831855f;
constexpr double kFeedbackScale = static_cast<double>(0.85f);
// The stage-name list has a name more than Stages takes values.
constexpr int kStageNameCount = 8;
constexpr int32_t kMaxStagesInUse = 7;

const char* const kParameterNames[HvPhaser::kParameterCount] = {"Rate", "Feedback", "Depth", "Stages", "Width"};
const float kDefaults[HvPhaser::kParameterCount] = {0.2f, 0.7f, 0.7f, 0.7f, 0.5f};

int32_t stagesForValue(float value) {
  return static_cast<int32_t>(heldBetween(static_cast<double>(value) * 6.0 + 1.5, 1.0, kMaxStagesInUse));
}

// The all-pass coefficient of LFO phase p: the parabolic sine placed
// between the sweep's ends.
float coefficientAt(float phase, float low, float high) {
  const double s = static_cast<double>(fastSin(phase));
  const float f = static_cast<float>((s + 1.0) * 0.5 * (static_cast<double>(high) - static_cast<double>(low)) +
                                     static_cast<double>(low));
  return static_cast<float>((1.0 - static_cast<double>(f)) / (static_cast<double>(f) + 1.0));
}

// One channel's chain of `stages` all-pass stages on x, answering its output.
float runChain(float x, const std::array<float, HvPhaser::kMaxStages>& coefficients,
               std::array<float, HvPhaser::kMaxStages>& states, int32_t stages) {
  for (int32_t i = 0; i < stages; ++i) {
    const std::size_t s = static_cast<std::size_t>(i);
    const double c = static_cast<double>(coefficients[s]);
    const float y = static_cast<float>(static_cast<double>(states[s]) - c * static_cast<double>(x));
    const float guarded = static_cast<float>(static_cast<double>(x) + kOlderDenormalGuard);
    states[s] = static_cast<float>(c * static_cast<double>(y) + static_cast<double>(guarded));
    x = y;
  }
  return x;
}

// The chain's input: the fed-back output plus the guarded input sample.
inline float chainInput(float feedback, float last, float input) {
  return static_cast<float>(static_cast<double>(feedback) * static_cast<double>(last) +
                            (static_cast<double>(input) + kOlderDenormalGuard));
}

// The phased signal: the guarded input at 0.75 plus the chain at the depth.
inline double phased(float input, float depth, float chain) {
  return (static_cast<double>(input) + kOlderDenormalGuard) * 0.75 +
         static_cast<double>(depth) * static_cast<double>(chain);
}

}  // namespace

HvPhaser::HvPhaser(int id, HvSystemInfo* context, const NoteValueSplit* table)
    : HvEffect(id, kParameterCount, context, tableOrDefault(table, barNoteTable())) {
  setName("Phaser");
  for (int i = 0; i < kParameterCount; ++i) setParameterName(i, kParameterNames[i]);
  for (int i = 0; i < kParameterCount; ++i) setParameter(i, kDefaults[i]);
  // The Rate's step is dropped: a new phaser's LFO stands still until Rate is set again.
  lfoStep = 0.0f;
  lfoPhase = 0.0f;
  widthOffset = 0.0f;
  wetStep = 0.0f;
  wetLevel = 0.0f;
  reset();
  sampleRateChanged(false);
  wetGain = 0.0f;
  enterRegion(memoryRegions, coefficientLeft.data(), sizeof coefficientLeft);
  enterRegion(memoryRegions, stateLeft.data(), sizeof stateLeft);
  enterRegion(memoryRegions, coefficientRight.data(), sizeof coefficientRight);
  enterRegion(memoryRegions, stateRight.data(), sizeof stateRight);
  enterRegion(memoryRegions, &lastLeft, sizeof lastLeft);
  enterRegion(memoryRegions, &lastRight, sizeof lastRight);
  addBpmListener(context->tempoListeners, this);
}

HvPhaser::~HvPhaser() {
  leaveRegion(memoryRegions, coefficientLeft.data());
  leaveRegion(memoryRegions, stateLeft.data());
  leaveRegion(memoryRegions, coefficientRight.data());
  leaveRegion(memoryRegions, stateRight.data());
  leaveRegion(memoryRegions, &lastLeft);
  leaveRegion(memoryRegions, &lastRight);
  removeBpmListener(context->tempoListeners, this);
}

void HvPhaser::processFrame(float*, float*) {}

void HvPhaser::process(float* left, float* right, int frames) {
  if (frames < 1) return;
  if (wetLevel == 0.0f && wetStep == 0.0f) return;
  if (wetLevel == 0.0f) {
    // Rising from silence: the chains start clean.
    stateLeft.fill(0.0f);
    stateRight.fill(0.0f);
    lastLeft = 0.0f;
    lastRight = 0.0f;
    lfoPhase = 0.0f;
  }
  const float target = wetTarget();
  for (int k = 0; k < frames; ++k) {
    const float inLeft = left[k];
    const float inRight = right[k];
    lastLeft = runChain(chainInput(feedback, lastLeft, inLeft), coefficientLeft, stateLeft, stageCount);
    lastRight = runChain(chainInput(feedback, lastRight, inRight), coefficientRight, stateRight, stageCount);
    glideTowards(wetLevel, wetStep, target);
    const double level = static_cast<double>(wetLevel);
    const float wetLeft =
        static_cast<float>(static_cast<double>(static_cast<float>(phased(inLeft, depth, lastLeft))) * level);
    const float wetRight =
        static_cast<float>(static_cast<double>(static_cast<float>(phased(inRight, depth, lastRight))) * level);
    const float dryLeft = static_cast<float>(static_cast<double>(inLeft) * (1.0 - level));
    const float dryRight = static_cast<float>(static_cast<double>(inRight) * (1.0 - level));
    left[k] = static_cast<float>(static_cast<double>(wetLeft) + static_cast<double>(dryLeft));
    right[k] = static_cast<float>(static_cast<double>(wetRight) + static_cast<double>(dryRight));
  }
}

void HvPhaser::processWet(float* left, float* right, int frames) {
  for (int k = 0; k < frames; ++k) {
    const float inLeft = left[k];
    const float inRight = right[k];
    lastLeft = runChain(chainInput(feedback, lastLeft, inLeft), coefficientLeft, stateLeft, stageCount);
    lastRight = runChain(chainInput(feedback, lastRight, inRight), coefficientRight, stateRight, stageCount);
    left[k] = static_cast<float>(phased(inLeft, depth, lastLeft));
    right[k] = static_cast<float>(phased(inRight, depth, lastRight));
  }
}

void HvPhaser::setParameter(int index, float value) {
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
      depth = heldUnit(value);
      break;
    case 3: {
      const int32_t stages = stagesForValue(value);
      if (stages != stageCount) {
        stageCount = stages;
        reset();
      }
      break;
    }
    case 4:
      widthOffset = static_cast<float>(static_cast<double>(heldUnit(value)) * 0.5);
      break;
    default:
      break;
  }
}

void HvPhaser::setFeedback(float value) {
  feedback = static_cast<float>(static_cast<double>(heldUnit(value)) * kFeedbackScale);
}

void HvPhaser::setRate(float value) {
  double step = 0.0;
  if (rateSyncMode != 1) {
    // Held into 0..1: beyond it the period would reach 0 or turn negative.
    const double v = static_cast<double>(heldUnit(value));
    step = kTwoPi / ((1.0 - v + 0.0001) * static_cast<double>(context->sampleRate) /
                     static_cast<double>(context->tickLengthFloat));
  } else {
    const unsigned int period = noteValueSamples(getSyncList(), context, value, NoteValueDirection::forward);
    if (period != 0) step = kTwoPi / (static_cast<double>(period) / static_cast<double>(context->tickLengthFloat));
  }
  // At most half a cycle per block, so the phase stays in its range (a
  // synced note shorter than two blocks would have asked for more).
  lfoStep = step > static_cast<double>(kPi) ? kPi : static_cast<float>(step);
}

float HvPhaser::wetTarget() const { return heldUnit(wetGain); }

void HvPhaser::setOption(int which, int value) {
  if (which == 0) rateSyncMode = value;
}

void HvPhaser::reset() {
  lastLeft = 0.0f;
  lastRight = 0.0f;
  coefficientLeft.fill(0.0f);
  stateLeft.fill(0.0f);
  coefficientRight.fill(0.0f);
  stateRight.fill(0.0f);
}

void HvPhaser::smoothParameters() {
  const float target = wetTarget();
  if (wetLevel == 0.0f && target == 0.0f && wetStep == 0.0f) return;
  lfoPhase = static_cast<float>(static_cast<double>(lfoPhase) + static_cast<double>(lfoStep));
  if (lfoPhase >= kPi) lfoPhase = static_cast<float>(static_cast<double>(lfoPhase) - static_cast<double>(kTwoPiFloat));
  const double shift = static_cast<double>(widthOffset) * static_cast<double>(kPi);
  float phaseRight = static_cast<float>(static_cast<double>(lfoPhase) + shift);
  if (phaseRight >= kPi) {
    phaseRight = static_cast<float>(static_cast<double>(lfoPhase) - static_cast<double>(kTwoPiFloat) + shift);
  }
  const float left = coefficientAt(lfoPhase, sweepLow, sweepHigh);
  const float right = coefficientAt(phaseRight, sweepLow, sweepHigh);
  for (int32_t i = 0; i < stageCount; ++i) {
    coefficientLeft[static_cast<std::size_t>(i)] = left;
    coefficientRight[static_cast<std::size_t>(i)] = right;
  }
  wetStep = frameGlideStep(target, wetLevel, context->smoothingRate);
}

void HvPhaser::sampleRateChanged(bool) {
  const double half = static_cast<double>(context->sampleRate) * 0.5;
  sweepLow = static_cast<float>(440.0 / half);
  sweepHigh = static_cast<float>(1600.0 / half);
}

int HvPhaser::start() {
  lfoStep = 0.0f;
  lfoPhase = 0.0f;
  reset();
  smoothParameters();
  return 1;
}

bool HvPhaser::getPropertyFlag() { return true; }

void HvPhaser::setMix(float mix) { wetGain = mix; }

void HvPhaser::getParameterDisplay(int index, float value, char* text, std::size_t textSize) {
  switch (index) {
    case 0:
      if (rateSyncMode != 1) {
        writeEffectText(text, textSize, "%3.2f", static_cast<double>(value) * 100.0);
      } else {
        writeEffectText(text, textSize, "%s", noteValueName(getSyncList(), value, NoteValueDirection::forward));
      }
      break;
    case 3:
      writeEffectText(text, textSize, "%d Stages", static_cast<int>(stagesForValue(value)));
      break;
    case 1:
    case 2:
    case 4:
      writePercentDisplay(value, text, textSize);
      break;
    default:
      break;
  }
}

void HvPhaser::getValueNames(int index, std::vector<std::string>& names) {
  if (index == 0) {
    appendNoteValueNames(getSyncList(), NoteValueDirection::forward, names);
  } else if (index == 3) {
    names.reserve(names.size() + kStageNameCount);
    for (int i = 1; i <= kStageNameCount; ++i) names.push_back(std::to_string(i) + " Stage");
  }
}

float HvPhaser::getInfo(int which) {
  if (which == 0) return noteValueCount(getSyncList());
  if (which == 3) return static_cast<float>(kStageNameCount);
  return 0.0f;
}

void HvPhaser::bpmChanged() { setParameter(0, getValue(0)); }
