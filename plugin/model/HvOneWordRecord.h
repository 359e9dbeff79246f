#pragma once
// A record of the engine library that holds one word and nothing else.

#include <cstdint>

/** One pointer-sized word, 0 after construction. */
struct HvOneWordRecord {
  HvOneWordRecord() : word(0) {}
  std::uintptr_t word;
};
