// Step 5 of the model build: the sequencer lanes with their default patterns
// and their records.

#include "plugin/HvUniClient.h"

void HvUniClient::initLaneModel() {
  // A global preset first sets the gate-time multiplier back to 1.
  addToResetList(36, 0.5f);
}
