#include "effects/springreverb/HvSpringTime.h"

#include <algorithm>
#include <cmath>

#include "effects/base/DenormalGuards.h"
#include "effects/base/DisplayForms.h"
#include "effects/base/HeldValues.h"
#include "foundation/HvSystemInfo.h"

namespace {

const char* const kParameterNames[HvSpringTime::kParameterCount] = {"decay", "Len", "LoCut", "HiCut"};
const float kDefaults[HvSpringTime::kParameterCount] = {0.8499f, 0.0f, 0.8999f, 0.9099f};
constexpr int kMixIndex = 4;
constexpr float kInitialMix = 0.2599f;
constexpr double kLineSeconds = 44100.0;  // samples at 44.1 kHz: one second
constexpr double kLadderStep = 0.7236070036888123;
constexpr double kPlainDelayFactor = 0.6236069798469543;
constexpr double kHalfPi = 1.570796;
constexpr double kDispersionCorner = 2150.0;
// The dispersion runs this many groups of four frames at a time, one stage
// apart (a chain is a row of dependent steps: more chains in flight keep the
// processor busy); the plain delay must then be at least 4 × this long.
constexpr int kWaves = 3;

inline double d(float x) { return static_cast<double>(x); }
inline float f(double x) { return static_cast<float>(x); }

inline int32_t advanced(int32_t position, int32_t length) { return position + 1 >= length ? 0 : position + 1; }

// A delay held to what its line holds: a read one sample further back
// (the interpolation's second point) still lies inside it.
inline float heldDelay(float delay, int32_t length) {
  return std::max(0.0f, std::min(delay, static_cast<float>(length - 1)));
}

// One lattice all-pass section on input u: w = za − u g into the next stage,
// u + g w into the line, the line read `delay` behind the write by linear
// interpolation (below 1 it reads the sample just written).
inline float sectionStep(SpringSection& section, float u, float g, float delay) {
  const float w = f(d(section.za) - d(u) * d(g));
  section.w = w;
  float* line = section.line.buffer.data;
  const int32_t length = section.line.length;
  const int32_t position = section.line.position;
  line[position] = f(d(w) * d(g) + d(u));
  const auto whole = static_cast<int32_t>(delay);
  const float fraction = delay - static_cast<float>(whole);
  int32_t p = position - whole;
  if (p < 0) p += length;
  int32_t q = p - 1;
  if (q < 0) q += length;
  const float a = line[p];
  const float b = line[q];
  const float value = f((d(a) - d(b)) * d(1.0f - fraction) + d(b));
  section.delayedOutput = value;
  section.line.position = advanced(position, length);
  section.za = section.zb;
  section.zb = value;
  return w;
}

// The plain delay's read `delay` behind `position`: truncated toward zero,
// plus the length where negative.
inline float plainRead(const SpringLine& line, int32_t position, float delay) {
  auto index = static_cast<int32_t>(d(static_cast<float>(position)) - d(delay));
  if (index < 0) index += line.length;
  return line.buffer.data[index];
}

using DispersionStates =
    std::array<std::array<float, HvSpringTime::kDispersionStages>, HvSpringTime::kDispersionSlots>;

// One dispersion stage on x: the stage's state takes old × c + x, x takes
// old − new × c; a float between stages, a double after the last.
inline void dispersionStage(float* row, int j, double c, double& x, bool last) {
  const float old = row[j];
  const float next = f(d(old) * c + x);
  row[j] = next;
  const double out = d(old) - d(next) * c;
  x = last ? out : d(f(out));
}

// The 128-stage dispersion of 4 × `Waves` consecutive frames. Frame 4w + k
// runs in slot (slot + k) mod 4; four frames in a row use four different
// slots, so their chains are independent, and the frames four apart share
// a slot, so wave w runs one stage behind wave w − 1 and finds each state
// as that wave left it. Every chain gives what it gives alone, frame by
// frame. x holds each frame's input and gets its output.
template <int Waves>
void disperse(DispersionStates& states, int32_t slot, float coefficient, double (&x)[4 * Waves]) {
  constexpr int kStages = HvSpringTime::kDispersionStages;
  float* rows[4];
  for (int k = 0; k < 4; ++k) rows[k] = states[static_cast<std::size_t>((slot + k) & 3)].data();
  const double c = coefficient;
  auto step = [&](int at, bool edge) {
#pragma GCC unroll 4
    for (int w = 0; w < Waves; ++w) {
      const int j = at - w;
      if (edge && (j < 0 || j >= kStages)) continue;
#pragma GCC unroll 4
      for (int k = 0; k < 4; ++k) dispersionStage(rows[k], j, c, x[4 * w + k], edge && j == kStages - 1);
    }
  };
  for (int at = 0; at < Waves - 1; ++at) step(at, true);
  // Every wave inside the chain, none at its last stage.
  for (int at = Waves - 1; at < kStages - 1; ++at) step(at, false);
  for (int at = kStages - 1; at < kStages + Waves - 1; ++at) step(at, true);
}

// One frame's dispersion alone.
inline double disperseOne(DispersionStates& states, int32_t slot, float coefficient, double x) {
  float* row = states[static_cast<std::size_t>(slot)].data();
  const double c = coefficient;
  for (int j = 0; j < HvSpringTime::kDispersionStages; ++j) {
    dispersionStage(row, j, c, x, j == HvSpringTime::kDispersionStages - 1);
  }
  return x;
}

}  // namespace

struct HvSpringTime::HeldDelays {
  float section[3];
  float plain;
};

HvSpringTime::HvSpringTime(int id, HvSystemInfo* context, const NoteValueSplit* table)
    : HvEffect(id, kParameterCount, context, table), tables(sharedPrimeTables()) {
  setName("springtime");
  mix = kInitialMix;
  const int samples = static_cast<int>(d(context->rateRatio) * kLineSeconds);
  for (SpringLine* line : {&sections[0].line, &sections[1].line, &sections[2].line, &plainLine}) {
    line->position = 0;
    line->length = static_cast<int32_t>(kLineSeconds);
    line->buffer.init(samples, true, true, memoryRegions);
  }
  HvSpringTime::sampleRateChanged(false);
  for (int i = 0; i < kParameterCount; ++i) {
    setParameterName(i, kParameterNames[i]);
    setStoredValueAndApply(i, kDefaults[i]);
  }
}

void HvSpringTime::updateLoopGain() {
  decayExponent = inverseDecayTime * decayExponentScale;
  loopGain = f(std::pow(d(2.718f), d(decayExponent)));
}

float HvSpringTime::coefficientAt(float hz) const {
  const float w = f(d(angularStep) * d(hz));
  const float b = f(2.0 - std::cos(d(w)));
  const float root = f(std::sqrt(d(f(d(f(d(b) * d(b))) - 1.0))));
  const float a = heldUnit(f(d(b) - d(root)));
  return f(1.0 - d(a));
}

void HvSpringTime::setParameter(int index, float value) {
  if (index == kMixIndex) {
    setMix(value);
    return;
  }
  if (!isParameter(index)) return;
  HvEffect::setParameter(index, value);
  switch (index) {
    case 0: {
      decay = value;
      // Held into 0..1 where it sets the loop gain, which then stays in the range those values give.
      const float v = heldUnit(value);
      decayDb = f(19.5 * d(v) - 10.0);
      decayTime = f(std::pow(10.0, d(f(d(decayDb) / 20.0))));
      inverseDecayTime = f(1.0 / d(decayTime));
      updateLoopGain();
      break;
    }
    case 1: {
      length = value;
      // Held at 0 from below: a shorter loop would keep a loop gain above what
      // the mapping gives. Longer lengths are held inside the tables by the lookups.
      const float v = std::max(nanAsZero(value), 0.0f);
      lengthDb = f(8.0 * d(v) - 32.0);
      lengthFactor = f(std::pow(10.0, d(f(d(lengthDb) / 20.0))));
      lengthSamples = f(d(context->sampleRate) * d(lengthFactor));
      baseDelay = largestPrimeAtMost(lengthSamples, tables);
      loopTime = f(d(sampleTime) * d(baseDelay));
      decayExponentScale = f(d(loopTime) * -6.91);
      updateLoopGain();
      const float r1 = f(d(baseDelay) * kLadderStep);
      const float r2 = f(d(r1) * kLadderStep);
      const float r3 = f(d(r2) * kLadderStep);
      delay2 = largestPrimeAtMost(r3, tables);
      delay1 = largestPrimeAtMost(r2, tables);
      delay3 = f(d(baseDelay) * kPlainDelayFactor);
      break;
    }
    case 2:
      lowCut = value;
      lowCutNote = f(52.0 * d(nanAsZero(value)) + 2.0);
      lowCutHz = context->noteToFrequency(lowCutNote);
      lowCutCoefficient = coefficientAt(lowCutHz);
      break;
    case 3:
      highCut = value;
      highCutNote = f(15.0 * d(nanAsZero(value)) + 100.0);
      highCutHz = context->noteToFrequency(highCutNote);
      highCutCoefficient = coefficientAt(highCutHz);
      break;
    default:
      break;
  }
}

void HvSpringTime::reset() {}

void HvSpringTime::smoothParameters() {}

void HvSpringTime::sampleRateChanged(bool) {
  const float rate = context->sampleRate;
  sampleTime = f(1.0 / d(rate));
  allpassGain = 0.61803f;
  const auto samples = static_cast<int32_t>(d(context->rateRatio) * kLineSeconds);
  for (SpringLine* line : {&sections[0].line, &sections[1].line, &sections[2].line, &plainLine}) {
    if (samples > line->buffer.capacity) {
      // Grown before the old block goes, so a failure leaves a working line;
      // the new block starts silent, as a fresh one would.
      line->buffer.resizeFloatBuffer(samples);
      line->buffer.clear();
    } else {
      line->buffer.size = samples;
    }
    line->length = samples;
    if (line->position >= line->length) line->position = 0;
  }
  const float half = f(d(rate) * 0.5);
  const float corner = f(std::min(d(half), kDispersionCorner));
  const float p = f(3.1415929794311523 / d(rate));
  const float x = f(d(p) * d(corner));
  const float x2 = f(d(x) * d(x));
  const float x3 = f(d(x) * d(x2));
  const float x5 = f(d(x3) * d(x2));
  const float s3 = f(d(x3) * 0.33333298563957214);
  const float s5 = f(d(x5) * 0.1333329975605011 + d(s3));
  const float t = f(d(x) + d(s5));
  const float a = f(d(f(1.0 - d(t))) / d(f(d(t) + 1.0)));
  dispersionCoefficient = -a;
  angularStep = f(6.283185958862305 / d(rate));
  // The delays, the loop gain and the cut coefficients follow the new rate
  // at once: lengths set for a higher rate would reach past the shorter lines.
  reapplyValues();
}

bool HvSpringTime::getPropertyFlag() { return true; }

void HvSpringTime::setMix(float value) {
  mix = value;
  const float m = heldUnit(value);
  dryLevel = f(std::sin(d(f(d(1.0f - m) * kHalfPi))));
  wetLevel = f(std::sin(d(f(d(m) * kHalfPi))));
}

void HvSpringTime::getParameterDisplay(int, float, char* text, std::size_t textSize) {
  writePlaceholderDisplay(text, textSize);
}

HvSpringTime::HeldDelays HvSpringTime::heldDelays() const {
  return {{heldDelay(baseDelay, sections[0].line.length), heldDelay(delay1, sections[1].line.length),
           heldDelay(delay2, sections[2].line.length)},
          heldDelay(delay3, plainLine.length)};
}

// The three sections on this frame's input and the loop's feedback (the
// second high-cut stage of the frame before), the third's output written
// into the plain delay at its position (not yet moved on).
float HvSpringTime::sectionsAndPlainWrite(float in, const HeldDelays& held) {
  const float g = allpassGain;
  const float w0 = sectionStep(sections[0], highCutState2, g, held.section[0]);
  const float u1 = f(d(w0) * d(loopGain) + d(in));
  const float w1 = sectionStep(sections[1], u1, g, held.section[1]);
  const float w2 = sectionStep(sections[2], w1, g, held.section[2]);
  plainLine.buffer.data[plainLine.position] = w2;
  return w2;
}

// The low cut's high-pass part, then both high-cut stages; the mixed output.
float HvSpringTime::filtersAndOutput(double dispersed, float in) {
  const float q = f(d(lowCutState) + kNewerDenormalGuard);
  lowCutState = f(d(f(dispersed - d(q))) * d(lowCutCoefficient) + d(q));
  const float h = f(dispersed - d(lowCutState));
  const float q1 = f(d(highCutState1) + kNewerDenormalGuard);
  highCutState1 = f(d(f(d(h) - d(q1))) * d(highCutCoefficient) + d(q1));
  const float q2 = f(d(highCutState2) + kNewerDenormalGuard);
  highCutState2 = f(d(f(d(highCutState1) - d(q2))) * d(highCutCoefficient) + d(q2));
  lastOutput = f(d(f(d(wetLevel) * d(highCutState1))) + d(f(d(dryLevel) * d(in))));
  return lastOutput;
}

float HvSpringTime::frameThroughLoop(float in, const HeldDelays& held) {
  sectionsAndPlainWrite(in, held);
  plainOutput = plainRead(plainLine, plainLine.position, held.plain);
  plainLine.position = advanced(plainLine.position, plainLine.length);
  const double x = disperseOne(dispersionStates, dispersionSlot, dispersionCoefficient,
                               d(plainOutput) + kNewerDenormalGuard);
  dispersionSlot = (dispersionSlot + 1) & 3;
  return filtersAndOutput(x, in);
}

// 4 × Waves frames with the plain delay at least that long: its reads of
// those frames come before their writes, so the dispersion chains run side
// by side; the sections and filters then go frame by frame. The same values
// as that many calls of frameThroughLoop.
template <int Waves>
void HvSpringTime::runFrameGroup(float* left, float* right, const HeldDelays& held) {
  constexpr int kFrames = 4 * Waves;
  double x[kFrames];
  int32_t position = plainLine.position;
  for (double& value : x) {
    plainOutput = plainRead(plainLine, position, held.plain);
    value = d(plainOutput) + kNewerDenormalGuard;
    position = advanced(position, plainLine.length);
  }
  disperse<Waves>(dispersionStates, dispersionSlot, dispersionCoefficient, x);
  for (int k = 0; k < kFrames; ++k) {
    const float in = left[k];
    sectionsAndPlainWrite(in, held);
    plainLine.position = advanced(plainLine.position, plainLine.length);
    left[k] = filtersAndOutput(x[k], in);
    right[k] = 0.0f;
  }
}

void HvSpringTime::process(float* left, float* right, int frames) {
  if (frames < 1) return;
  const HeldDelays held = heldDelays();
  int n = 0;
  if (held.plain >= static_cast<float>(4 * kWaves)) {
    for (; n + 4 * kWaves <= frames; n += 4 * kWaves) runFrameGroup<kWaves>(left + n, right + n, held);
  }
  if (held.plain >= 4.0f) {
    for (; n + 4 <= frames; n += 4) runFrameGroup<1>(left + n, right + n, held);
  }
  for (; n < frames; ++n) {
    left[n] = frameThroughLoop(left[n], held);
    right[n] = 0.0f;
  }
}
