#include "effects/base/EffectReports.h"

#include "foundation/MessageBox.h"

void reportUnknownParameter(const char* effectName) {
  showMessage("unknown parameter called in %s", effectName != nullptr ? effectName : "");
}

void reportFixedText(const char* text) { messageBoxOk(text); }
