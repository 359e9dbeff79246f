// Step 4 of the model build: the scale tables and the records of the root
// key, the scale and the keyboard transposition.

#include "plugin/HvUniClient.h"

void HvUniClient::initScaleModel() {
  initRecord(0, 0.5f, 60.0f);  // root key: MIDI note 60
  // Scale 0, "Chromatic ": the record keeps the menu's scaled value.
  initRecord(1, 0.02336435206234455f, 0.7943879961967468f);
  initRecord(387, 0.0f, 0.0f);  // "transmode": transpose in semitones
  initRecord(386, 0.0f, 0.0f);
  initRecord(385, 0.0f, 0.0f);
}
