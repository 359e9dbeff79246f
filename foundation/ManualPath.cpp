// The manual's path under the install folder.

#include "foundation/ManualPath.h"

#include "foundation/RegistryShortcuts.h"
#include "foundation/TextFunctions.h"

ManualLocation manualLocation(bool folderOnly) {
  ManualLocation manual;
  // An empty install path counts as missing: it too would leave a relative path.
  if (readRegistryString("installpath", manual.path) && !manual.path.empty()) {
    manual.found = true;
    addTrailingBackslash(manual.path);
    manual.path += "Manual";
    addTrailingBackslash(manual.path);
  } else {
    manual.path = "empty";
  }
  if (!folderOnly) manual.path += "Manual.htm";
  return manual;
}
