#include "effects/time/HvRepeater.h"

#include <algorithm>

#include "effects/base/EffectForms.h"
#include "effects/base/HeldValues.h"
#include "effects/base/NoteValueParameters.h"
#include "effects/base/SlowestTempo.h"
#include "foundation/HvSystemInfo.h"
#include "foundation/NoteValueTables.h"

namespace {

enum Parameter { kSize = 0, kRepeats = 1, kFeedback = 2, kDry = 3, kGate = 4 };
const char* const kParameterNames[HvRepeater::kParameterCount] = {"Size", "Repeats", "Feedback", "Dry", "Gate"};

}  // namespace

HvRepeater::HvRepeater(int id, HvSystemInfo* context, const NoteValueSplit* table)
    : HvEffect(id, kParameterCount, context, tableOrDefault(table, wholeNoteTable())) {
  setName("HvRepeater");
  for (int i = 0; i < kParameterCount; ++i) setParameterName(i, kParameterNames[i]);
  loopLeft.init(0, true, true, memoryRegions);
  loopRight.init(0, true, true, memoryRegions);
  sizeSlices(true);
  addBpmListener(context->tempoListeners, this);
  setStoredValueAndApply(kSize, 0.6f);
  setStoredValueAndApply(kRepeats, 1.0f);
  setStoredValueAndApply(kFeedback, 0.2f);
}

HvRepeater::~HvRepeater() {
  removeBpmListener(context->tempoListeners, this);
  loopRight.release();
  loopLeft.release();
}

void HvRepeater::sizeSlices(bool newRate) {
  if (newRate) {
    // A bar, or the longest value of the table, at the slowest tempo.
    const double beats = std::max(4.0, longestNoteValueBeats(syncLists));
    const int32_t capacity = slowestTempoFrames(context->sampleRate, beats);
    loopLeft.resizeFloatBuffer(std::max(capacity, loopLeft.capacity));
    loopRight.resizeFloatBuffer(std::max(capacity, loopRight.capacity));
  }
  const int32_t bar = static_cast<int32_t>(context->samplesPerBeat * 4.0f);
  loopLeft.size = std::min(bar, loopLeft.capacity);
  loopRight.size = std::min(bar, loopRight.capacity);
}

void HvRepeater::sampleRateChanged(bool tempoChange) { sizeSlices(!tempoChange); }

void HvRepeater::bpmChanged() { sampleRateChanged(true); }

void HvRepeater::setParameter(int index, float value) {
  if (!isParameter(index)) return;
  HvEffect::setParameter(index, value);
  if (index == kDry) {
    dryLevel = heldUnit(value);
  } else if (index == kGate) {
    followTrigger(
        lastGate, value, [this] { stop(); }, [this] { captureLoop(); });
  }
}

int HvRepeater::captureLoop() {
  if (!active) {
    // Held to what the slices hold: a value beyond the table's reach (or of no length) still captures.
    const uint32_t frames = noteValueSamples(getSyncList(), context, getValue(kSize), NoteValueDirection::forward);
    const uint32_t capacity = static_cast<uint32_t>(std::min(loopLeft.capacity, loopRight.capacity));
    loopLength = std::clamp(frames, 1u, std::max(capacity, 1u));
    capturePosition = 0;
    capturing = true;
  }
  active = true;
  passLevel = 1.0f;  // while active, a new gate only restores the full level
  return 1;
}

int HvRepeater::start() { return captureLoop(); }

void HvRepeater::stop() { active = false; }

void HvRepeater::setOption(int, int) {}

void HvRepeater::reset() {
  loopLeft.clear();
  loopRight.clear();
}

void HvRepeater::smoothParameters() {}

bool HvRepeater::getPropertyFlag() { return true; }

void HvRepeater::setMix(float mix) { wetGain = mix; }

void HvRepeater::getParameterDisplay(int, float, char*, std::size_t) {}

bool HvRepeater::hasFeature(int which) { return which == 1; }

void HvRepeater::scaleByDryLevel(float* left, float* right, int frames) const {
  for (int n = 0; n < frames; ++n) {
    left[n] *= dryLevel;
    right[n] *= dryLevel;
  }
}

void HvRepeater::process(float* left, float* right, int frames) {
  if (!active || frames < 1) return;
  if (capturing) {
    for (int n = 0; n < frames; ++n) {
      loopLeft.data[capturePosition] = left[n];
      loopRight.data[capturePosition] = right[n];
      if (++capturePosition >= loopLength) {
        capturing = false;
        // 1 to 16 passes, 16 at the default 1.0; they start with the next block.
        repeatsLeft = 1 + static_cast<uint32_t>(15.0f * heldUnit(getValue(kRepeats)) + 0.5f);
        playPosition = 0;
        break;
      }
    }
    scaleByDryLevel(left, right, frames);
    return;
  }
  scaleByDryLevel(left, right, frames);
  if (repeatsLeft == 0) return;
  // The level of the block's start serves the whole block, a pass that ends inside it included.
  const float level = passLevel;
  for (int n = 0; n < frames; ++n) {
    left[n] += loopLeft.data[playPosition] * level;
    right[n] += loopRight.data[playPosition] * level;
    if (++playPosition >= loopLength) {
      playPosition = 0;
      passLevel *= heldUnit(getValue(kFeedback));
      if (--repeatsLeft == 0) return;
    }
  }
}
