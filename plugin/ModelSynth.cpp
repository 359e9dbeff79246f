// Step 6 of the model build: the synthesizer, delay, MIDI output and
// settings records, the list of global settings, the second preset category,
// then the first modulation track.

#include "plugin/HvUniClient.h"

void HvUniClient::initSynthModel() {
  // The two global-setting mirrors, in the order the settings walk them.
  addToSettingList(379, 1);  // "LOCK_ASSIGN": "CC Map Recall isolate"
  markSwitch(379);
  addToSettingList(378, 0);  // "Ignore": "ignorePrgChange"
  markSwitch(378);
  initKeptInRegistry(378, 1.0f);

  presetCategories.push_back(synthPresetsCategory());

  markSwitch(571);
  initKeptInRegistry(571, 1.0f);  // "SynthSwitch": on when absent
  addToResetList(585, 0.0f);      // a global preset starts on the split keyboard

  markSwitch(37);
  initKeptInRegistry(37, 1.0f);   // "All_Mods_Off": modulation on when absent

  // The first modulation track: a global preset switches it on first.
  addToResetList(38, 1.0f);
}
