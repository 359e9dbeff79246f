#include "effects/time/HvLooperX2.h"

#include <algorithm>
#include <cmath>

#include "effects/base/DisplayForms.h"
#include "effects/base/EffectForms.h"
#include "effects/base/EffectValueFormat.h"
#include "effects/base/HeldValues.h"
#include "effects/base/NoteValueParameters.h"
#include "effects/base/SlowestTempo.h"
#include "foundation/HvSystemInfo.h"
#include "foundation/NoteValueTables.h"

namespace {

enum Parameter { kSize = 0, kEnv = 1, kSizeChange = 2, kPitchChange = 3, kGate = 4 };
const char* const kParameterNames[HvLooperX2::kParameterCount] = {"Size", "Env", "S.Chng", "P.Chng", "Gate"};

constexpr float kFadeStep = 0.025f;  // 40 frames
constexpr float kHighestRate = 4.0f;
constexpr float kLowestRate = 0.1f;
// Repeats shorter than this shrink by 1 − (1 − s)² instead of s, so short ones shrink more slowly.
constexpr uint32_t kGentleShrinkBelow = 1932;

uint32_t barOf(float samplesPerBeat) { return static_cast<uint32_t>(samplesPerBeat * 4.0f); }

// Within 0.01 of the middle the factor is exactly 1.
bool nearTheMiddle(float v) { return std::fabs(static_cast<double>(v) - 0.5) < 0.01; }

}  // namespace

HvLooperX2::HvLooperX2(int id, HvSystemInfo* context, const NoteValueSplit* table)
    : HvEffect(id, kParameterCount, context, tableOrDefault(table, wholeNoteTable())) {
  setName("Looper");
  for (int i = 0; i < kParameterCount; ++i) setParameterName(i, kParameterNames[i]);
  barLength = barOf(context->samplesPerBeat);
  loopLeft.init(0, true, true, memoryRegions);
  loopRight.init(0, true, true, memoryRegions);
  sizeBuffers(true);
  setStoredValueAndApply(kSize, 0.6f);
  setStoredValueAndApply(kEnv, 1.0f);
  setStoredValueAndApply(kSizeChange, 0.5f);
  setStoredValueAndApply(kPitchChange, 0.5f);
  addBpmListener(context->tempoListeners, this);
}

HvLooperX2::~HvLooperX2() {
  removeBpmListener(context->tempoListeners, this);
  loopRight.release();
  loopLeft.release();
}

void HvLooperX2::sizeBuffers(bool newRate) {
  if (newRate) {
    // A bar at the slowest tempo and the frame after it.
    const int32_t capacity = slowestTempoFrames(context->sampleRate, 4.0) + 1;
    loopLeft.resizeFloatBuffer(std::max(capacity, loopLeft.capacity));
    loopRight.resizeFloatBuffer(std::max(capacity, loopRight.capacity));
  }
  // Held to what both buffers hold, so a rate whose storage could not be had keeps what fits.
  const int32_t held = std::min(loopLeft.capacity, loopRight.capacity) - 1;
  barLength = std::min(barOf(context->samplesPerBeat), static_cast<uint32_t>(std::max(held, 0)));
  loopLeft.size = loopRight.size = static_cast<int>(barLength) + 1;
}

uint32_t HvLooperX2::clampedRepeat(uint64_t frames) const {
  if (frames > barLength) return barLength;
  return frames < kShortestRepeat ? kShortestRepeat : static_cast<uint32_t>(frames);
}

void HvLooperX2::sampleRateChanged(bool tempoChange) {
  status = kStatusResizing;
  const uint32_t previousBar = barLength;
  sizeBuffers(!tempoChange);
  if (barLength != previousBar) {
    if (playPosition >= static_cast<float>(repeatLength)) playPosition = 0.0f;
    repeatLength = clampedRepeat(repeatLength);
    // Only a new rate loses the recording; a tempo change keeps it.
    if (!tempoChange) {
      std::fill(loopLeft.data, loopLeft.data + loopLeft.size, 0.0f);
      std::fill(loopRight.data, loopRight.data + loopRight.size, 0.0f);
    }
  }
  status = barLength == 0 ? kStatusNoBuffer : kStatusReady;
  if (!tempoChange) setLoopSize(getValue(kSize));
}

void HvLooperX2::bpmChanged() {
  sampleRateChanged(true);
  setLoopSize(getValue(kSize));
}

void HvLooperX2::setParameter(int index, float value) {
  if (!isParameter(index)) return;
  HvEffect::setParameter(index, value);
  const float v = heldUnit(value);
  switch (index) {
    case kSize:
      setLoopSize(value);
      break;
    case kEnv:
      envAmount = static_cast<float>(static_cast<double>(v) * 0.899999 + 0.1);
      break;
    case kSizeChange:
      sizeChange = nearTheMiddle(v) ? 1.0f : v + 0.5f;
      break;
    case kPitchChange:
      pitchChange = nearTheMiddle(v) ? 1.0f : static_cast<float>((static_cast<double>(v) - 0.5) * 0.3 + 1.0);
      break;
    default:
      followTrigger(
          gateValue, value, [this] { stop(); }, [this] { captureLoop(); });
      break;
  }
}

void HvLooperX2::setLoopSize(float value) {
  // Every change applies, at the next capture (or the next repeat while S.Chng is 1).
  pendingLoopLength = noteValueSamples(getSyncList(), context, value, NoteValueDirection::backward);
}

uint32_t HvLooperX2::firstSoundLength() const {
  return static_cast<uint32_t>(static_cast<double>(repeatLength - kFadeFrames) * envAmount + 40.0);
}

int HvLooperX2::captureLoop() {
  loopWrite = 0;
  recording = true;
  if (!playing) {
    attacking = releasing = waiting = recapturePending = false;
    repeatCounter = 0;
    playPosition = 0.0f;
    rate = 1.0f;
    sustaining = true;  // the first repeat starts at full level
    playing = true;
    repeatLength = clampedRepeat(pendingLoopLength);
    soundLength = firstSoundLength();
  } else if (waiting) {
    sustaining = waiting = releasing = false;
    repeatCounter = 0;
    attacking = true;
    attackGain = 0.0f;
    rate = 1.0f;
    playPosition = 0.0f;
    repeatLength = clampedRepeat(pendingLoopLength);
    soundLength = firstSoundLength();
  } else {
    // Sounding: fade out first, then go on with the new recording in step with it.
    attacking = sustaining = false;
    if (!releasing) releaseGain = 0.999f;
    captureCounter = repeatCounter;
    releasing = true;
    recapturePending = true;
  }
  return 1;
}

void HvLooperX2::startRecaptured() {
  const uint32_t since = repeatCounter - captureCounter;
  recapturePending = false;
  rate = 1.0f;
  playPosition = static_cast<float>(since);  // the frame of the new recording that matches the time since the capture
  repeatLength = clampedRepeat(pendingLoopLength);
  soundLength = firstSoundLength();
  repeatCounter = since;
  waiting = releasing = false;
  attacking = true;
  attackGain = 0.0f;
}

void HvLooperX2::startNextRepeat() {
  playPosition = 0.0f;
  attackGain = 0.0f;
  rate = std::clamp(rate * pitchChange, kLowestRate, kHighestRate);
  attacking = true;
  waiting = false;
  uint64_t next = 0;
  if (sizeChange == 1.0f) {
    next = pendingLoopLength;
  } else if (sizeChange < 1.0f && repeatLength < kGentleShrinkBelow) {
    const double shrink = 1.0 - static_cast<double>(sizeChange);
    next = static_cast<uint64_t>(static_cast<double>(repeatLength) * (1.0 - shrink * shrink));
  } else {
    next = static_cast<uint64_t>(static_cast<double>(repeatLength) * static_cast<double>(sizeChange));
  }
  repeatLength = clampedRepeat(next);
  const uint32_t heard = static_cast<uint32_t>(static_cast<double>(repeatLength) / static_cast<double>(rate) - 1.0);
  // Later repeats add 80, not 40: their fade-in counts its 40 frames as well.
  soundLength = static_cast<uint32_t>(static_cast<double>(heard - kFadeFrames) * envAmount + 80.0);
  repeatCounter = 0;
}

int HvLooperX2::start() { return captureLoop(); }

void HvLooperX2::stop() { playing = false; }

void HvLooperX2::setOption(int, int) {}

bool HvLooperX2::getPropertyFlag() { return true; }

void HvLooperX2::setMix(float mix) { wetGain = mix; }

bool HvLooperX2::hasFeature(int which) { return which == 2 || which == 3; }

void HvLooperX2::reset() {
  std::fill(loopLeft.data, loopLeft.data + loopLeft.size, 0.0f);
  std::fill(loopRight.data, loopRight.data + loopRight.size, 0.0f);
  playPosition = 0.0f;
  mixGlide.current = 0.0f;
  mixGlide.step = 0.0f;
}

void HvLooperX2::smoothParameters() { mixGlide.update(wetGain, context->smoothingRate); }

HvLooperX2::Phase HvLooperX2::getPhase() const {
  if (!playing) return Phase::idle;
  if (attacking) return Phase::attack;
  if (sustaining) return Phase::sustain;
  if (releasing) return Phase::release;
  return Phase::rest;
}

float HvLooperX2::readAt(const SampleBuffer& buffer, float position) const {
  // Points at or past the recording's buffer read as silence.
  const auto sample = [&buffer](int64_t k) { return k >= 0 && k < buffer.size ? buffer.data[k] : 0.0f; };
  const int64_t i = static_cast<int64_t>(position);
  const float f = position - static_cast<float>(i);
  const float a = sample(i);
  return a + (sample(i + 1) - a) * f;
}

void HvLooperX2::process(float* left, float* right, int frames) {
  if (!playing || frames < 1) return;  // nothing is recorded either
  if (recording) {
    uint32_t end = loopWrite + static_cast<uint32_t>(frames);
    if (end >= barLength) {
      end = barLength;
      recording = false;
    }
    for (int n = 0; loopWrite < end; ++n, ++loopWrite) {
      loopLeft.data[loopWrite] = left[n];
      loopRight.data[loopWrite] = right[n];
    }
  }

  MixGainRamp ramp = mixGlide.beginBlock(frames);
  ramp.scaleByDry(left, right, frames);

  double wet = ramp.wet;
  for (int n = 0; n < frames; ++n) {
    if (waiting) {
      if (++repeatCounter < repeatLength) continue;
      startNextRepeat();  // on this same frame
    }
    if (!(attacking || sustaining || releasing)) continue;
    wet += ramp.wetStep;
    const double xL = readAt(loopLeft, playPosition);
    const double xR = readAt(loopRight, playPosition);
    double gain = wet;
    if (attacking) {
      gain *= attackGain;
    } else if (releasing) {
      gain *= releaseGain;
    }
    left[n] = static_cast<float>(left[n] + xL * gain);
    right[n] = static_cast<float>(right[n] + xR * gain);
    playPosition += rate;
    if (attacking) {
      attackGain += kFadeStep;
      if (attackGain >= 1.0f) {
        repeatCounter += kFadeFrames;  // the fade-in's frames, counted at once
        attacking = false;
        sustaining = true;
      }
    } else if (sustaining) {
      if (++repeatCounter >= soundLength - kFadeFrames) {
        sustaining = false;
        releasing = true;
        releaseGain = 0.999f;
      }
    } else {
      ++repeatCounter;
      releaseGain -= kFadeStep;
      if (releaseGain <= 0.0001f) {
        releasing = false;
        waiting = true;
        if (recapturePending) startRecaptured();
      }
    }
  }
}

void HvLooperX2::getParameterDisplay(int index, float value, char* text, std::size_t textSize) {
  if (index == kSize) {
    writeNoteValueDisplay(getSyncList(), value, NoteValueDirection::backward, text, textSize);
  } else if (index == kEnv) {
    formatPercent(value, text, textSize);
  } else if (index == kSizeChange || index == kPitchChange) {
    formatBipolarPercent(value, text, textSize);
  }
}

void HvLooperX2::getValueNames(int index, std::vector<std::string>& names) {
  if (index == kSize) appendNoteValueNames(getSyncList(), NoteValueDirection::backward, names);
}

float HvLooperX2::getInfo(int which) { return which == 0 ? noteValueCount(getSyncList()) : 0.0f; }
