#include "effects/time/HvFilterDelayTaln.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "effects/base/DenormalGuards.h"
#include "effects/base/DisplayForms.h"
#include "effects/base/Glides.h"
#include "effects/base/HeldValues.h"
#include "effects/base/LineReads.h"
#include "effects/base/LineSizing.h"
#include "effects/base/MemoryRegions.h"
#include "effects/base/NoteValueParameters.h"
#include "foundation/HvSystemInfo.h"

namespace {

const char* const kParameterNames[HvFilterDelayTaln::kParameterCount] = {"Size", "Feedback", "Tone", "Resonance"};
const float kDefaults[HvFilterDelayTaln::kParameterCount] = {0.4799f, 0.6898f, 0.37f, 0.8398f};

// Without a note-value table the delay is four beats over one of these.
constexpr std::array<float, 16> kSizeMultipliers = {0.25f, 0.3f, 0.5f, 1.0f,  2.0f,  3.0f,  4.0f,  6.0f,
                                                    8.0f,  12.0f, 16.0f, 24.0f, 32.0f, 48.0f, 64.0f, 128.0f};
constexpr double kFeedbackScale = 0.9;
// The filter's two states stay bounded while f² + 2fq < 4. Every cell of the
// grid keeps it below 3.52; 3.9 leaves a margin.
constexpr double kStableBound = 3.9;

/** `f`, held so that the filter is stable with damping `q`: at most −q + √(q² + 3.9). */
float stableFrequency(float f, float q) {
  const double damping = std::max(static_cast<double>(q), 0.0);
  const double highest = std::sqrt(damping * damping + kStableBound) - damping;
  return static_cast<float>(std::min(static_cast<double>(f), highest));
}

int32_t lineSamplesFor(float rateRatio) {
  return static_cast<int32_t>(heldBetween(static_cast<double>(rateRatio) * HvFilterDelayTaln::kLineSamplesAt44100, 0.0,
                                          2147483646.0));
}

}  // namespace

HvFilterDelayTaln::HvFilterDelayTaln(int id, HvSystemInfo* context, const NoteValueSplit* table)
    : HvEffect(id, kParameterCount, context, table), controlCounter(context->tickLength) {
  lineLeft.init(0, true, true, memoryRegions);
  lineRight.init(0, true, true, memoryRegions);
  setName("filterdelay");
  writeIndex = 0;
  lineLength = static_cast<int32_t>(kLineSamplesAt44100);
  lineLengthDouble = kLineSamplesAt44100;
  // One sample more than the line at this rate (at least at 44.1 kHz), so
  // the rate set-up below has nothing to allocate once the state words are listed.
  const int32_t capacity = std::max(lineLength, lineSamplesFor(context->rateRatio)) + 1;
  lineLeft.allocate(capacity);
  lineRight.allocate(capacity);
  enterStateWords();
  sampleRateChanged(false);
  // The defaults go into the current values; the stored values keep 0.5.
  for (int i = 0; i < kParameterCount; ++i) {
    setParameterName(i, kParameterNames[i]);
    setParameter(i, kDefaults[i]);
  }
}

std::array<float*, 8> HvFilterDelayTaln::stateWords() {
  return {&lineOutLeft, &lineOutRight, &filterLeft.high, &filterRight.high,
          &filterLeft.band, &filterLeft.low, &filterRight.band, &filterRight.low};
}

void HvFilterDelayTaln::enterStateWords() {
  try {
    for (float* word : stateWords()) enterRegion(memoryRegions, word, sizeof(float));
  } catch (...) {
    // No entry may outlive an effect that was never built.
    leaveStateWords();
    throw;
  }
}

void HvFilterDelayTaln::leaveStateWords() {
  for (const float* word : stateWords()) leaveRegion(memoryRegions, word);
}

HvFilterDelayTaln::~HvFilterDelayTaln() {
  leaveStateWords();
  lineRight.release();
  lineLeft.release();
}

float HvFilterDelayTaln::delayTargetFor(float value) const {
  if (syncLists != nullptr) {
    return static_cast<float>(noteValueSamples(getSyncList(), context, value, NoteValueDirection::forward));
  }
  const int32_t index = heldIndex(static_cast<double>(value) * 15.0 + 0.5, static_cast<int32_t>(kSizeMultipliers.size()));
  return static_cast<float>(static_cast<double>(context->samplesPerBeat) * 4.0 /
                            static_cast<double>(kSizeMultipliers[static_cast<std::size_t>(index)]));
}

void HvFilterDelayTaln::controlStep() {
  // The delay follows the tempo within a control step, the damping the grid.
  delayTarget = delayTargetFor(sizeValue);
  delayStep = frameGlideStep(delayTarget, delay, context->smoothingRate, kSymmetricSnapWindow);
  grid.controlStep();
  filterFrequency = stableFrequency(grid.svfFrequency, grid.svfDamping);
}

void HvFilterDelayTaln::FilterState::step(float in, double f, double q) {
  band = static_cast<float>(f * static_cast<double>(high) + static_cast<double>(band) + kNewerDenormalGuard);
  lowOut = static_cast<float>(static_cast<double>(band) * f + static_cast<double>(low));
  low = static_cast<float>(static_cast<double>(lowOut) + kNewerDenormalGuard);
  high = static_cast<float>(static_cast<double>(in) - (static_cast<double>(band) * q + static_cast<double>(low)));
}

void HvFilterDelayTaln::process(float* left, float* right, int frames) {
  const int32_t length = lineLength;
  if (frames < 1 || length < 2 || std::min(lineLeft.capacity, lineRight.capacity) < length) return;
  float* const lineL = lineLeft.data;
  float* const lineR = lineRight.data;
  const double gain = static_cast<double>(feedback);
  // The longest delay the line holds: a delay past it (16 beats below 66 BPM) reads its oldest sample.
  const double longest = static_cast<double>(length - 2);
  for (int k = 0; k < frames; ++k) {
    if (controlCounter.countFrame(context->tickLength)) controlStep();
    inputLeft = left[k];
    inputRight = right[k];
    glideTowards(delay, delayStep, delayTarget);
    const float enteringLeft = static_cast<float>(gain * static_cast<double>(lineOutLeft) + static_cast<double>(inputLeft));
    const float enteringRight =
        static_cast<float>(gain * static_cast<double>(lineOutRight) + static_cast<double>(inputRight));
    double position = static_cast<double>(writeIndex) - heldDelay(static_cast<double>(delay), longest);
    // One lap back for a position below −1; between −1 and 0 it reads sample 0.
    if (position < -1.0) position += lineLengthDouble;
    const ReadPoint point = circularReadPoint(position, length);
    lineL[writeIndex] = enteringLeft;
    lineOutLeft = interpolatedAt(lineL, point);
    lineR[writeIndex] = enteringRight;
    lineOutRight = interpolatedAt(lineR, point);
    advanceWrapped(writeIndex, length);
    const double f = static_cast<double>(filterFrequency);
    const double q = static_cast<double>(grid.svfDamping);
    filterLeft.step(lineOutLeft, f, q);
    filterRight.step(lineOutRight, f, q);
    filteredLeft = toneMixerLeft.evaluate();
    left[k] = outputMixerLeft.evaluate();
    filteredRight = toneMixerRight.evaluate();
    right[k] = outputMixerRight.evaluate();
  }
}

void HvFilterDelayTaln::setParameter(int index, float value) {
  if (!isParameter(index)) return;
  HvEffect::setParameter(index, value);
  switch (index) {
    case 0:
      sizeValue = value;
      delayTarget = delayTargetFor(value);
      break;
    case 1:
      feedback = static_cast<float>(static_cast<double>(heldUnit(value)) * kFeedbackScale);
      break;
    case 2:
      grid.setTone(value);
      toneMixerLeft.setMix(grid.toneAmount);
      toneMixerRight.setMix(grid.toneAmount);
      break;
    default:
      grid.setResonance(value);
      break;
  }
  // f follows Tone and Resonance at once while q waits for the next control
  // step: a large f with the old q (Tone and Resonance from 0 to 1 at once)
  // would drive the filter to a NaN that never clears. Until q follows, f is
  // held where the filter stays stable with it.
  if (index >= 2) filterFrequency = stableFrequency(grid.svfFrequency, grid.svfDamping);
}

void HvFilterDelayTaln::reset() {}

void HvFilterDelayTaln::sampleRateChanged(bool) {
  const double needed = static_cast<double>(context->rateRatio) * kLineSamplesAt44100;
  if (needed > static_cast<double>(std::min(lineLeft.capacity, lineRight.capacity))) {
    const auto samples = static_cast<int>(heldBetween(needed + 1.0, 0.0, 2147483647.0));
    growLine(lineLeft, samples);
    growLine(lineRight, samples);
  }
  lineLength = lineSamplesFor(context->rateRatio);
  lineLengthDouble = static_cast<double>(lineLength);
  writeIndex = wrappedInto(writeIndex, lineLength);
  grid.setRateFactor(context->sampleRate);
  // The tone column follows the new rate too, not only the next Tone.
  setParameter(2, getValue(2));
}

bool HvFilterDelayTaln::getPropertyFlag() { return false; }

void HvFilterDelayTaln::setMix(float mix) {
  outputMixerLeft.setMix(mix);
  outputMixerRight.setMix(mix);
}

void HvFilterDelayTaln::getParameterDisplay(int index, float value, char* text, std::size_t textSize) {
  if (index == 0) {
    if (const NoteValueList* list = getSyncList()) {
      writeNoteValueDisplay(list, value, NoteValueDirection::forward, text, textSize);
    }
  } else if (index >= 1 && index <= 4) {
    writePercentDisplay(value, text, textSize);
  }
}

void HvFilterDelayTaln::getValueNames(int index, std::vector<std::string>& names) {
  if (index == 0) appendNoteValueNames(getSyncList(), NoteValueDirection::forward, names);
}

float HvFilterDelayTaln::getInfo(int which) { return which == 0 ? noteValueCount(getSyncList()) : 0.0f; }
