#pragma once
// Integer types of the VST 2 stand-in: 32-bit values and pointer-sized values
// (a host callback answer may carry a pointer, e.g. to the time information).

#include <cstdint>

/** A 32-bit value of the VST 2 interface (indices, counts, flags, opcodes). */
using VstInt32 = std::int32_t;
/** A pointer-sized value of the VST 2 interface (dispatcher and host answers). */
using VstIntPtr = std::intptr_t;
