#include "effects/time/HvReverserX.h"

#include <algorithm>
#include <cmath>

#include "effects/base/DisplayForms.h"
#include "effects/base/EffectForms.h"
#include "effects/base/EffectReports.h"
#include "effects/base/HeldValues.h"
#include "effects/base/LineReads.h"
#include "effects/base/NoteValueParameters.h"
#include "effects/base/SlowestTempo.h"
#include "foundation/HvSystemInfo.h"
#include "foundation/NoteValueTables.h"

namespace {

const char* const kParameterNames[HvReverserX::kParameterCount] = {"Size", "XFade", "dec", "trig"};

// The rings hold two bars and one block more, so a segment of up to a bar
// plays the reversed past whole: the read runs back as fast as the write
// runs on, and each block is written before it is read.
constexpr double kRingBeats = 8.0;

int32_t ringFramesFor(float samplesPerBeat, int tickLength) {
  return static_cast<int32_t>(static_cast<double>(samplesPerBeat) * kRingBeats + 1.0) + std::max(tickLength, 1);
}

}  // namespace

HvReverserX::HvReverserX(int id, HvSystemInfo* context, const NoteValueSplit* table)
    : HvReverserX(id, context, table, Variant::fromTrigger) {}

HvReverserX::HvReverserX(int id, HvSystemInfo* context, const NoteValueSplit* table, Variant variant)
    : HvEffect(id, kParameterCount, context, tableOrDefault(table, wholeNoteTable())), variant(variant) {
  setName("Reverser");
  for (int i = 0; i < kParameterCount; ++i) setParameterName(i, kParameterNames[i]);
  // The rings have no owner and are not tracked: the owner's silencing does not reach them.
  ringLeft.init(0, false, false, nullptr);
  ringRight.init(0, false, false, nullptr);
  sizeRings(true);
  addBpmListener(context->tempoListeners, this);
}

HvReverserX::~HvReverserX() {
  removeBpmListener(context->tempoListeners, this);
  ringRight.release();
  ringLeft.release();
}

HvReverserX2::HvReverserX2(int id, HvSystemInfo* context, const NoteValueSplit* table)
    : HvReverserX(id, context, table, Variant::afterCapture) {}

void HvReverserX::sizeRings(bool newRate) {
  status = kStatusResizing;
  if (newRate) {
    // Storage for the slowest tempo: tempo changes only move the length inside it.
    const int32_t capacity = ringFramesFor(slowestSamplesPerBeat(context->sampleRate), context->tickLength);
    ringLeft.resizeFloatBuffer(std::max(capacity, ringLeft.capacity));
    ringRight.resizeFloatBuffer(std::max(capacity, ringRight.capacity));
  }
  // Held to what both rings hold, so a rate whose storage could not be had keeps the old length.
  const int32_t frames =
      std::min({ringFramesFor(context->samplesPerBeat, context->tickLength), ringLeft.capacity, ringRight.capacity});
  ringLeft.size = frames;
  ringRight.size = frames;
  ringLength = std::max(frames - 1, 1);
  if (writePosition >= ringLength) writePosition = 0;
  status = kStatusReady;
  readPosition = wrappedInto(readPosition, ringLength);
}

void HvReverserX::sampleRateChanged(bool tempoChange) {
  sizeRings(!tempoChange);
  if (!tempoChange) {
    setParameter(0, getValue(0));
    applyDecay();
  }
}

void HvReverserX::bpmChanged() {
  sampleRateChanged(true);
  setParameter(0, getValue(0));
}

void HvReverserX::setParameter(int index, float value) {
  if (!isParameter(index)) {
    reportFixedText(kUnknownParameterText);
    return;
  }
  HvEffect::setParameter(index, value);
  switch (index) {
    case 0:
      setSize(value);
      break;
    case 1:
      crossfadeTarget = heldUnit(value);
      break;
    case 2:
      decay = static_cast<float>(static_cast<double>(heldUnit(value)) * static_cast<double>(0.97f) +
                                 static_cast<double>(0.03f));
      applyDecay();
      break;
    default:
      followTrigger(
          lastTrigger, value, [this] { stop(); }, [this] { trigger(); });
      break;
  }
}

void HvReverserX::setSize(float value) {
  const uint32_t frames = noteValueSamples(getSyncList(), context, value, NoteValueDirection::backward);
  if (frames == segmentLength) return;  // a change noted before stays pending
  pendingLength = frames;
  lengthPending = true;
}

void HvReverserX::applyDecay() {
  // The level falls from 1 to 0 in decay × 1.5 s; from 0.99 on it holds.
  if (decay >= 0.99f) {
    gainStep = 0.0f;
    return;
  }
  const double framesToSilence = static_cast<double>(context->samplesPerMs) * static_cast<double>(decay) * 1500.0;
  gainStep = static_cast<float>(-1.0 / framesToSilence);
}

void HvReverserX::trigger() {
  if (active) {
    retriggerPending = true;
    return;
  }
  lengthPending = false;
  crossfade = crossfadeTarget;
  readPosition = reducedModulo(static_cast<int64_t>(writePosition) - 1, ringLength);  // the newest frame written
  gain = 1.0f;
  segmentPosition = 0;
  active = true;
  applyDecay();
  retriggerPending = false;
  segmentLength = std::max(pendingLength, 1u);  // a segment of 0 frames would never end
  if (variant == Variant::afterCapture) firstSegment = true;
}

void HvReverserX::stop() { active = false; }

bool HvReverserX::getPropertyFlag() { return true; }

void HvReverserX::setMix(float mix) { wetGain = mix; }

void HvReverserX::reset() {
  ringLeft.clear();
  ringRight.clear();
  readPosition = 0;
  writePosition = 0;
  mixGlide.current = 0.0f;
  mixGlide.step = 0.0f;
}

void HvReverserX::smoothParameters() { mixGlide.update(wetGain, context->smoothingRate); }

void HvReverserX::writeInput(const float* left, const float* right, int frames) {
  int done = 0;
  while (done < frames) {
    if (writePosition >= ringLength) writePosition = 0;
    const int run = std::min(frames - done, ringLength - writePosition);
    std::copy(left + done, left + done + run, ringLeft.data + writePosition);
    std::copy(right + done, right + done + run, ringRight.data + writePosition);
    writePosition += run;
    done += run;
  }
}

void HvReverserX::process(float* left, float* right, int frames) {
  if (frames < 1) return;
  writeInput(left, right, frames);
  if (!active) return;

  MixGainRamp ramp = mixGlide.beginBlock(frames);
  ramp.scaleByDry(left, right, frames);

  // The window of the segment in force at the block's start serves the whole block.
  const float length = static_cast<float>(segmentLength);
  const float fade = length * crossfade * 0.5f;
  const bool windowed = fade > 0.0f;
  const uint32_t fadeOutStart = static_cast<uint32_t>(length - fade);
  const uint32_t fadeInEnd = static_cast<uint32_t>(fade);
  const float inverse = windowed ? 1.0f / fade : 0.0f;

  double wet = ramp.wet;
  for (int i = 0; i < frames; ++i) {
    if (--readPosition < 0) readPosition = ringLength - 1;
    const bool capturing = variant == Variant::afterCapture && firstSegment;
    if (!capturing) {
      wet += ramp.wetStep;
      float window = 1.0f;
      if (windowed) {
        if (segmentPosition > fadeOutStart) {
          window = 1.0f - static_cast<float>(segmentPosition - fadeOutStart) * inverse;
        } else if (segmentPosition < fadeInEnd) {
          window = static_cast<float>(segmentPosition) * inverse;
        }
      }
      const double g = static_cast<double>(gain) * static_cast<double>(window) * wet;
      left[i] = static_cast<float>(left[i] + ringLeft.data[readPosition] * g);
      right[i] = static_cast<float>(right[i] + ringRight.data[readPosition] * g);
    }
    if (++segmentPosition >= segmentLength) endSegment(i, frames);
    gain += gainStep;
    if (gain < 0.0f) gain = 0.0f;
  }
}

void HvReverserX::endSegment(int frame, int frames) {
  segmentPosition = 0;
  if (lengthPending || (variant == Variant::afterCapture && firstSegment)) {
    segmentLength = std::max(pendingLength, 1u);
    // Back to the newest input: the ring frame of this block's frame.
    readPosition = reducedModulo(static_cast<int64_t>(writePosition) - frames + frame, ringLength);
    lengthPending = false;
  } else {
    // One segment on from where the last one started: again the newest input.
    readPosition =
        reducedModulo(static_cast<int64_t>(readPosition) + 2 * static_cast<int64_t>(segmentLength), ringLength);
  }
  if (variant == Variant::afterCapture) {
    gain = 1.0f;
    firstSegment = false;
  } else if (retriggerPending) {
    gain = 1.0f;
  }
  retriggerPending = false;
  crossfade = crossfadeTarget;
}

void HvReverserX::getParameterDisplay(int index, float value, char* text, std::size_t textSize) {
  if (index == 0) {
    writeNoteValueDisplay(getSyncList(), value, NoteValueDirection::backward, text, textSize);
  } else if (index == 1) {
    writePercentDisplay(value, text, textSize);
  }
}

void HvReverserX::getValueNames(int index, std::vector<std::string>& names) {
  if (index == 0) appendNoteValueNames(getSyncList(), NoteValueDirection::backward, names);
}

float HvReverserX::getInfo(int which) { return which == 0 ? noteValueCount(getSyncList()) : 0.0f; }
