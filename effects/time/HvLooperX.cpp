#include "effects/time/HvLooperX.h"

#include <algorithm>

#include "effects/base/DisplayForms.h"
#include "effects/base/EffectForms.h"
#include "effects/base/EffectValueFormat.h"
#include "effects/base/HeldValues.h"
#include "effects/base/NoteValueParameters.h"
#include "effects/base/SlowestTempo.h"
#include "effects/time/LooperPieces.h"
#include "foundation/HvSystemInfo.h"
#include "foundation/NoteValueTables.h"

namespace {

enum Parameter { kSize = 0, kDirection = 1, kXFade = 2, kDecay = 3, kGate = 4 };
const char* const kParameterNames[HvLooperX::kParameterCount] = {"Size", "Direction", "XFade", "Decay", "Gate"};

// A Size within this many frames of the loop in force changes nothing.
constexpr int32_t kSizeThreshold = 32;
constexpr float kRestartFrames = 64.0f;
constexpr float kRestartStep = 1.0f / 64.0f;  // 0.015625

int32_t barOf(float samplesPerBeat) { return static_cast<int32_t>(samplesPerBeat * 4.0f); }

}  // namespace

HvLooperX::HvLooperX(int id, HvSystemInfo* context, const NoteValueSplit* table)
    : HvEffect(id, kParameterCount, context, tableOrDefault(table, wholeNoteTable())) {
  setName("Looper");
  for (int i = 0; i < kParameterCount; ++i) setParameterName(i, kParameterNames[i]);
  barLength = barOf(context->samplesPerBeat);
  for (SampleBuffer* buffer : {&loopLeft, &loopRight, &historyLeft, &historyRight, &preRollLeft, &preRollRight}) {
    buffer->init(0, true, true, memoryRegions);
  }
  sizeBuffers(true);
  addBpmListener(context->tempoListeners, this);
  applyDecay();
  setStoredValueAndApply(kSize, 0.6f);
  setStoredValueAndApply(kDirection, 1.0f);
  setStoredValueAndApply(kXFade, 0.2f);
}

HvLooperX::~HvLooperX() {
  removeBpmListener(context->tempoListeners, this);
  for (SampleBuffer* buffer : {&preRollRight, &preRollLeft, &historyRight, &historyLeft, &loopRight, &loopLeft}) {
    buffer->release();
  }
}

void HvLooperX::sizeBuffers(bool newRate) {
  if (newRate) {
    // A bar at the slowest tempo for the history and the pre-roll, two for the loop.
    const int32_t bar = slowestTempoFrames(context->sampleRate, 4.0);
    for (SampleBuffer* buffer : {&loopLeft, &loopRight}) buffer->resizeFloatBuffer(std::max(2 * bar, buffer->capacity));
    for (SampleBuffer* buffer : {&historyLeft, &historyRight, &preRollLeft, &preRollRight}) {
      buffer->resizeFloatBuffer(std::max(bar, buffer->capacity));
    }
  }
  // Held to what every buffer holds, so a rate whose storage could not be had keeps what fits.
  const int32_t held = std::min({loopLeft.capacity / 2, loopRight.capacity / 2, historyLeft.capacity,
                                 historyRight.capacity, preRollLeft.capacity, preRollRight.capacity});
  barLength = std::min(barOf(context->samplesPerBeat), held);
  loopLeft.size = loopRight.size = 2 * barLength;
  historyLeft.size = historyRight.size = preRollLeft.size = preRollRight.size = barLength;
}

int32_t HvLooperX::heldLength(int64_t frames) const {
  return static_cast<int32_t>(std::clamp<int64_t>(frames, 1, std::max(barLength, 1)));
}

void HvLooperX::sampleRateChanged(bool tempoChange) {
  status = kStatusResizing;
  const int32_t previousBar = barLength;
  sizeBuffers(!tempoChange);
  if (barLength != previousBar) {
    if (pendingLoopLength >= barLength) loopLength = barLength - 1;
    // Both lengths stay inside the bar (the pending one would be taken over at the next wrap).
    pendingLoopLength = heldLength(pendingLoopLength);
    loopLength = heldLength(loopLength);
    if (historyWrite >= barLength) historyWrite = 0;
  }
  status = barLength == 0 ? kStatusNoBuffer : kStatusReady;
  if (!tempoChange) {
    setLoopSize(getValue(kSize));
    applyDecay();
  }
}

void HvLooperX::bpmChanged() {
  sampleRateChanged(true);
  setLoopSize(getValue(kSize));
}

void HvLooperX::setParameter(int index, float value) {
  if (!isParameter(index)) return;
  HvEffect::setParameter(index, value);
  switch (index) {
    case kSize:
      setLoopSize(value);
      break;
    case kDirection:
      setSpeed(value);
      break;
    case kXFade:
      setCrossfadeAmount(value);
      break;
    case kDecay:
      decayTime = static_cast<float>(static_cast<double>(heldUnit(value)) * 0.97 + 0.03);
      applyDecay();
      break;
    default:
      followTrigger(
          gateValue, value, [this] { stop(); }, [this] { captureLoop(); });
      break;
  }
}

void HvLooperX::setSpeed(float value) { speed = heldUnit(value); }

void HvLooperX::setCrossfadeAmount(float value) { crossfadeAmount = heldUnit(value); }

void HvLooperX::setLoopSize(float value) {
  const int32_t frames = heldLength(noteValueSamples(getSyncList(), context, value, NoteValueDirection::backward));
  // Compared with the length in force, not the pending one.
  if (std::abs(frames - loopLength) > kSizeThreshold) pendingLoopLength = frames;
}

void HvLooperX::applyDecay() {
  // The loop fades from full level to silence in decayTime × 1.5 s; from 0.99 on it holds.
  if (decayTime >= 0.99f) {
    decayStep = 0.0f;
    return;
  }
  decayStep =
      static_cast<float>(-1.0 / (static_cast<double>(context->samplesPerMs) * static_cast<double>(decayTime) * 1500.0));
}

int HvLooperX::captureLoop() {
  playPosition = 0.0f;
  recording = true;
  loopWrite = 0;
  unrollRing(historyLeft.data, barLength, historyWrite, preRollLeft.data);
  unrollRing(historyRight.data, barLength, historyWrite, preRollRight.data);
  if (!playing) {
    loopLength = heldLength(pendingLoopLength);
    crossfadeLength = static_cast<float>(loopLength - 1) * crossfadeAmount;
    envelope = 1.0f;
    std::fill(std::begin(filterLeft), std::end(filterLeft), 0.0f);
    std::fill(std::begin(filterRight), std::end(filterRight), 0.0f);
    restartFade = 0.0f;
    applyDecay();
    playing = true;
  } else {
    // From position 0 again, blending from the held output; length, level and decay stay.
    restartFade = kRestartFrames;
  }
  return 1;
}

int HvLooperX::start() { return captureLoop(); }

void HvLooperX::stop() { playing = false; }

void HvLooperX::setOption(int, int) {}

bool HvLooperX::getPropertyFlag() { return true; }

void HvLooperX::setMix(float mix) { wetGain = mix; }

bool HvLooperX::hasFeature(int which) { return which == 1; }

void HvLooperX::reset() {
  for (SampleBuffer* buffer : {&loopLeft, &loopRight, &historyLeft, &historyRight, &preRollLeft, &preRollRight}) {
    buffer->clear();
  }
  crossfadeLength = 0.0f;
  playPosition = 0.0f;
  std::fill(std::begin(filterLeft), std::end(filterLeft), 0.0f);
  std::fill(std::begin(filterRight), std::end(filterRight), 0.0f);
  mixGlide.current = 0.0f;
  mixGlide.step = 0.0f;
  restartFade = 1.0f;
  loopWrite = 0;
  historyWrite = 0;
}

void HvLooperX::smoothParameters() { mixGlide.update(wetGain, context->smoothingRate); }

void HvLooperX::recordInput(const float* left, const float* right, int frames) {
  const int32_t loopEnd = 2 * barLength - 2;
  for (int n = 0; n < frames; ++n) {
    if (recording) {
      loopLeft.data[loopWrite] = left[n];
      loopRight.data[loopWrite] = right[n];
      if (++loopWrite >= loopEnd) recording = false;
    }
    historyLeft.data[historyWrite] = left[n];
    historyRight.data[historyWrite] = right[n];
    if (++historyWrite >= barLength) historyWrite = 0;
  }
}

void HvLooperX::process(float* left, float* right, int frames) {
  if (frames < 1 || barLength < 1) return;
  recordInput(left, right, frames);
  if (!playing) return;

  MixGainRamp ramp = mixGlide.beginBlock(frames);
  const float g = speed * speed * 0.9f + 0.1f;  // the filter darkens as the loop slows
  for (int n = 0; n < frames; ++n) {
    ramp.advance();
    const float p = playPosition;
    const int32_t i = (p < 0.0f || p > static_cast<float>(barLength)) ? 0 : static_cast<int32_t>(p);
    const float dryL = static_cast<float>(left[n] * ramp.dry);
    const float dryR = static_cast<float>(right[n] * ramp.dry);
    float xL = loopLeft.data[i];
    float xR = loopRight.data[i];
    // No seam shorter than a frame: with none its weight would be 0 / 0.
    if (speed > 0.0f && crossfadeLength >= 1.0f &&
        static_cast<float>(i) >= static_cast<float>(loopLength) - crossfadeLength) {
      xL = forwardSeamSample(preRollLeft.data, loopLeft.data, i, loopLength, crossfadeLength, barLength);
      xR = forwardSeamSample(preRollRight.data, loopRight.data, i, loopLength, crossfadeLength, barLength);
    }
    float yL = slowedLowPass(xL, filterLeft, g);
    float yR = slowedLowPass(xR, filterRight, g);
    if (restartFade > 0.0f) {
      restartFade -= 1.0f;
      const float f = restartFade * kRestartStep;
      yL = (1.0f - f) * yL + f * heldLeft;
      yR = (1.0f - f) * yR + f * heldRight;
      envelope = std::min(envelope + kRestartStep, 1.0f);
    } else {
      heldLeft = yL;
      heldRight = yR;
    }
    const double a = static_cast<double>(envelope) * ramp.wet;
    left[n] = static_cast<float>(a * yL + dryL);
    right[n] = static_cast<float>(a * yR + dryR);
    playPosition += speed;
    if (playPosition >= static_cast<float>(loopLength)) {
      playPosition -= static_cast<float>(loopLength);
      loopLength = pendingLoopLength;
      crossfadeLength = static_cast<float>(pendingLoopLength - 1) * crossfadeAmount;
    }
    envelope = std::max(envelope + decayStep, 0.0f);
  }
}

void HvLooperX::getParameterDisplay(int index, float value, char* text, std::size_t textSize) {
  if (index == kSize) {
    writeNoteValueDisplay(getSyncList(), value, NoteValueDirection::backward, text, textSize);
  } else if (index == kDirection) {
    formatBipolarPercent(value, text, textSize);
  } else if (index == kXFade) {
    formatPercent(value, text, textSize);
  }
}

void HvLooperX::getValueNames(int index, std::vector<std::string>& names) {
  if (index == kSize) appendNoteValueNames(getSyncList(), NoteValueDirection::backward, names);
}

float HvLooperX::getInfo(int which) { return which == 0 ? noteValueCount(getSyncList()) : 0.0f; }
