// Operations of the plug-in whose work lives with the preset files and the
// editor's display arrays. Until each gets its body in its own file it does
// nothing here, so that the
// construction steps, the program selection and the editor's idle pass that
// call them already run in their final order.

#include <string>

#include "plugin/HvUniClient.h"

void HvUniClient::loadPreset(const char*, int, const char*, int) {}

void HvUniClient::loadRandomPreset() {}

std::string HvUniClient::findPresetFolder(std::string, std::string, int) { return {}; }

void HvUniClient::updateDisplayArrays() {}
