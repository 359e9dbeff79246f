// The names and defaults of the product's own settings.

#include "plugin/state/SettingNames.h"

#include <string>

#include "foundation/LibraryGlobals.h"
#include "foundation/TextFunctions.h"
#include "platform/win/KnownFolders.h"

const char* globalSettingName(int index) {
  switch (index) {
    case 0:
      return kIgnoreProgramChangeSetting;
    case 1:
      return kCcMapRecallIsolateSetting;
    default:
      return nullptr;
  }
}

int globalSettingDefault(int index) { return index == 0 ? 1 : 0; }

std::string defaultInstallPath() {
  return win::programsPath() + kPathSeparator + "Halvardsoft" + kPathSeparator + getProductName() + kPathSeparator;
}
