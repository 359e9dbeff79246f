#include "effects/time/HvChorus.h"

#include <algorithm>
#include <cmath>

#include "effects/base/DenormalGuards.h"
#include "effects/base/EffectValueFormat.h"
#include "effects/base/Glides.h"
#include "effects/base/HeldValues.h"
#include "effects/base/LineReads.h"
#include "effects/base/MemoryRegions.h"
#include "effects/time/RateMultipliers.h"
#include "foundation/HvSystemInfo.h"

namespace {

constexpr double kTwoPi = 6.283185307179586;
constexpr float kPhaseWrap = 6.2831855f;
constexpr int32_t kLineMask = HvChorus::kLineLength - 1;
// A read lies d samples past the write position (a delay of 511 − d), held
// to 510 so that its interpolation never runs from the sample just written
// on to the oldest.
constexpr double kLongestRead = static_cast<double>(HvChorus::kLineLength - 2);
// Start levels this close to the wet gain count as arrived.
constexpr float kLevelSnap = 1e-10f;

const char* const kParameterNames[HvChorus::kParameterCount] = {"Rate", "Depth", "Lfo Type", "Width"};

inline float wrappedPhase(double phase) {
  const float p = static_cast<float>(phase);
  return p > kPhaseWrap ? static_cast<float>(static_cast<double>(p) - static_cast<double>(kPhaseWrap)) : p;
}

// The interpolated read d samples past the write position (delay 511 − d).
inline float readLine(const std::array<float, HvChorus::kLineLength>& line, int32_t writeIndex, float d) {
  const double held = heldDelay(static_cast<double>(d), kLongestRead);
  const int32_t whole = static_cast<int32_t>(held);  // held ≥ 0: the conversion truncates
  const int32_t i = writeIndex + whole;
  const double fraction = held - static_cast<double>(whole);
  return static_cast<float>(static_cast<double>(line[static_cast<std::size_t>(i & kLineMask)]) * (1.0 - fraction) +
                            static_cast<double>(line[static_cast<std::size_t>((i + 1) & kLineMask)]) * fraction);
}

}  // namespace

HvChorus::HvChorus(int id, HvSystemInfo* context)
    : HvEffect(id, kParameterCount, context, nullptr), lfoShape(chorusShapeFunction(ChorusLfoShape::sine)) {
  setName("Chorus");
  for (int i = 0; i < kParameterCount; ++i) setParameterName(i, kParameterNames[i]);
  sampleRateChanged(false);
  enterRegion(memoryRegions, lineLeft.data(), sizeof lineLeft);
  enterRegion(memoryRegions, lineRight.data(), sizeof lineRight);
}

HvChorus::~HvChorus() {
  leaveRegion(memoryRegions, lineLeft.data());
  leaveRegion(memoryRegions, lineRight.data());
}

void HvChorus::processFrame(float*, float*) {}

void HvChorus::lfoDistances(int frames, float* distances) {
  float phases[2 * kLfoBlock] = {};
  const double widthOffset = static_cast<double>(heldUnit(width)) * M_PI;
  for (int k = 0; k < frames; ++k) {
    phaseLeft = wrappedPhase(static_cast<double>(phaseLeft) + static_cast<double>(phaseStep));
    phases[2 * k] = phaseLeft;
    phases[2 * k + 1] = wrappedPhase(widthOffset + static_cast<double>(phaseLeft));
  }
  chorusShapeValues(shape, phases, distances, 2 * frames);
  const float amplitude = static_cast<float>(static_cast<double>(nanAsZero(depth)) * 256.0);
  for (int i = 0; i < 2 * frames; ++i) {
    distances[i] = static_cast<float>((static_cast<double>(distances[i]) * 0.9 + 1.0) * amplitude);
  }
}

// Inline in both process loops: a call per frame would cost as much as the reads.
[[gnu::always_inline]] inline void HvChorus::readFrame(float dLeft, float dRight, float& wetLeft, float& wetRight) {
  writeIndex = (writeIndex + 1) & kLineMask;
  // The chorus has no guard offset: a read of tiny samples that comes out
  // subnormal is 0.
  wetLeft = zeroIfSubnormal(readLine(lineLeft, writeIndex, dLeft));
  wetRight = zeroIfSubnormal(readLine(lineRight, writeIndex, dRight));
}

template <typename Frame>
void HvChorus::runWithLfo(int frames, Frame frame) {
  // The LFO runs ahead over up to kLfoBlock frames at a time: it does not depend on the lines.
  float distances[2 * kLfoBlock];
  for (int done = 0; done < frames; done += kLfoBlock) {
    const int count = std::min(kLfoBlock, frames - done);
    lfoDistances(count, distances);
    for (int j = 0; j < count; ++j) frame(done + j, distances[2 * j], distances[2 * j + 1]);
  }
}

void HvChorus::processWet(float* left, float* right, int frames) {
  runWithLfo(frames, [&](int k, float dLeft, float dRight) {
    lineLeft[static_cast<std::size_t>(writeIndex)] = left[k];
    lineRight[static_cast<std::size_t>(writeIndex)] = right[k];
    readFrame(dLeft, dRight, left[k], right[k]);
  });
}

void HvChorus::process(float* left, float* right, int frames) {
  if (frames < 1) return;
  const float target = wetGain;
  float step = static_cast<float>((static_cast<double>(target) - static_cast<double>(lastWet)) *
                                  static_cast<double>(context->smoothingRate));
  if (target == 0.0f && step == 0.0f) {
    // Off: the input passes, the lines fill with silence, the LFO stands.
    for (int k = 0; k < frames; ++k) {
      lineLeft[static_cast<std::size_t>(writeIndex)] = 0.0f;
      lineRight[static_cast<std::size_t>(writeIndex)] = 0.0f;
      writeIndex = (writeIndex + 1) & kLineMask;
    }
    return;
  }
  float level = lastWet;
  if (step > -kLevelSnap && step < kLevelSnap) {
    step = 0.0f;
    level = target;
  }
  lastWet = target;
  // The line input fades in from silence and out towards it.
  float gain = 1.0f;
  float gainStep = 0.0f;
  float gainTarget = 1.0f;
  if (level == 0.0f) {
    gain = 0.0f;
    gainStep = context->smoothingRate;
  } else if (target == 0.0f) {
    gainStep = -context->smoothingRate;
    gainTarget = 0.0f;
  }
  runWithLfo(frames, [&](int k, float dLeft, float dRight) {
    // Both ramps stop at their targets, whatever the block length.
    glideTowards(gain, gainStep, gainTarget);
    const double inLeft = static_cast<double>(left[k]);
    const double inRight = static_cast<double>(right[k]);
    lineLeft[static_cast<std::size_t>(writeIndex)] =
        zeroIfSubnormal(static_cast<float>(inLeft * static_cast<double>(gain)));
    lineRight[static_cast<std::size_t>(writeIndex)] =
        zeroIfSubnormal(static_cast<float>(inRight * static_cast<double>(gain)));
    float wetLeft = 0.0f;
    float wetRight = 0.0f;
    readFrame(dLeft, dRight, wetLeft, wetRight);
    glideTowards(level, step, target);
    const double l = static_cast<double>(level);
    left[k] = zeroIfSubnormal(static_cast<float>(static_cast<double>(wetLeft) * l + inLeft * (1.0 - l)));
    right[k] = zeroIfSubnormal(static_cast<float>(static_cast<double>(wetRight) * l + inRight * (1.0 - l)));
  });
}

void HvChorus::setParameter(int index, float value) {
  if (!isParameter(index)) return;
  HvEffect::setParameter(index, value);
  switch (index) {
    case 0:
      setRate(value);
      break;
    case 1:
      depth = value;
      break;
    case 2:
      setShape(value);
      break;
    case 3:
      width = value;
      break;
    default:
      break;
  }
}

void HvChorus::setRate(float value) {
  if (rateSyncMode != 1) {
    const double v = static_cast<double>(heldUnit(value));
    const float perTick = static_cast<float>(v * v * v * static_cast<double>(freeRateFactor) * 4.0);
    phaseStep =
        static_cast<float>(static_cast<double>(perTick) * (static_cast<double>(context->tickLengthFloat) * 10.0));
    return;
  }
  // One cycle per period, 2π / P per frame; no period stops the LFO.
  const double period = syncedRatePeriod(value, context->samplesPerBeat);
  phaseStep = period > 0.0 ? static_cast<float>(kTwoPi / period) : 0.0f;
}

void HvChorus::setShape(float value) {
  const ChorusLfoShape next = chorusShapeForValue(value);
  const ChorusShapeFunction function = chorusShapeFunction(next);
  if (function == lfoShape) return;
  // The phase moves to where the new shape has the old one's value.
  phaseLeft = chorusPhaseForValue(next, lfoShape(phaseLeft), phaseLeft);
  lfoShape = function;
  shape = next;
}

ChorusLfoShape HvChorus::getShape() const { return shape; }

void HvChorus::setOption(int which, int value) {
  if (which == 0) rateSyncMode = value;
}

void HvChorus::reset() {
  lineLeft.fill(0.0f);
  lineRight.fill(0.0f);
  phaseLeft = 0.0f;
  phaseStep = 0.0f;
  depth = 0.0f;
  width = 0.0f;
  writeIndex = 0;
}

void HvChorus::smoothParameters() {}

void HvChorus::sampleRateChanged(bool) {
  freeRateFactor = static_cast<float>(kTwoPi / static_cast<double>(context->sampleRate) /
                                      static_cast<double>(context->tickLengthFloat));
}

int HvChorus::start() {
  writeIndex = 0;
  lineLeft.fill(0.0f);
  lineRight.fill(0.0f);
  return 1;
}

void HvChorus::getParameterDisplay(int index, float value, char* text, std::size_t textSize) {
  switch (index) {
    case 0:
      if (rateSyncMode == 1) {
        formatSyncRate(value, text, textSize);
      } else {
        writeEffectText(text, textSize, "%3.2f", static_cast<double>(value) * 100.0);
      }
      break;
    case 1:
      writeEffectText(text, textSize, "%3.2f", static_cast<double>(value) * 100.0);
      break;
    case 2:
      formatLfoShape(value, text, textSize);
      break;
    case 3:
      formatDegrees(value, text, textSize);
      break;
    default:
      break;
  }
}
