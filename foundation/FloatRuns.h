#pragma once
// Runs of floats set to or compared with one value, eight and four at a
// time: the engine's paths for a signal that stands still use them on every
// control tick. Real-time safe.

#include <bit>
#include <cstdint>
#include <cstring>
#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace float_runs_detail {
using Four = uint32_t __attribute__((vector_size(16)));
inline Four fourAt(const float* values) {
  Four four;
  std::memcpy(&four, values, sizeof four);
  return four;
}
// Whether no bit of `four` is set, in one compare and mask where SSE2 has them.
inline bool noBitSet(Four four) {
#if defined(__SSE2__)
  return _mm_movemask_epi8(_mm_cmpeq_epi32(std::bit_cast<__m128i>(four), _mm_setzero_si128())) == 0xFFFF;
#else
  return ((four[0] | four[1]) | (four[2] | four[3])) == 0;
#endif
}
}  // namespace float_runs_detail

/** `count` floats from `out` on set to `value` (nothing for a count below 1). */
inline void fillFloats(float* out, int count, float value) {
  using float_runs_detail::Four;
  const uint32_t bits = std::bit_cast<uint32_t>(value);
  if (count < 4) {
    for (int i = 0; i < count; ++i) out[i] = value;
    return;
  }
  const Four four = {bits, bits, bits, bits};
  int i = 0;
  for (; i + 8 <= count; i += 8) {
    std::memcpy(out + i, &four, sizeof four);
    std::memcpy(out + i + 4, &four, sizeof four);
  }
  if (i + 4 <= count) std::memcpy(out + i, &four, sizeof four);
  // The last four, overlapping ones already set.
  std::memcpy(out + count - 4, &four, sizeof four);
}

/** Whether each of `count` floats from `values` on has the bits of `value` (true for a count below 1). */
inline bool allHaveBits(const float* values, int count, float value) {
  using float_runs_detail::Four;
  using float_runs_detail::fourAt;
  const uint32_t bits = std::bit_cast<uint32_t>(value);
  if (count < 4) {
    uint32_t differ = 0;
    for (int i = 0; i < count; ++i) differ |= std::bit_cast<uint32_t>(values[i]) ^ bits;
    return differ == 0;
  }
  const Four wanted = {bits, bits, bits, bits};
  Four differ = {0, 0, 0, 0};
  int i = 0;
  for (; i + 8 <= count; i += 8) differ |= (fourAt(values + i) ^ wanted) | (fourAt(values + i + 4) ^ wanted);
  if (i + 4 <= count) differ |= fourAt(values + i) ^ wanted;
  // The last four, overlapping ones already compared.
  differ |= fourAt(values + count - 4) ^ wanted;
  return float_runs_detail::noBitSet(differ);
}
