#include "effects/time/HvTapeFingerX.h"

#include <algorithm>
#include <cmath>

#include "effects/base/DenormalGuards.h"
#include "effects/base/DisplayForms.h"
#include "effects/base/EffectForms.h"
#include "effects/base/EffectValueFormat.h"
#include "effects/base/Glides.h"
#include "effects/base/HeldValues.h"
#include "effects/base/LineSizing.h"
#include "effects/base/LineReads.h"
#include "effects/base/NoteValueParameters.h"
#include "effects/time/LooperPieces.h"
#include "foundation/HvSystemInfo.h"
#include "foundation/NoteValueTables.h"

HvTapeFingerX::HvTapeFingerX(int id, HvSystemInfo* context, const NoteValueSplit* table)
    : HvEffect(id, kParameterCount, context, tableOrDefault(table, wholeNoteTable())) {
  // The tapes have no owner and are not tracked: the owner's silencing does not reach them.
  tapeLeft.init(0, false, false, nullptr);
  tapeRight.init(0, false, false, nullptr);
  setName("Tapefinger");
  sizeTape(true);
  setParameterName(0, "Time");
  setStoredValueAndApply(0, 0.0f);
  setParameterName(1, "Slope");
  setStoredValueAndApply(1, 0.5f);
  startStop();
  dryGain = 1.0f;
  wetGain = 0.0f;
  addBpmListener(context->tempoListeners, this);
}

HvTapeFingerX::~HvTapeFingerX() {
  removeBpmListener(context->tempoListeners, this);
  tapeRight.release();
  tapeLeft.release();
}

void HvTapeFingerX::sizeTape(bool newRate) {
  // Sixteen beats at the slowest tempo (45 BPM) and one frame: 940,801 frames at 44.1 kHz.
  const int32_t frames = static_cast<int32_t>(context->sampleRate / 0.75f) * 16 + 1;
  growLine(tapeLeft, frames);
  growLine(tapeRight, frames);
  if (newRate) {
    tapeLeft.clear();
    tapeRight.clear();
  }
}

int32_t HvTapeFingerX::tapeFrames() const { return std::min(tapeLeft.capacity, tapeRight.capacity); }

void HvTapeFingerX::sampleRateChanged(bool tempoChange) {
  sizeTape(!tempoChange);
  const int32_t frames = tapeFrames();
  if (static_cast<int64_t>(writePosition) >= frames) writePosition = 0;
  if (!(readPosition < static_cast<float>(frames))) readPosition = 0.0f;
  if (!tempoChange) setParameter(0, getValue(0));
}

void HvTapeFingerX::bpmChanged() {
  sampleRateChanged(true);
  setParameter(0, getValue(0));
}

void HvTapeFingerX::setParameter(int index, float value) {
  if (!isParameter(index)) return;
  HvEffect::setParameter(index, value);
  switch (index) {
    case 0: {
      timeValue = value;
      const float frames =
          static_cast<float>(noteValueSamples(getSyncList(), context, value, NoteValueDirection::forward));
      timeMs = frames / (context->sampleRate * 0.001f);
      timeTicks = static_cast<float>(static_cast<double>(context->ticksPerMs) * static_cast<double>(timeMs) +
                                     kNewerDenormalGuard);
      break;
    }
    case 1: {
      // The exponent runs from 0.3 to 0.9996 up to 0.5 and jumps to 1.7498 above it; held in 0..1
      // (NaN as 0), as a larger one would run the head backwards without bound.
      const float v = heldUnit(value);
      const float s = v <= 0.5f ? v * 0.636f : static_cast<float>(static_cast<double>(v) * 0.682f + 0.318f);
      slope = static_cast<float>(static_cast<double>(s) * 2.2f + 0.3f);
      break;
    }
    default:
      followTrigger(
          lastTrigger, value, [this] { stop(); }, [this] { startStop(); });
      break;
  }
}

void HvTapeFingerX::startStop() {
  writePosition = 0;
  readPosition = 0.0f;
  tickCount = 0;
  curve = 0.0f;
  phase = 0.0f;
  std::fill(std::begin(filterLeft), std::end(filterLeft), 0.0f);
  std::fill(std::begin(filterRight), std::end(filterRight), 0.0f);
  if (running) {
    // A stop was under way: blend from its last output over 4 / smoothingRate frames.
    fade = 1.0f;
    fadeStep = -context->smoothingRate * 0.25f;
  } else {
    fade = 0.0f;
    heldLeft = 0.0f;
    heldRight = 0.0f;
  }
  finished = false;
  tapeLevel = 1.0f;
  tapeLevelTarget = 1.0f;
  running = true;
}

void HvTapeFingerX::stop() { running = false; }

void HvTapeFingerX::setOption(int which, int value) {
  if (which == 0) passWhenStopped = static_cast<float>(value);
}

int HvTapeFingerX::getOption(int which) {
  if (which != 0) return -1;
  return passWhenStopped != 0.0f ? 1 : 0;
}

void HvTapeFingerX::reset() {}

bool HvTapeFingerX::getPropertyFlag() { return true; }

void HvTapeFingerX::setMix(float mix) {
  const float held = heldUnit(mix);
  dryGain = 1.0f - held;
  wetGain = held;
}

bool HvTapeFingerX::hasFeature(int which) { return which == 1; }

void HvTapeFingerX::smoothParameters() {
  wetStep = frameGlideStep(wetGain, wetCurrent, context->smoothingRate);
  if (fade <= 1e-9f) {
    fade = 0.0f;
    fadeStep = 0.0f;
  }
  if (finished) return;
  ++tickCount;
  if (static_cast<float>(tickCount) >= timeTicks) {
    finished = true;  // the curve keeps its last value
  } else {
    phase = static_cast<float>(tickCount) / timeTicks;
    curve = std::pow(phase, slope);
  }
  // The level holds at 1 until the curve passes 2/3, then follows 3 × (1 − curve) down to 0.
  const float target = (1.0f - curve) * 3.0f;
  if (target < 1.0f) {
    tapeLevelTarget = target;
    tapeLevelStep = frameGlideStep(target, tapeLevel, context->smoothingRate);
  } else {
    tapeLevel = 1.0f;
    tapeLevelTarget = 1.0f;
    tapeLevelStep = 0.0f;
  }
}

void HvTapeFingerX::process(float* left, float* right, int frames) {
  if (wetGain == 0.0f && wetStep == 0.0f) return;  // at mix 0 nothing is recorded or moved
  const float speed = 1.0f - curve;
  const double unrounded = 1.0 - static_cast<double>(curve);
  const float k = static_cast<float>(unrounded * unrounded * static_cast<double>(0.9f) + static_cast<double>(0.1f));
  if (frames < 1) return;
  const int32_t tape = tapeFrames();
  float* tapeL = tapeLeft.data;
  float* tapeR = tapeRight.data;
  for (int n = 0; n < frames; ++n) {
    const float inL = left[n];
    const float inR = right[n];
    glideTowards(wetCurrent, wetStep, wetGain);
    glideTowards(tapeLevel, tapeLevelStep, tapeLevelTarget);
    glideTowards(fade, fadeStep, 0.0f);
    const float g = tapeLevel * wetCurrent;
    const float dry = 1.0f - wetCurrent;
    if (finished) {
      if (passWhenStopped == 0.0f) {
        left[n] = dry * inL;
        right[n] = dry * inR;
      }
      continue;
    }
    tapeL[writePosition] = inL;
    tapeR[writePosition] = inR;
    if (static_cast<int32_t>(++writePosition) >= tape) writePosition = 0;

    // The head wraps with the tape, reading across the seam.
    const ReadPoint point = circularReadPoint(readPosition, tape);
    const float f = static_cast<float>(point.fraction);
    const float sL = tapeL[point.index] + (tapeL[point.next] - tapeL[point.index]) * f;
    const float sR = tapeR[point.index] + (tapeR[point.next] - tapeR[point.index]) * f;
    float outL = slowedLowPass(sL, filterLeft, k) * g;
    float outR = slowedLowPass(sR, filterRight, k) * g;
    outL = outL * (1.0f - fade) + heldLeft * fade;
    outR = outR * (1.0f - fade) + heldRight * fade;
    heldLeft = outL;
    heldRight = outR;
    left[n] = outL + dry * inL;
    right[n] = outR + dry * inR;
    readPosition += speed;
    if (readPosition >= static_cast<float>(tape)) readPosition -= static_cast<float>(tape);
  }
}

void HvTapeFingerX::getParameterDisplay(int index, float value, char* text, std::size_t textSize) {
  if (index == 0) {
    // The text names the time that runs: the entry setParameter takes, not its mirror.
    writeNoteValueDisplay(getSyncList(), value, NoteValueDirection::forward, text, textSize);
  } else if (index == 1) {
    formatBipolarPercent(value, text, textSize);
  }
}

void HvTapeFingerX::getValueNames(int index, std::vector<std::string>& names) {
  if (index == 0) appendNoteValueNames(getSyncList(), NoteValueDirection::forward, names);
}

float HvTapeFingerX::getInfo(int which) { return which == 0 ? noteValueCount(getSyncList()) : 0.0f; }
