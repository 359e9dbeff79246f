// Operations of the plug-in whose work lives with the editor's display
// arrays. Until each gets its body in its own file it does
// nothing here, so that the
// construction steps, the program selection and the editor's idle pass that
// call them already run in their final order.

#include <string>

#include "plugin/HvUniClient.h"

void HvUniClient::updateDisplayArrays() {}
