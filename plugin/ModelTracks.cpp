// Step 7 of the model build: modulation tracks 2 to 8 with their records,
// then the remaining records and lane tables.

#include "plugin/HvUniClient.h"

void HvUniClient::initTrackModels() {
  // A global preset switches every modulation track on first.
  for (int index = 39; index <= 45; ++index) addToResetList(index, 1.0f);
  // ... and sets the MIDI-file length back to its middle entry.
  addToResetList(581, 0.5f);
}
