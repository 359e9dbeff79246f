#pragma once
// Tests that read settings start from none: ctest runs each test in its own
// process, but a whole test binary run in one process shares the store.

namespace testing_support {

/** Removes every setting the named product keeps in the per-user store. */
void removeProductSettings(const char* product);

}  // namespace testing_support
