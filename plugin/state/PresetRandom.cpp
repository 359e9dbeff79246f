#include "plugin/state/PresetRandom.h"

#include <ctime>

#include "foundation/LibraryRandom.h"

std::uint32_t PresetRandom::secondsNow() { return static_cast<std::uint32_t>(std::time(nullptr)); }

int PresetRandom::next() {
  if (!seeded_) {
    librarySrand(clock != nullptr ? clock() : secondsNow());
    seeded_ = true;
  }
  return libraryRand();
}
