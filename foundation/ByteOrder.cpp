#include "foundation/ByteOrder.h"

#include <cmath>
#include <limits>

int32_t byteSwap16(int32_t x) {
  const auto low = static_cast<uint16_t>(x);
  const auto swapped = static_cast<uint16_t>((low >> 8) | (low << 8));
  return static_cast<int16_t>(swapped);
}

uint32_t byteSwap32(uint32_t x) { return __builtin_bswap32(x); }

float byteSwap32ToFloat(uint32_t x) { return wordToFloat(byteSwap32(x)); }

float byteSwapFloat(float value) { return byteSwap32ToFloat(floatToWord(value)); }

float byteSwapDouble(double value) {
  const double swapped = std::bit_cast<double>(__builtin_bswap64(std::bit_cast<uint64_t>(value)));
  // Narrowing a double beyond the float range is undefined in C++; the value
  // a file reader expects there is the infinity of the same sign.
  if (std::isnan(swapped)) return std::numeric_limits<float>::quiet_NaN();
  if (std::fabs(swapped) > std::numeric_limits<float>::max()) {
    constexpr float kInfinity = std::numeric_limits<float>::infinity();
    return std::signbit(swapped) ? -kInfinity : kInfinity;
  }
  return static_cast<float>(swapped);
}
