#pragma once
// Where the product's manual lies: under the install folder the installer
// records in the settings ("installpath"). The window's manual link and the
// plug-in's open-manual operation both open it. User-interface thread.

#include <string>

/** The manual's path, and whether the install folder was known. */
struct ManualLocation {
  std::string path;
  bool found = false;
};

/**
 * "installpath", a separator, "Manual", a separator and, unless
 * `folderOnly`, "Manual.htm". Without the setting (or with an empty one)
 * the path reads "empty"
 * (then "Manual.htm" unless `folderOnly`) and `found` is false: such a
 * relative path must not be handed to the shell.
 */
ManualLocation manualLocation(bool folderOnly);
