// Step 3 of the model build: the transport, performance, pattern-sequencer,
// recording and settings controls of the editor's main page, with the engine
// state that belongs to them, and the first preset category.

#include "plugin/HvUniClient.h"

void HvUniClient::initTransportModel() {
  // The trigger source is a per-user setting ("trigger", off when absent).
  markSwitch(486);
  initKeptInRegistry(486, 0.0f);

  presetCategories.push_back(globalPresetsCategory());

  // The trigger mode too ("triggermode", 0 when absent).
  markSwitch(325);
  initKeptInRegistry(325, 0.0f);
}
