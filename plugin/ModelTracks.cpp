// Step 7 of the model build: modulation tracks 2 to 8 with their records,
// then the remaining records and lane tables.

#include "plugin/HvUniClient.h"

ModulationTracks::PlayModes HvUniClient::trackPlayModes() {
  ModulationTracks::PlayModes modes{};
  for (int track = 0; track < kModulationTrackCount; ++track) {
    modes[static_cast<std::size_t>(track)] = &record(262 + 5 * track);
  }
  return modes;
}

void HvUniClient::initTrackModels() {
  modulationTracks.configure();
  configurePitchDisplayLane(trackAndDisplayLanes.pitchDisplayLane);
  configureGateDisplayLane(trackAndDisplayLanes.gateDisplayLane);
  for (int track = 0; track < kModulationTrackCount; ++track) {
    const int base = 82 + 22 * track;
    for (int offset : {0, 1, 2, 3, 4, 5, 16, 17}) markSwitch(base + offset);
    markSwitch(base + (track == 0 ? 6 : 14));  // clear
    markSwitch(38 + track);                    // on/off
    markSwitch(302 + track);                   // internal modulation
  }
  // Tracks 2 to 8 start on; track 1 starts off.
  for (int index = 39; index <= 45; ++index) initRecord(index, 0.5f, 1.0f);
  // A global preset switches every modulation track on first.
  for (int index = 39; index <= 45; ++index) addToResetList(index, 1.0f);
  // ... and sets the MIDI-file length back to its middle entry.
  addToResetList(581, 0.5f);
}
