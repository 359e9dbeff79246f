#pragma once
// Stand-in for the runtime's aligned heap (objects whose members need 16- or
// 32-byte alignment are allocated here). Hosts and tests can make the next
// allocations fail, to rehearse running out of memory.

#include <cstddef>

namespace win {

/**
 * `size` bytes aligned to `alignment` (a power of two); null when the
 * alignment is no power of two, memory runs out or a failure is scripted.
 * A size of 0 gives a valid block of its own. Any thread.
 */
void* alignedMalloc(std::size_t size, std::size_t alignment);

/** Releases a block of alignedMalloc; null does nothing. Any thread. */
void alignedFree(void* block);

/** The next `count` calls of alignedMalloc answer null (0 ends a script). Any thread. */
void failNextAlignedMallocs(int count);

}  // namespace win
