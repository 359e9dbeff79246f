#pragma once
// Tests that read settings start from none: ctest runs each test in its own
// process, but a whole test binary run in one process shares the store.

#include <string>

namespace testing_support {

/** Removes every setting the named product keeps in the per-user store. */
void removeProductSettings(const char* product);

/** Removes the product's settings and names the product, so registry reads find nothing. */
void startWithEmptySettings();

/** Writes a text setting of the product. */
void writeSetting(const char* name, const char* text);

/** A setting's text, or "<missing>". */
std::string settingText(const char* name);

}  // namespace testing_support
