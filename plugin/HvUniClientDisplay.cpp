// The editor's display refresh: what the engine plays, turned into the
// values the editor's views show. It runs on the user-interface thread from
// the published engine values and the lanes' own (atomic) steps, and writes a
// display table's step only when the value shown there changes, so that the
// views redraw only what moved.

#include <cstddef>
#include <mutex>

#include "plugin/HvUniClient.h"
#include "plugin/engine/AudioThread.h"
#include "plugin/scales/ScaleLookups.h"

namespace {

constexpr auto kRelaxed = std::memory_order_relaxed;

constexpr float kLaneViewWidth = 576.0f;    // pixels of a 32-step lane view
constexpr float kPatternViewWidth = 145.0f; // pixels of the 8-slot pattern view
constexpr float kPatternSlots = 8.0f;
constexpr float kLockOffset = 16.0f;
constexpr float kNoTransposition = 12.0f;
constexpr float kGateDisplayScale = 40.0f;
constexpr float kTrackDisplayScale = 127.0f;
constexpr float kSelectorSlack = 1e-7f;     // the selector's entry: trunc(value + 1e-7)
// Keyboard display 1: position 0 is note 36; the action keys 52..59 start at
// 16, the transposition keys 60..84 at 24.
constexpr int kActionKeyPosition = 16;
constexpr int kTransposeKeyPosition = 24;

float orZero(float v) { return v == v ? v : 0.0f; }

DisplayCursor stepCursor(float step) {
  const float fraction = orZero(step) / static_cast<float>(kLaneSteps);
  return {fraction, fraction * kLaneViewWidth};
}

/** Step `step` of row `row` of `table` as stored (0 without that row), without moving the table's read cursor. */
float rowStep(const HvTableXY& table, int row, int step) {
  const HvTable* values = table.getRow(row);
  return values != nullptr ? orZero(values->rawValue(step)) : 0.0f;
}

/** A keyboard position: `position` held to 0..48 (NaN as 0). */
std::size_t keyPosition(float position) {
  return static_cast<std::size_t>(clampIndex(position, kKeyboardPositions));
}

/** Writes `shown` at the key's position of `highlights` (a later write replaces an earlier one), 0 when not in use. */
void highlight(std::array<float, kKeyboardPositions>& highlights, float key, int offset, float shown) {
  const bool inUse = key >= 0.0f;
  highlights[keyPosition((inUse ? key : 0.0f) + static_cast<float>(offset))] = inUse ? shown : 0.0f;
}

void addBase(const std::array<float, kKeyboardPositions>& highlights, const std::array<std::atomic<float>, 49>& base,
             std::array<float, kKeyboardPositions>& shown) {
  for (std::size_t k = 0; k < shown.size(); ++k) shown[k] = base[k].load(std::memory_order_relaxed) + highlights[k];
}

}  // namespace

void HvUniClient::publishDisplaySources() {
  DisplaySourceValues v;
  const PatternChain& chain = sequencer.chain;
  v.patternLocked = chain.locked;
  v.pattern = static_cast<float>(chain.pattern);
  v.slotIndex = chain.slotIndex;
  v.pitchStep = lanePlayback.mainStep;
  v.performanceStep = lanePlayback.performanceGroup.playPosition;
  v.velocityStep = lanePlayback.velocityGroup.playPosition;
  v.gateStep = lanePlayback.gateGroup.playPosition;
  for (int k = 0; k < kModulationTrackCount; ++k) {
    v.trackSteps[static_cast<std::size_t>(k)] = modulationTracks.track(k).playback.playPosition;
  }
  v.scaleStepTransposition = derivedValues.routing.scaleStepTransposition;
  v.semitoneTransposition = derivedValues.routing.semitoneTransposition;
  const KeyMaps& keys = sequencer.keys;
  v.slotActions = slotActionIndices(keys);
  v.patternInUse = keys.maps[0].patternInUse;
  v.transposeInUse = keys.maps[0].transposeInUse;
  v.fullTransposeInUse = keys.maps[1].transposeInUse;
  displaySources.publish(v);
}

void HvUniClient::updateDisplayArrays() {
  if (onAudioThread()) return;
  // The lanes' writers off the audio thread (state reads, lane commands) hold
  // the writers' mutex: the refresh reads the lanes between them.
  const std::lock_guard<EngineWriterMutex> writers(engineWriters);
  const std::lock_guard<std::mutex> lock(displayMutex_);
  const DisplaySourceValues sources = displaySources.read();
  EditorDisplayArrays& d = displayArrays;
  const int pattern = clampIndex(patternParameters.currentPattern.load(kRelaxed), kLanePatterns);
  const auto column = [this](std::size_t step) {
    return clampIndex(rateFields.stepStarts[step].load(kRelaxed), kDisplaySteps);
  };

  // 1. The pattern display.
  d.patternLockOffset = sources.patternLocked > 0.0f ? kLockOffset : 0.0f;
  d.patternShown = d.patternLockOffset + sources.pattern;

  // 2. The selected track, × 127, compared as value + 1 so that the first
  // refresh writes every step, 0 included.
  ModulationTracks& tracks = modulationTracks;
  const int selected = clampIndex(record(80).derivedValue() + kSelectorSlack, kModulationTrackCount);
  tracks.copyRowValues(pattern);
  const float* source = tracks.displaySources[static_cast<std::size_t>(selected)];
  for (std::size_t i = 0; i < tracks.displayValues.size(); ++i) {
    const float value = orZero(source[i]);
    tracks.displayValues[i] = kTrackDisplayScale * value;
    tracks.displayValuesPlus1[i] = value + 1.0f;
    if (tracks.displayValuesPlus1[i] == tracks.lastShown[i]) continue;
    tracks.lastShown[i] = tracks.displayValuesPlus1[i];
    trackAndDisplayLanes.trackDisplayTable.setStep(column(i), tracks.displayValues[i]);
  }

  // 3. The cursors of the tracks, the pitch group and the pattern sequencer.
  for (std::size_t k = 0; k < tracks.positionFractions.size(); ++k) {
    const DisplayCursor cursor = stepCursor(sources.trackSteps[k]);
    tracks.positionFractions[k] = cursor.fraction;
    tracks.positionPixels[k] = cursor.x;
  }
  d.pitchCursor = stepCursor(sources.pitchStep);
  const float slotFraction = orZero(sources.slotIndex) / kPatternSlots;
  d.slotCursor = {slotFraction, slotFraction * kPatternViewWidth};

  // 4. and 5. The note display.
  refreshPitchDisplay(sources);

  // 6. The gate display: 40 × the squared gate, compared as curve + 1.
  for (std::size_t j = 0; j < d.gateCurve.size(); ++j) {
    const float gate = rowStep(sequencerLanes.gateLane, pattern, static_cast<int>(j));
    d.gateCurve[j] = gate * gate;
    const float key = d.gateCurve[j] + 1.0f;
    if (key == d.gateShown[j]) continue;
    d.gateShown[j] = key;
    trackAndDisplayLanes.gateDisplayLane.setStep(column(j), kGateDisplayScale * d.gateCurve[j]);
  }

  // 7. Keyboard display 1: the held action keys, then the pattern key, then
  // the transposition key; a key not in use writes 0 where it cannot cover
  // an earlier entry.
  d.keyHighlights.fill(0.0f);
  for (std::size_t s = 0; s < sources.slotActions.size(); ++s) {
    highlight(d.keyHighlights, sources.slotActions[s], kActionKeyPosition, d.slotHighlightValues[s]);
  }
  highlight(d.keyHighlights, sources.patternInUse, 0, kKeyHighlight);
  highlight(d.keyHighlights, sources.transposeInUse, kTransposeKeyPosition, kKeyHighlight);
  addBase(d.keyHighlights, rateFields.rowStarts, d.keyboardShown);

  // 8. The cursors of the velocity, gate and performance groups.
  d.velocityCursor = stepCursor(sources.velocityStep);
  d.gateCursor = stepCursor(sources.gateStep);
  d.performanceCursor = stepCursor(sources.performanceStep);

  // 9. Keyboard display 2: key map 1's transposition key.
  d.transposeHighlights.fill(0.0f);
  highlight(d.transposeHighlights, sources.fullTransposeInUse, 0, kKeyHighlight);
  addBase(d.transposeHighlights, rateFields.rowStarts, d.transposeKeyboardShown);
}

void HvUniClient::refreshPitchDisplay(const DisplaySourceValues& sources) {
  stepSettings.pitchDisplayStale.store(false, kRelaxed);
  EditorDisplayArrays& d = displayArrays;
  const int pattern = clampIndex(patternParameters.currentPattern.load(kRelaxed), kLanePatterns);
  const float root = record(0).derivedValue();
  const float scaleStepShift = orZero(sources.scaleStepTransposition);
  const float semitoneShift = orZero(sources.semitoneTransposition);
  const float* locks = sequencerLanes.pitchLockLane.rowValues(pattern);
  const int lockSteps = sequencerLanes.pitchLockLane.getSteps();
  for (std::size_t j = 0; j < d.stepOffsets.size(); ++j) {
    const bool locked = laneRead(locks, lockSteps, static_cast<double>(j)) > 0.0f;
    d.stepOffsets[j] = locked ? kNoTransposition : scaleStepShift;
    d.shiftedPitches[j] = rowStep(sequencerLanes.pitchLane, pattern, static_cast<int>(j)) + d.stepOffsets[j] + 12.0f;
    d.pitchBase[j] = stepBaseNote(root, locked, semitoneShift) + kDisplayNoteLift;
  }
  quantizeDisplayPitches();
  updatePitchDisplay();
}

void HvUniClient::quantizeDisplayPitches() {
  EditorDisplayArrays& d = displayArrays;
  const int32_t scale = stepSettings.scale.load(kRelaxed);
  for (std::size_t j = 0; j < d.scaledPitches.size(); ++j) {
    d.scaledPitches[j] = scaleStepOffset(scale, d.shiftedPitches[j]);
  }
}

void HvUniClient::updatePitchDisplay() {
  EditorDisplayArrays& d = displayArrays;
  for (std::size_t j = 0; j < d.pitchClasses.size(); ++j) {
    d.pitchClasses[j] = static_cast<float>(pitchClassOf(d.scaledPitches[j] + d.pitchBase[j]));
    const float key = d.pitchClasses[j] + 1.0f;
    if (key == d.pitchShown[j]) continue;
    d.pitchShown[j] = key;
    const int column = clampIndex(rateFields.stepStarts[j].load(kRelaxed), kDisplaySteps);
    trackAndDisplayLanes.pitchDisplayLane.setStep(column, d.pitchClasses[j]);
  }
}

void HvUniClient::pitchLaneEdited() {
  // The display tables are the user-interface side's: on the audio thread
  // the edit only marks the note display, and the next refresh shows it.
  if (onAudioThread()) {
    stepSettings.pitchDisplayStale.store(true, kRelaxed);
    return;
  }
  const std::lock_guard<EngineWriterMutex> writers(engineWriters);
  const std::lock_guard<std::mutex> lock(displayMutex_);
  refreshPitchDisplay(displaySources.read());
}

void HvUniClient::runLaneCommandsFromEditor() { runPendingLaneCommands(); }

void HvUniClient::loadRandomPresetFromEditor() { loadRandomPreset(); }

void HvUniClient::updateDisplaysFromEditor() { updateDisplayArrays(); }

bool HvUniClient::takeContextRedrawRequest() { return system.redrawRequest.exchange(false, std::memory_order_relaxed); }

void HvUniClient::randomizeParametersFromEditor() { randomizeParameters(); }
