// The modulation tracks' part of the control tick.

#include <cmath>

#include "plugin/playback/ModulationTracks.h"

namespace {

constexpr auto kRelaxed = std::memory_order_relaxed;
// Track 8 drives the delay's mix before track 7 drives the synthesizer's peak.
constexpr std::array<std::size_t, kModulationTrackCount> kInternalOrder{0, 1, 2, 3, 4, 5, 7, 6};
constexpr int kLastTarget = 129;  // program change; pitch bend (130) is never a track's

uint8_t byteOf(float value, int last) { return static_cast<uint8_t>(clampIndex(value, last + 1)); }

}  // namespace

void ModulationTracks::evaluate(ModulationTrack& t, const ModulationTickInputs& in, float patternRow, std::size_t k) {
  LaneGroupInputs group;
  group.stepCount = in.stepCount;
  group.pattern = in.pattern;
  group.loopBarMode = in.ownLoopMode;
  group.globalPlayPosition = in.mainStep;
  group.globalFrom = in.globalFrom;
  group.globalTo = in.globalTo;
  t.playback.evaluate(group);
  t.range.set(t.playback.rangeFrom, t.playback.rangeTo);
  t.ownLoop.set(t.playback.loopStart, t.playback.loopEnd);

  t.modLane.setRowPosition(patternRow);
  // Only the step played is read: the display refresh copies the rows it shows.
  float v = t.modLane.currentRowValue(clampIndex(t.playback.playPosition, kLaneSteps));
  // A step from a file may be NaN, which never equals the value seen before:
  // read as 0 it is sent once, not at every tick, and never reaches a target.
  if (std::isnan(v)) v = 0.0f;
  if (v != t.laneValueSeen) {
    t.laneValueSeen = v;
    t.currentValue = v;
  }
  // The override starts unseen, so the first evaluation takes the random
  // lane's value (0 until it draws) over the step's: a track sends its first
  // step only when that step differs from the one it started on.
  const float override = in.overrides[k];
  if (override != t.overrideSeen) {
    t.overrideSeen = override;
    t.currentValue = override;
  }
  if (in.trackGates[k] != 0.0f) t.heldValue = t.currentValue;
}

void ModulationTracks::run(const ModulationTickInputs& in, ModulationOutput& out) {
  const auto patternRow = static_cast<float>(clampIndex(in.pattern, kLanePatterns));
  for (std::size_t k = 0; k < tracks_.size(); ++k) evaluate(tracks_[k], in, patternRow, k);

  for (std::size_t k = 0; k < tracks_.size(); ++k) {
    internalValues[k] = in.muteFactor * tracks_[k].heldValue;
    scaledValues[k] = internalValues[k] * 127.0f;
  }
  for (std::size_t k = 0; k < tracks_.size(); ++k) {
    ModulationTrack& t = tracks_[k];
    if (scaledValues[k] == t.lastSentMidi) continue;
    // A value from a file may lie outside 0..1: the byte stays a data byte.
    // A change the full buffer dropped goes out at the next tick.
    if (out.sendController(byteOf(in.targets[k], kLastTarget), byteOf(scaledValues[k], 127))) {
      t.lastSentMidi = scaledValues[k];
    }
  }
  for (std::size_t k = 0; k < tracks_.size(); ++k) {
    monitorValues[k].store(tracks_[k].currentValue * in.trackGates[k], std::memory_order_relaxed);
  }
  for (std::size_t k : kInternalOrder) {
    ModulationTrack& t = tracks_[k];
    if (internalValues[k] == t.lastSentSynth || !(in.internalGates[k] > 0.0f)) continue;
    t.lastSentSynth = internalValues[k];
    out.setInternalTarget(kInternalTargets[k], internalValues[k]);
  }
}

void ModulationTracks::updateRanges(float mode, float globalFrom, float globalTo) {
  for (ModulationTrack& t : tracks_) {
    if (mode > 0.0f) {
      t.range.set(t.ownLoop.from.load(kRelaxed), t.ownLoop.to.load(kRelaxed));
    } else {
      t.range.set(globalFrom, globalTo);
    }
  }
}
