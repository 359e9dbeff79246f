#pragma once
// Runs of floats set to or compared with one value, four at a time: the
// engine's paths for a signal that stands still use them on every control
// tick. Real-time safe.

#include <bit>
#include <cstdint>
#include <cstring>

/** `count` floats from `out` on set to `value` (nothing for a count below 1). */
inline void fillFloats(float* out, int count, float value) {
  using Four = float __attribute__((vector_size(16)));
  const Four four = {value, value, value, value};
  int i = 0;
  for (; i + 4 <= count; i += 4) std::memcpy(out + i, &four, sizeof four);
  for (; i < count; ++i) out[i] = value;
}

/** Whether each of `count` floats from `values` on has the bits of `value` (true for a count below 1). */
inline bool allHaveBits(const float* values, int count, float value) {
  using Four = uint32_t __attribute__((vector_size(16)));
  const uint32_t bits = std::bit_cast<uint32_t>(value);
  const Four wanted = {bits, bits, bits, bits};
  Four differ = {0, 0, 0, 0};
  int i = 0;
  for (; i + 4 <= count; i += 4) {
    Four four;
    std::memcpy(&four, values + i, sizeof four);
    differ |= four ^ wanted;
  }
  uint32_t rest = (differ[0] | differ[1]) | (differ[2] | differ[3]);
  for (; i < count; ++i) rest |= std::bit_cast<uint32_t>(values[i]) ^ bits;
  return rest == 0;
}
