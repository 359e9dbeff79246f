#include "effects/time/HvChorusTaln2.h"

#include <algorithm>
#include <cmath>

#include "effects/base/DenormalGuards.h"
#include "effects/base/DisplayForms.h"
#include "effects/base/Glides.h"
#include "effects/base/HeldValues.h"
#include "effects/base/LineReads.h"
#include "effects/time/ChorusLineRead.h"
#include "effects/time/TableLfo.h"
#include "foundation/HvSystemInfo.h"
#include "foundation/WaveformTables.h"

namespace {

constexpr int32_t kConstructedLength = 2200;
constexpr double kFeedbackScale = static_cast<double>(0.8f);
constexpr double kWetScale = static_cast<double>(0.99f);
constexpr double kRampMilliseconds = 36.0;
constexpr double kIntegratorGain = 0.03;
constexpr double kWidthDelaySamples = 16.0;
// Each glide has its own window: the wet and right-line glides ±1e-10, the others ±1e-8.
constexpr SnapWindow kFineSnap{-static_cast<double>(1e-10f), static_cast<double>(1e-10f)};
constexpr SnapWindow kCoarseSnap{-static_cast<double>(1e-8f), static_cast<double>(1e-8f)};

// Quarter notes per LFO cycle, slowest first, as the design writes them (2.666664, not 8/3).
constexpr std::array<float, HvChorusTaln2::kNoteLengthCount> kNoteLengths{
    16.0f,     12.0f,  8.0f,     6.0f,      4.0f,    3.0f,      2.666664f, 2.0f,     1.5f,
    1.333333f, 1.0f,   0.75f,    0.666667f, 0.5f,    0.375f,    0.333333f, 0.25f,    0.1875f,
    0.166667f, 0.125f, 0.09375f, 0.083333f, 0.0625f, 0.046875f, 0.041667f, 0.03125f, 0.020833f};

const char* const kParameterNames[HvChorusTaln2::kParameterCount] = {"rate", "depth", "feed", "width"};
const float kDefaults[HvChorusTaln2::kParameterCount] = {0.2899f, 0.0499f, 0.0f, 0.07f};

double d(float x) { return static_cast<double>(x); }

// The integrator loop's high-pass of one channel's scaled input.
inline void highPass(float input, float wet, float& high, float& low1, float& low2) {
  high = static_cast<float>((d(input) * d(wet) + kNewerDenormalGuard) - d(low1) - d(low2));
  low1 = static_cast<float>(d(low1) + d(high) * kIntegratorGain);
  low2 = static_cast<float>(d(low2) + d(low1) * kIntegratorGain);
}

}  // namespace

HvChorusTaln2::HvChorusTaln2(int id, HvSystemInfo* context, const NoteValueSplit* table)
    : HvEffect(id, kParameterCount, context, table),
      noteLengths(kNoteLengths),
      controlCounter(context->tickLength),
      dryLeft(&inputLeft),
      dryRight(&inputRight),
      wetLeft(&sumLeft),
      wetRight(&sumRight),
      lfoInputs{&lfoValue, &negLfoValue, &negLfoValue} {
  setName("hv_ct2");
  prepareWaveTables();
  lineLength = kConstructedLength;
  lineLengthFloat = static_cast<float>(kConstructedLength);
  const int size = static_cast<int>(d(context->rateRatio) * kConstructedLength);
  for (CascadeDelayLine* line : {&line1, &line2, &line3, &line4}) line->buffer.init(size, true, true, memoryRegions);
  writeIndex = 0;
  sampleRateChanged(false);
  for (int i = 0; i < kParameterCount; ++i) {
    setParameterName(i, kParameterNames[i]);
    setStoredValue(i, kDefaults[i]);
    setParameter(i, kDefaults[i]);
  }
  wetTarget = 0.0f;
  addBpmListener(context->tempoListeners, this);
}

HvChorusTaln2::~HvChorusTaln2() {
  removeBpmListener(context->tempoListeners, this);
  for (CascadeDelayLine* line : {&line4, &line3, &line2, &line1}) line->buffer.release();
}

const CascadeDelayLine& HvChorusTaln2::getLine(int n) const {
  switch (n) {
    case 1:
      return line1;
    case 2:
      return line2;
    case 3:
      return line3;
    default:
      return line4;
  }
}

void HvChorusTaln2::controlStep() {
  const double rate = d(context->smoothingRate);
  const float steps = static_cast<float>(d(context->ticksPerMs) * kRampMilliseconds);
  wetStep = static_cast<float>(glideStepWithin(wetTarget, wet, rate, kFineSnap));
  // D and every line target are held to the line, so the ramps stay finite.
  const double longest = static_cast<double>(std::max(lineLength - 2, 0));
  depthRamp.follow(static_cast<float>(heldBetween(d(baseDelayTarget), 0.0, d(lineLengthFloat))), steps);
  const double base = d(depthRamp.current);
  advanceCycle(lfoPhase, d(context->tickTime) * d(lfoRate));
  lfoValue = tableLfoAt(sineWaveTable(), sineSlopeTable(), lfoPhase);

  const float targetLeftA = static_cast<float>(heldDelay((d(lfoValue) + 2.0) * base, longest));
  delayStepLeftA = static_cast<float>(glideStepWithin(targetLeftA, delayLeftA, rate, kCoarseSnap));
  feedbackStep = static_cast<float>(glideStepWithin(feedbackTarget, feedback, rate, kCoarseSnap));
  const float targetLeftB = static_cast<float>(heldDelay(base + d(targetLeftA), longest));
  delayStepLeftB = static_cast<float>(glideStepWithin(targetLeftB, delayLeftB, rate, kCoarseSnap));

  // The width may reach the third input (0..2); beyond it nothing is picked.
  if (widthRamp.follow(static_cast<float>(heldBetween(d(widthValue), 0.0, 2.0)), steps)) {
    widthDelay = static_cast<float>(d(widthRamp.current) * kWidthDelaySamples);
  }
  negLfoValue = -lfoValue;
  const double w = d(widthRamp.current);
  const double a = d(*lfoInputs[static_cast<std::size_t>(heldIndex(w + 1e-7, 3))]);
  const double b = d(*lfoInputs[static_cast<std::size_t>(heldIndex(w + 0.999999, 3))]);
  rightLfoValue = static_cast<float>(a + (b - a) * (w - std::trunc(w)));

  const double rightShape = (d(rightLfoValue) + 2.0) * base;
  const float targetRightA = static_cast<float>(heldDelay(rightShape + d(widthDelay), longest));
  const float targetRightB = static_cast<float>(heldDelay(base + rightShape, longest));
  delayStepRightA = static_cast<float>(glideStepWithin(targetRightA, delayRightA, rate, kFineSnap));
  delayStepRightB = static_cast<float>(glideStepWithin(targetRightB, delayRightB, rate, kFineSnap));
}

void HvChorusTaln2::switchOn() {
  lfoPhase = 0.0f;
  for (CascadeDelayLine* line : {&line1, &line2, &line3, &line4}) line->output = 0.0f;
  highLeft = low1Left = low2Left = 0.0f;
  highRight = low1Right = low2Right = 0.0f;
  controlCounter.counter = context->tickLength;
}

// Inline, as the cascade below: a call per frame would cost as much as the reads.
[[gnu::always_inline]] inline float HvChorusTaln2::readLine(const CascadeDelayLine& line, float delay) const {
  return readBehind(line.buffer.data, writeIndex, lineLength, static_cast<double>(delay));
}

[[gnu::always_inline]] inline float HvChorusTaln2::cascade(float high, CascadeDelayLine& first, float delayFirst,
                                                           CascadeDelayLine& second, float delaySecond) {
  first.buffer.data[writeIndex] = static_cast<float>(d(feedback) * d(first.output) + d(high) + kNewerDenormalGuard);
  first.output = readLine(first, delayFirst);
  second.buffer.data[writeIndex] =
      static_cast<float>(d(second.output) * d(feedback) + d(first.output) + kNewerDenormalGuard);
  second.output = readLine(second, delaySecond);
  return static_cast<float>(d(second.output) + d(first.output));
}

void HvChorusTaln2::process(float* left, float* right, int frames) {
  if (frames < 1) return;
  if (wet == 0.0f && wetTarget == 0.0f) return;
  // Without lines (their allocation failed) the input passes unchanged.
  if (lineLength < 3) return;
  if (wet == 0.0f) switchOn();
  const int32_t stepCount = context->tickLength;
  for (int k = 0; k < frames; ++k) {
    if (controlCounter.countFrame(stepCount)) controlStep();
    glideTowards(wet, wetStep, wetTarget);
    inputLeft = left[k];
    inputRight = right[k];
    delayLeftA = static_cast<float>(d(delayLeftA) + d(delayStepLeftA));
    glideTowards(feedback, feedbackStep, feedbackTarget);

    highPass(inputLeft, wet, highLeft, low1Left, low2Left);
    delayLeftB = static_cast<float>(d(delayLeftB) + d(delayStepLeftB));
    sumLeft = cascade(highLeft, line1, delayLeftA, line2, delayLeftB);
    left[k] = static_cast<float>(d(*dryLeft) + (d(*wetLeft) - d(*dryLeft)) * d(wet));

    delayRightA = static_cast<float>(d(delayRightA) + d(delayStepRightA));
    highPass(inputRight, wet, highRight, low1Right, low2Right);
    delayRightB = static_cast<float>(d(delayRightB) + d(delayStepRightB));
    sumRight = cascade(highRight, line3, delayRightA, line4, delayRightB);
    right[k] = static_cast<float>(d(*dryRight) + (d(*wetRight) - d(*dryRight)) * d(wet));

    advanceWrapped(writeIndex, lineLength);
  }
}

void HvChorusTaln2::setParameter(int index, float value) {
  if (!isParameter(index)) return;
  HvEffect::setParameter(index, value);
  const double v = d(nanAsZero(value));
  switch (index) {
    case 0: {
      const double length = d(noteLengths[static_cast<std::size_t>(heldIndex(v * 26.0 + 0.5, kNoteLengthCount))]);
      lfoRate = static_cast<float>(d(context->sampleRate) / (d(context->samplesPerBeat) * length));
      break;
    }
    case 1:
      baseDelayTarget = static_cast<float>(512.0 * v * v * d(rateFactorLocal) + 32.0);
      break;
    case 2:
      feedbackTarget = static_cast<float>(d(heldUnit(value)) * kFeedbackScale);
      break;
    case 3:
      widthValue = static_cast<float>(v);
      break;
    default:
      break;
  }
}

void HvChorusTaln2::reset() {}

void HvChorusTaln2::sampleRateChanged(bool tempoChange) {
  rateFactorLocal = static_cast<float>(d(context->sampleRate) * 2.2675737e-05);
  const int n = static_cast<int>(d(context->rateRatio) * kConstructedLength);
  // Only a real rate change may allocate; the tempo path keeps the lines.
  if (!tempoChange) {
    for (CascadeDelayLine* line : {&line1, &line2, &line3, &line4}) line->buffer.resizeFloatBuffer(n);
  }
  int held = n;
  for (const CascadeDelayLine* line : {&line1, &line2, &line3, &line4}) {
    held = std::min(held, line->buffer.data != nullptr ? line->buffer.size : 0);
  }
  lineLength = held;
  lineLengthFloat = static_cast<float>(held);
  writeIndex = wrappedInto(writeIndex, lineLength);
}

bool HvChorusTaln2::getPropertyFlag() { return false; }

void HvChorusTaln2::setMix(float mix) { wetTarget = static_cast<float>(d(heldUnit(mix)) * kWetScale); }

void HvChorusTaln2::getParameterDisplay(int, float, char* text, std::size_t textSize) {
  writePlaceholderDisplay(text, textSize);
}

void HvChorusTaln2::bpmChanged() {
  sampleRateChanged(true);
  setParameter(0, getValue(0));
}
