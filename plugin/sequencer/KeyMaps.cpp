#include "plugin/sequencer/KeyMaps.h"

#include <algorithm>

#include "foundation/HvSystemInfo.h"
#include "plugin/sequencer/TranspositionRouting.h"
#include "plugin/values/EngineInterfaces.h"

namespace {

constexpr float kPatternLow = 36.0f;
constexpr float kPatternHigh = 51.0f;
constexpr float kActionLow = 52.0f;
constexpr float kActionHigh = 59.0f;
constexpr float kRecordSteps = 32.0f;

constexpr int kNoteBuffer = 2;
constexpr int kVelocityBuffer = 4;

bool inRange(float note, float low, float high) { return note >= low && note <= high; }

}  // namespace

KeyMaps::KeyMaps(const HvSystemInfo& context, TranspositionRouting& routing, ParameterSink& parameters)
    : context_(context), routing_(routing), parameters_(parameters) {
  maps[1].transposeHigh = 108.0f;
  maps[1].keyOffset = 24.0f;
}

int KeyMaps::selectedMap() const { return routing_.keyboardMode > 0.0f ? 1 : 0; }

void KeyMaps::chooseSlot(const KeyMap& map, float low, float high, int& stored, float& count, int& chosen) const {
  // The previous choice stays unless another matching slot turns up; the last
  // such slot in slot order wins, so a newly held key takes over.
  int matches = 0;
  chosen = stored;
  for (int slot = 0; slot < KeyMap::kSlots; ++slot) {
    if (!(map.slotVelocities[slot] > 0.0f) || !inRange(map.slotNotes[slot], low, high)) continue;
    ++matches;
    if (slot != stored) chosen = slot;
  }
  if (matches == 1) stored = chosen;
  if (matches == 0) chosen = 0;
  count = static_cast<float>(matches);
}

void KeyMaps::evaluateKeyMap(int index) {
  KeyMap& map = maps[static_cast<size_t>(clampIndex(index, 2))];
  const int held = std::clamp(static_cast<int>(context_.heldCapacity), 0, KeyMap::kSlots);
  const float* notes = context_.heldBuffers[kNoteBuffer];
  const float* velocities = context_.heldBuffers[kVelocityBuffer];
  for (int slot = 0; slot < KeyMap::kSlots; ++slot) {
    const bool present = slot < held && notes != nullptr && velocities != nullptr;
    map.slotNotes[slot] = present ? notes[slot] + settings.inputOctave : 0.0f;
    map.slotVelocities[slot] = present ? velocities[slot] : 0.0f;
  }

  const float onScreen = onScreenKey.load(std::memory_order_relaxed);
  applyOnScreenKey(map, onScreen);

  int chosen = 0;
  chooseSlot(map, map.transposeLow, map.transposeHigh, map.transposeSlot, map.transposeCount, chosen);
  map.transposeLive = map.transposeCount > 0.0f && map.slotVelocities[chosen] > 0.0f
                          ? map.slotNotes[chosen] - 60.0f
                          : -1.0f;
  if (map.transposeOverride >= 0.0f) map.transposeLive = map.transposeOverride;

  chooseSlot(map, kPatternLow, kPatternHigh, map.patternSlot, map.patternCount, chosen);
  map.patternLive = map.patternCount > 0.0f && map.slotVelocities[chosen] > 0.0f
                        ? map.slotNotes[chosen] - kPatternLow
                        : -1.0f;
  if (map.patternOverride >= 0.0f) map.patternLive = map.patternOverride;

  map.actionKeys.fill(0.0f);
  for (int slot = 0; slot < KeyMap::kSlots; ++slot) {
    const float note = map.slotNotes[slot];
    if (map.slotVelocities[slot] > 0.0f && inRange(note, kActionLow, kActionHigh)) {
      map.actionKeys[static_cast<size_t>(clampIndex(note - kActionLow, KeyMap::kActionCount))] += 1.0f;
    }
  }
  // The on-screen keyboard's action keys play the same actions.
  if (inRange(onScreen, kActionLow, kActionHigh)) {
    map.actionKeys[static_cast<size_t>(clampIndex(onScreen - kActionLow, KeyMap::kActionCount))] += 1.0f;
  }
  resolve(map);
}

void KeyMaps::latchKeyMap(int index) {
  KeyMap& map = maps[static_cast<size_t>(clampIndex(index, 2))];
  const float cell = static_cast<float>(truncToInt(settings.keySyncGrid * context_.ppqPositionFloat));
  if (map.gridCell.changed(cell)) {
    map.transposeLatched = map.transposeLive;
    map.patternLatched = map.patternLive;
  }
  resolve(map);
}

void KeyMaps::resolve(KeyMap& map) {
  const bool playing = context_.playState > 0.0f;
  const bool synced = settings.keySyncOn > 0.0f;
  map.transposeSynced = synced ? map.transposeLatched : map.transposeLive;
  map.patternSynced = synced ? map.patternLatched : map.patternLive;
  map.transposeInUse = playing && !(routing_.recording > 0.0f) ? map.transposeSynced : map.transposeLive;
  map.patternInUse = playing ? map.patternSynced : map.patternLive;
  if (map.patternInUse >= 0.0f) map.patternKeySelected = map.patternInUse;
}

void KeyMaps::updateActionKeyPresence(int index) {
  KeyMap& map = maps[static_cast<size_t>(clampIndex(index, 2))];
  float present = 0.0f;
  for (float count : map.actionKeys) present += count;
  map.actionKeysPresent = present > 0.0f ? 1.0f : 0.0f;
}

void KeyMaps::applyActionKeySums() { updatePerformanceSwitches(); }

void KeyMaps::updatePerformanceSwitches() {
  const KeyMap& map = maps[static_cast<size_t>(selectedMap())];
  for (int parameter : kActionOrder) {
    size_t action = 0;
    while (kActionParameters[action] != parameter) ++action;
    const float sum = map.actionKeys[action];
    if (sum == lastActionSums_[action]) continue;
    lastActionSums_[action] = sum;
    parameters_.setParameter(parameter, sum);
  }
}

void KeyMaps::selectKeySelectedPattern() {
  const KeyMap& map = maps[static_cast<size_t>(selectedMap())];
  transposeKey = map.transposeInUse;
  patternKeySelected = std::max(0.0f, map.patternKeySelected);
  routing_.transposeKey = transposeKey;
}

void KeyMaps::updateKeyResetToken() { keyToken.run(transposeKey + 1.0f); }

void KeyMaps::writeRecording(float recordingValue) {
  const float recording = routing_.recording.load(std::memory_order_relaxed);
  if (recordingOn_.rose(recording)) recordCounter = 0.0f;
  recordGate = recording > 0.0f && transposeKey >= 0.0f ? recording : 0.0f;
  if (!recordRise_.rose(recordGate)) return;
  const bool stepRecording = settings.stepRecording > 0.0f;
  if (stepRecording) recordStepToken_ = recordStepToken_ == 1.0f ? 0.5f : 1.0f;
  if (recordingTarget_ == nullptr) return;
  const float step = stepRecording ? recordCounter : recordingTarget_->playingPitchStep();
  recordingTarget_->recordPitch(clampIndex(step, static_cast<int>(kRecordSteps)), recordingValue);
}

void KeyMaps::updatePlaySelections(int index) {
  resolve(maps[static_cast<size_t>(clampIndex(index, 2))]);
  // The routing that follows the transport change reads the selection at once.
  selectKeySelectedPattern();
}

void KeyMaps::applyOnScreenKey(KeyMap& map, float k) const {
  const float key = k + map.keyOffset;
  map.transposeOverride = key >= 60.0f ? key - 60.0f : -1.0f;
  if (inRange(key, kPatternLow, kPatternHigh)) {
    map.patternOverride = key - kPatternLow;
  } else {
    map.patternOverride = key <= 15.0f ? key : -1.0f;
  }
}

void KeyMaps::runKeySync() {
  for (int map = 0; map < 2; ++map) latchKeyMap(map);
  selectKeySelectedPattern();
  updateKeyResetToken();
  routing_.route();
}

void KeyMaps::runTriggerGate() {
  const bool byTransposition = settings.triggerSource > 0.0f && !(routing_.recording > 0.0f);
  for (KeyMap& map : maps) {
    map.triggerPick = byTransposition ? map.transposeSynced : map.patternInUse;
    map.gate = map.triggerPick >= 0.0f ? 1.0f : 0.0f;
  }
  triggerGate = maps[static_cast<size_t>(selectedMap())].gate;
  // A recorded step advances the step-recording position one tick later.
  if (recordStepSeen_.changed(recordStepToken_)) {
    recordCounter += 1.0f;
    if (recordCounter >= kRecordSteps) recordCounter = 0.0f;
  }
}
