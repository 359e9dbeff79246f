#include "effects/time/HvLoop.h"

#include <algorithm>
#include <cmath>
#include <new>

#include "effects/base/EffectValueFormat.h"
#include "effects/base/HeldValues.h"
#include "effects/base/MemoryRegions.h"
#include "effects/base/SlowestTempo.h"
#include "effects/time/LooperPieces.h"
#include "foundation/HvSystemInfo.h"

namespace {

enum Parameter { kSize = 0, kDirection = 1, kXFade = 2 };
const char* const kParameterNames[HvLoop::kParameterCount] = {"Size", "Direction", "XFade"};

// A free or note-length size within this many frames of the loop in force changes nothing.
constexpr int32_t kSizeThreshold = 32;
constexpr int32_t kShortestFreeLoop = 128;
constexpr float kSizeFadeStep = 0.01f;  // the de-click runs about 100 frames

int32_t barOf(float samplesPerBeat) { return static_cast<int32_t>(samplesPerBeat * 4.0f); }

}  // namespace

HvLoop::HvLoop(int id, HvSystemInfo* context) : HvLoop(id, nullptr, context) {}

HvLoop::HvLoop(int id, const float* noteFrequencies, HvSystemInfo* context)
    : HvEffect(id, kParameterCount, context, nullptr), noteFrequencies(noteFrequencies) {
  setName("Looper");
  for (int i = 0; i < kParameterCount; ++i) setParameterName(i, kParameterNames[i]);
  barLength = barOf(context->samplesPerBeat);
  arrayRate = context->sampleRate;
  arrayBar = slowestTempoFrames(arrayRate, 4.0);
  allocateBuffers();
  clearBuffers();
  reset();
}

HvLoop::~HvLoop() { freeBuffers(); }

void HvLoop::allocateBuffers() {
  std::unique_ptr<float[]>* const doubleBar[] = {&loopLeft, &loopRight, &longHistoryLeft, &longHistoryRight};
  std::unique_ptr<float[]>* const oneBar[] = {&preRollLeft, &preRollRight, &shortHistoryLeft, &shortHistoryRight};
  auto allocate = [this](std::unique_ptr<float[]>& array, int32_t frames) {
    try {
      array = std::make_unique_for_overwrite<float[]>(static_cast<std::size_t>(frames));
      enterRegion(memoryRegions, array.get(), sizeof(float) * static_cast<std::size_t>(frames));
    } catch (const std::bad_alloc&) {
      status = kStatusAllocationFailed;  // this array stays missing; the effect passes its input
    }
  };
  for (auto* array : doubleBar) allocate(*array, 2 * arrayBar);
  for (auto* array : oneBar) allocate(*array, arrayBar);
}

void HvLoop::clearBuffers() {
  const std::pair<std::unique_ptr<float[]>*, int32_t> arrays[] = {
      {&loopLeft, 2 * arrayBar},         {&loopRight, 2 * arrayBar},    {&longHistoryLeft, 2 * arrayBar},
      {&longHistoryRight, 2 * arrayBar}, {&preRollLeft, arrayBar},      {&preRollRight, arrayBar},
      {&shortHistoryLeft, arrayBar},     {&shortHistoryRight, arrayBar}};
  for (const auto& [array, frames] : arrays) {
    if (*array == nullptr) continue;  // a missing array is neither cleared nor read
    leaveRegion(memoryRegions, array->get());
    std::fill(array->get(), array->get() + frames, 0.0f);
  }
}

void HvLoop::freeBuffers() {
  for (auto* array : {&loopLeft, &loopRight, &longHistoryLeft, &longHistoryRight, &preRollLeft, &preRollRight,
                      &shortHistoryLeft, &shortHistoryRight}) {
    if (*array != nullptr) leaveRegion(memoryRegions, array->get());
    array->reset();
  }
}

bool HvLoop::buffersReady() const {
  return loopLeft && loopRight && longHistoryLeft && longHistoryRight && preRollLeft && preRollRight &&
         shortHistoryLeft && shortHistoryRight;
}

void HvLoop::reset() {
  clearBuffers();
  sizeMode = kFreeSize;
  shortHistoryWrite = 0;
  longHistoryWrite = 0;
  captureDirection = 1;
  crossfadeLength = 0.0f;
  speed = 0.0f;
  playPosition = 0.0f;
  directionValue = 0.0f;
  lastLeft = 0.0f;
  lastRight = 0.0f;
  sizeFade = 0.0f;
  loopFill = 2 * barLength;  // nothing fills the loop until a forward start
}

void HvLoop::smoothParameters() {}

void HvLoop::sampleRateChanged(bool tempoChange) {
  status = kStatusResizing;
  const bool newRate = !tempoChange && context->sampleRate != arrayRate;
  if (newRate) {
    // The arrays are sized for a bar at the slowest tempo of the new rate; the material goes.
    freeBuffers();
    arrayRate = context->sampleRate;
    arrayBar = slowestTempoFrames(arrayRate, 4.0);
    allocateBuffers();
    clearBuffers();
  }
  const int32_t bar = std::min(barOf(context->samplesPerBeat), arrayBar);
  const bool ready = buffersReady();
  if (bar != barLength || newRate) {
    barLength = bar;
    if (loopLength >= barLength) loopLength = barLength - 1;
    if (crossfadeLength >= static_cast<float>(barLength)) crossfadeLength = static_cast<float>(barLength - 1);
    if (longHistoryWrite > 2 * barLength - 1) longHistoryWrite = 0;
    if (shortHistoryWrite >= barLength) shortHistoryWrite = 0;
    if (playPosition >= static_cast<float>(loopLength)) playPosition = 0.0f;
    loopFill = std::min(loopFill, 2 * barLength);
    clearBuffers();  // all recorded material is lost
    setParameter(kSize, getValue(kSize));
  }
  // A missing array stays reported: the effect passes its input until a rate change sizes it.
  status = !ready ? kStatusAllocationFailed : (barLength == 0 ? kStatusNoBuffer : kStatusReady);
}

void HvLoop::setOption(int which, int value) {
  if (which == 0) sizeMode = value;
}

void HvLoop::setParameter(int index, float value) {
  if (!isParameter(index)) return;
  HvEffect::setParameter(index, value);
  const float v = heldUnit(value);
  switch (index) {
    case kSize:
      setLoopSize(v);
      break;
    case kDirection:
      directionValue = v;
      speed = v > 0.5f ? (v - 0.5f) * 2.0f * static_cast<float>(captureDirection)
                       : (0.5f - v) * 2.0f * static_cast<float>(-captureDirection);
      break;
    default:
      // Taken at the loop length of this moment: a later Size does not rescale it.
      crossfadeLength = static_cast<float>(loopLength - 1) * v;
      break;
  }
}

int32_t HvLoop::syncedLoopSize(float value) const {
  // k = 0 is a 32nd of a beat, k = 14 four beats; odd k are dotted.
  const int k = static_cast<int>(value * 14.0f + 0.5f);
  const double factor = (k % 2 == 1) ? 1.5 : 1.0;
  const int32_t frames =
      static_cast<int32_t>(std::ldexp(1.0, k / 2) * 0.03125 * factor * static_cast<double>(context->samplesPerBeat));
  return frames >= barLength ? barLength - 1 : frames;
}

void HvLoop::setLoopSize(float value) {
  const int32_t mode = std::clamp(sizeMode, static_cast<int32_t>(kFreeSize), static_cast<int32_t>(kPitchedSize));
  const bool pitched = mode == kPitchedSize && noteFrequencies != nullptr;
  int32_t frames = 0;
  if (pitched) {
    // One period of the chosen frequency, held inside the bar.
    const float frequency = noteFrequencies[heldIndex(static_cast<double>(value) * 127.0 + 1.0, kFrequencyCount)];
    frames = static_cast<int32_t>(heldBetween(static_cast<double>(context->sampleRate) / frequency, 1.0,
                                              static_cast<double>(std::max(barLength - 1, 1))));
  } else if (mode == kSyncedSize) {
    frames = syncedLoopSize(value);
  } else {
    // Free, and pitched without a frequency table.
    frames = static_cast<int32_t>((static_cast<double>(barLength) - 2.0) * value * value) + 1;
    frames = std::max(frames, kShortestFreeLoop);
  }
  if (pitched) {
    loopLength = frames;
  } else if (std::abs(frames - loopLength) > kSizeThreshold) {
    loopLength = frames;
    if (mode == kSyncedSize) sizeFade = 1.0f;
  }
  if (playPosition >= static_cast<float>(loopLength)) playPosition = 0.0f;
}

int HvLoop::start() {
  playPosition = 0.0f;
  sizeFade = 0.0f;
  if (!buffersReady()) return 1;
  if (directionValue > 0.5f) {
    captureDirection = 1;
    speed = (directionValue - 0.5f) * 2.0f;
    unrollRing(shortHistoryLeft.get(), barLength, shortHistoryWrite, preRollLeft.get());
    unrollRing(shortHistoryRight.get(), barLength, shortHistoryWrite, preRollRight.get());
    loopFill = 0;  // the input that follows fills the loop
  } else {
    captureDirection = -1;
    speed = (0.5f - directionValue) * 2.0f;
    unrollRing(longHistoryLeft.get(), 2 * barLength, longHistoryWrite, loopLeft.get());
    unrollRing(longHistoryRight.get(), 2 * barLength, longHistoryWrite, loopRight.get());
    loopFill = 2 * barLength;
  }
  lastLeft = loopLeft[0];
  lastRight = loopRight[0];
  return 1;
}

void HvLoop::record(const float* left, const float* right, int frames) {
  // What feeds the loop: every input frame goes into both pairs of rings (each
  // write position then points at the oldest frame) and, after a forward
  // start, into the loop until it is full.
  const int32_t doubleBar = 2 * barLength;
  for (int n = 0; n < frames; ++n) {
    shortHistoryLeft[shortHistoryWrite] = left[n];
    shortHistoryRight[shortHistoryWrite] = right[n];
    if (++shortHistoryWrite >= barLength) shortHistoryWrite = 0;
    longHistoryLeft[longHistoryWrite] = left[n];
    longHistoryRight[longHistoryWrite] = right[n];
    if (++longHistoryWrite >= doubleBar) longHistoryWrite = 0;
    if (loopFill < doubleBar) {
      loopLeft[loopFill] = left[n];
      loopRight[loopFill] = right[n];
      ++loopFill;
    }
  }
}

void HvLoop::process(float* left, float* right, int frames) {
  if (frames <= 0 || !buffersReady() || barLength < 1) return;
  record(left, right, frames);
  if (wetGain == 0.0f) return;  // the buffers keep their content, the position stands

  const int32_t n = loopLength;
  const float length = static_cast<float>(n);
  const float x = crossfadeLength;
  // No seam shorter than a frame: with none (or before the first Size) its weight would be 0 / 0.
  const bool seam = x >= 1.0f;
  for (int f = 0; f < frames; ++f) {
    float outL = 0.0f;
    float outR = 0.0f;
    if (n >= 1) {
      const float p = playPosition;
      const int32_t i = (p < 0.0f || p > static_cast<float>(barLength)) ? 0 : static_cast<int32_t>(p);
      if (seam && speed > 0.0f && static_cast<float>(i) >= length - x) {
        // Approaching the end, the loop blends into the input that preceded its start.
        outL = forwardSeamSample(preRollLeft.get(), loopLeft.get(), i, n, x, barLength);
        outR = forwardSeamSample(preRollRight.get(), loopRight.get(), i, n, x, barLength);
      } else if (seam && x > p && speed < 0.0f) {
        // Approaching the start backwards, it blends into the material after the loop's end.
        const float g = (x - p) / x;
        outL = loopLeft[n + i] * g + loopLeft[i] * (1.0f - g);
        outR = loopRight[n + i] * g + loopRight[i] * (1.0f - g);
      } else {
        outL = loopLeft[i];
        outR = loopRight[i];
      }
    }
    if (sizeFade > 0.0f) {
      sizeFade -= kSizeFadeStep;
      outL = outL * (1.0f - sizeFade) + lastLeft * sizeFade;
      outR = outR * (1.0f - sizeFade) + lastRight * sizeFade;
    }
    lastLeft = outL;
    lastRight = outR;
    left[f] = outL * wetGain + dryGain * left[f];
    right[f] = outR * wetGain + dryGain * right[f];
    if (n >= 1) {
      playPosition += speed;
      if (playPosition >= length) playPosition -= length;
      if (playPosition < 0.0f) playPosition += length;
    }
  }
}

void HvLoop::getParameterDisplay(int index, float value, char* text, std::size_t textSize) {
  if (index == kSize) {
    const int32_t mode = std::clamp(sizeMode, static_cast<int32_t>(kFreeSize), static_cast<int32_t>(kPitchedSize));
    if (mode == kSyncedSize) {
      formatNoteLength(value, text, textSize);
    } else if (mode == kPitchedSize) {
      formatNoteName(value * 127.0f, text, textSize);
    } else {
      writeEffectText(text, textSize, "%3.2f", static_cast<double>(value) * 100.0);
    }
  } else if (index == kDirection) {
    formatBipolarValue(value, text, textSize);
  } else if (index == kXFade) {
    writeEffectText(text, textSize, "%3.2f", static_cast<double>(value) * 100.0);
  }
}

bool HvLoop::hasFeature(int which) { return which == 1; }
