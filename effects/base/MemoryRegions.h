#pragma once
// Entering a block of effect state in the owner's memory-region list, and
// taking it out before it is freed; a context without a list skips both.
// Construction and destruction only.

#include <cstddef>

#include "foundation/RegisteredBufferList.h"

/** Enters {`start`, `bytes`} in `regions`; nothing when `regions` is null. */
inline void enterRegion(RegisteredBufferList* regions, void* start, std::size_t bytes) {
  if (regions != nullptr) regions->add(start, bytes);
}

/** Takes the first entry starting at `start` out of `regions`; nothing when `regions` is null. */
inline void leaveRegion(RegisteredBufferList* regions, const void* start) {
  if (regions != nullptr) regions->remove(start);
}
