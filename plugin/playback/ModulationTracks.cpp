#include "plugin/playback/ModulationTracks.h"

#include <cstddef>

#include "plugin/lanes/DefaultLanePatterns.h"

namespace {

constexpr uint32_t kTrackLaneFlags = 0x01220200;    // as the velocity and gate lanes
constexpr uint32_t kTrackDisplayFlags = 0x00808000; // integer values
constexpr int kTrackLaneKey = 3;                    // shared with the velocity and gate lanes
constexpr int kTrackDisplayCopyKey = 2922;

struct TrackKeys {
  int tableCopyKey;
  int loopBarCopyKey;
};
constexpr std::array<TrackKeys, kModulationTrackCount> kTrackKeys{{
    {995, 924}, {1305, 1252}, {1424, 1371}, {1543, 1490}, {1662, 1609}, {1781, 1728}, {1900, 1847}, {2019, 1966}}};

constexpr PatternLoopZones loopZones(LoopZone first4, LoopZone rest) {
  PatternLoopZones zones{};
  for (std::size_t p = 0; p < zones.size(); ++p) zones[p] = p < 4 ? first4 : rest;
  return zones;
}
constexpr PatternLoopZones kTrack1Zones = loopZones({0, 7}, {0, 7});
constexpr PatternLoopZones kTrackZones = loopZones({0, 7}, {6, 12});
constexpr PatternLoopZones kTrack5Zones = loopZones({0, 11}, {6, 12});

// Track 3 starts with four rows: two short rising figures, a falling ramp
// and a rising ramp.
using Row = std::array<float, kLaneSteps>;
constexpr std::array<Row, 4> kTrack3Rows{{
    {0.026538f, 0.026538f, 0.105577f, 0.140577f, 0.143269f, 0.370769f, 0.123077f, 0.123077f},
    {0.000000f, 0.015385f, 0.030769f, 0.046154f, 0.061538f, 0.076923f, 0.092308f, 0.107692f},
    {0.538462f, 0.521092f, 0.503722f, 0.486352f, 0.468983f, 0.451613f, 0.434243f, 0.416873f,
     0.399504f, 0.382134f, 0.364764f, 0.347395f, 0.330025f, 0.312655f, 0.295285f, 0.277916f,
     0.260546f, 0.243176f, 0.225807f, 0.208437f, 0.191067f, 0.173697f, 0.156328f, 0.138958f,
     0.121588f, 0.104218f, 0.086849f, 0.069479f, 0.052109f, 0.034740f, 0.017370f, 0.000000f},
    {0.000000f, 0.014904f, 0.029808f, 0.044712f, 0.059615f, 0.074519f, 0.089423f, 0.104327f,
     0.119231f, 0.134135f, 0.149038f, 0.163942f, 0.178846f, 0.193750f, 0.208654f, 0.223558f,
     0.238462f, 0.253365f, 0.268269f, 0.283173f, 0.298077f, 0.312981f, 0.327885f, 0.342788f,
     0.357692f, 0.372596f, 0.387500f, 0.402404f, 0.417308f, 0.432211f, 0.447115f, 0.462019f},
}};
constexpr std::array<int, 4> kTrack3RowSteps{8, 8, 32, 32};

const PatternLoopZones& zonesOf(std::size_t track) {
  if (track == 0) return kTrack1Zones;
  return track == 4 ? kTrack5Zones : kTrackZones;
}

void fillTrack3(HvTableXY& table) {
  for (std::size_t row = 0; row < kTrack3Rows.size(); ++row) {
    for (int column = 0; column < kTrack3RowSteps[row]; column += 8) {
      std::array<float, 8> group{};
      for (std::size_t i = 0; i < group.size(); ++i) group[i] = kTrack3Rows[row][static_cast<std::size_t>(column) + i];
      fillRowSteps(table, static_cast<int>(row), column, group);
    }
    table.setRowPosition(static_cast<float>(row));
  }
}

}  // namespace

ModulationTracks::ModulationTracks(TrackAndDisplayLanes& lanes, const PlayModes& playModes)
    : lanes_(lanes),
      tracks_{{{lanes.tracks[0], *playModes[0]},
               {lanes.tracks[1], *playModes[1]},
               {lanes.tracks[2], *playModes[2]},
               {lanes.tracks[3], *playModes[3]},
               {lanes.tracks[4], *playModes[4]},
               {lanes.tracks[5], *playModes[5]},
               {lanes.tracks[6], *playModes[6]},
               {lanes.tracks[7], *playModes[7]}}} {}

ModulationTrack& ModulationTracks::track(int track) {
  return tracks_[track >= 0 && track < kModulationTrackCount ? static_cast<std::size_t>(track) : 0];
}

const ModulationTrack& ModulationTracks::track(int track) const {
  return tracks_[track >= 0 && track < kModulationTrackCount ? static_cast<std::size_t>(track) : 0];
}

void ModulationTracks::copyRowValues(int pattern) {
  for (ModulationTrack& t : tracks_) {
    const HvTable* row = t.modLane.getRow(pattern);
    for (std::size_t i = 0; i < t.rowValues.size(); ++i) {
      t.rowValues[i] = row != nullptr ? row->rawValue(static_cast<int>(i)) : 0.0f;
    }
  }
}

void ModulationTracks::configure() {
  for (std::size_t k = 0; k < tracks_.size(); ++k) {
    ModulationTrack& t = tracks_[k];
    configureLoopBar(t.modLoopZones, kTrackKeys[k].loopBarCopyKey, zonesOf(k));
    t.candidates.init(kModulationTrackSeeds[k]);
    configureLaneTable(t.modLane, 0.0f, 1.0f, 0.0f, kTrackLaneKey, kTrackKeys[k].tableCopyKey, kTrackLaneFlags);
    t.modLane.setRowCount(kLanePatterns);
    if (k == 2) fillTrack3(t.modLane);  // it stands at its last row until the first evaluation
    displaySources[k] = t.rowValues.data();
  }
  displaySources[kModulationTrackCount] = tracks_.back().rowValues.data();
  displayStepWidths.fill(1.0f);
  float column = 0.0f;
  for (std::size_t i = 0; i < displayColumns.size(); ++i) {
    displayColumns[i] = column;
    column += displayStepWidths[i];
  }
  lastShown.fill(-1.0f);

  HvTableXY& display = lanes_.trackDisplayTable;
  configureLaneTable(display, 0.0f, 127.0f, 0.0f, HvInitInterface::kNoKey, kTrackDisplayCopyKey, kTrackDisplayFlags);
  display.setRowCount(kLanePatterns);
}
