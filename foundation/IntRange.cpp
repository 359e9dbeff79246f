#include "foundation/IntRange.h"

#include <algorithm>
#include <climits>
#include <cstdlib>

namespace {

// Spans in 64 bits: the ends of an int range can lie 2^32 - 1 apart.
int64_t span(int a, int b) { return std::llabs(static_cast<int64_t>(a) - static_cast<int64_t>(b)); }

template <typename Position>
void interpolate(Position pos, const float* a, const float* b, float* outA, float* outB) {
  if (!(pos > 0)) pos = 0;
  const auto i = static_cast<int64_t>(pos);
  const Position f = pos - static_cast<Position>(i);
  *outA = static_cast<float>(a[i] + (a[i + 1] - a[i]) * f);
  *outB = static_cast<float>(b[i] + (b[i + 1] - b[i]) * f);
}

}  // namespace

IntRange::IntRange(int a, int b) { set(a, b); }

int IntRange::set(int a, int b) {
  low = std::min(a, b);
  high = std::max(a, b);
  const int64_t width = span(a, b);
  // Equal ends have no span: every value then maps to 0 instead of dividing by zero.
  inverseSpan = width == 0 ? 0.0 : 1.0 / static_cast<double>(width);
  return static_cast<int>(std::min<int64_t>(width, INT_MAX));
}

double IntRange::normalise(double x) const { return (x - low) * inverseSpan; }

float IntRange::normalise(int x) const { return static_cast<float>(normalise(static_cast<double>(x))); }

float positionIn(int x, int high, int low) {
  if (x > high) return 1.0f;
  if (x < low) return 0.0f;
  const int64_t width = span(low, high);
  if (width == 0) return 0.0f;
  return static_cast<float>(static_cast<double>(static_cast<int64_t>(x) - low) / static_cast<double>(width));
}

float positionBetween(int x, int a, int b) {
  const int64_t width = span(a, b);
  if (width == 0) return 0.0f;
  return static_cast<float>(static_cast<double>(static_cast<int64_t>(x) - std::min(a, b)) / static_cast<double>(width));
}

void interpolatePair(float pos, const float* a, const float* b, float* outA, float* outB) {
  interpolate(pos, a, b, outA, outB);
}

void interpolatePair(double pos, const float* a, const float* b, float* outA, float* outB) {
  interpolate(pos, a, b, outA, outB);
}
