#pragma once
// Fixed-size float vectors passed by value, on which the per-voice and the
// per-step engine code runs: four voices, eight voices as two groups of
// four, and the 32 sequencer steps. Every operation is element-wise and
// written as plain loops over aligned storage, which the compiler turns into
// vector instructions; all of it is real-time safe and callable on any thread.

#include <algorithm>
#include <cstddef>

/** Four floats, 16-byte aligned: one group of four voices. */
struct alignas(16) FloatVec4 {
  static constexpr int kSize = 4;
  float x[kSize] = {};

  /** Element i, 0..3 (not range-checked: callers index with constants or loop bounds). */
  float& operator[](int i) { return x[i]; }
  float operator[](int i) const { return x[i]; }
};

// Four wide: vector x scalar, scalar x vector, vector + scalar, scalar + vector, vector - scalar.
inline FloatVec4 operator*(FloatVec4 v, float s) {
  for (float& e : v.x) e *= s;
  return v;
}
inline FloatVec4 operator*(float s, FloatVec4 v) { return v * s; }
inline FloatVec4 operator+(FloatVec4 v, float s) {
  for (float& e : v.x) e += s;
  return v;
}
inline FloatVec4 operator+(float s, FloatVec4 v) { return v + s; }
inline FloatVec4 operator-(FloatVec4 v, float s) {
  for (float& e : v.x) e -= s;
  return v;
}
/** The vector added element by element; the eight-voice sum needs it. */
inline FloatVec4 operator+(FloatVec4 a, const FloatVec4& b) {
  for (int i = 0; i < FloatVec4::kSize; ++i) a.x[i] += b.x[i];
  return a;
}

/** max(min(x, hi), lo) per element: hi wins when lo > hi is given. */
inline FloatVec4 clamp(FloatVec4 v, float hi, float lo) {
  for (float& e : v.x) e = std::max(std::min(e, hi), lo);
  return v;
}

/** x0 + x1 + x2 + x3, added left to right. */
inline float sum(const FloatVec4& v) { return ((v.x[0] + v.x[1]) + v.x[2]) + v.x[3]; }

/** Eight floats as two groups of four: voices 0..3 in group 0, 4..7 in group 1. */
struct FloatVec8 {
  static constexpr int kSize = 8;
  FloatVec4 group[2];

  /** Element i, 0..7 (not range-checked). */
  float& operator[](int i) { return group[i >> 2].x[i & 3]; }
  float operator[](int i) const { return group[i >> 2].x[i & 3]; }
};

namespace floatvec_detail {
template <typename Operation>
inline FloatVec8 zip(FloatVec8 a, const FloatVec8& b, Operation operation) {
  for (int g = 0; g < 2; ++g)
    for (int i = 0; i < FloatVec4::kSize; ++i) a.group[g].x[i] = operation(a.group[g].x[i], b.group[g].x[i]);
  return a;
}
template <typename Operation>
inline FloatVec8 map(FloatVec8 v, Operation operation) {
  for (FloatVec4& g : v.group)
    for (float& e : g.x) e = operation(e);
  return v;
}
}  // namespace floatvec_detail

// Eight wide: vector with vector (+ - x /), vector x scalar, scalar x vector,
// vector + scalar, scalar + vector, scalar - vector.
inline FloatVec8 operator+(FloatVec8 a, const FloatVec8& b) {
  return floatvec_detail::zip(a, b, [](float p, float q) { return p + q; });
}
inline FloatVec8 operator-(FloatVec8 a, const FloatVec8& b) {
  return floatvec_detail::zip(a, b, [](float p, float q) { return p - q; });
}
inline FloatVec8 operator*(FloatVec8 a, const FloatVec8& b) {
  return floatvec_detail::zip(a, b, [](float p, float q) { return p * q; });
}
inline FloatVec8 operator/(FloatVec8 a, const FloatVec8& b) {
  return floatvec_detail::zip(a, b, [](float p, float q) { return p / q; });
}
inline FloatVec8 operator*(FloatVec8 v, float s) {
  return floatvec_detail::map(v, [s](float e) { return e * s; });
}
inline FloatVec8 operator*(float s, FloatVec8 v) { return v * s; }
inline FloatVec8 operator+(FloatVec8 v, float s) {
  return floatvec_detail::map(v, [s](float e) { return e + s; });
}
inline FloatVec8 operator+(float s, FloatVec8 v) { return v + s; }
inline FloatVec8 operator-(float s, FloatVec8 v) {
  return floatvec_detail::map(v, [s](float e) { return s - e; });
}

/** max(min(x, hi), lo) per element. */
inline FloatVec8 clamp(FloatVec8 v, float hi, float lo) {
  for (FloatVec4& g : v.group) g = clamp(g, hi, lo);
  return v;
}

/** (x0 + x4) + (x1 + x5) + (x2 + x6) + (x3 + x7): each pair first, then the pairs left to right. */
inline float sum(const FloatVec8& v) { return sum(v.group[0] + v.group[1]); }

/** 32 floats, 16-byte aligned: one value per sequencer step. */
struct alignas(16) FloatVec32 {
  static constexpr int kSize = 32;
  float x[kSize] = {};

  /** Element i, 0..31 (not range-checked). */
  float& operator[](int i) { return x[i]; }
  float operator[](int i) const { return x[i]; }
};

// Thirty-two wide: vector x vector, vector + vector, vector + scalar, scalar + vector, vector x scalar.
inline FloatVec32 operator*(FloatVec32 a, const FloatVec32& b) {
  for (int i = 0; i < FloatVec32::kSize; ++i) a.x[i] *= b.x[i];
  return a;
}
inline FloatVec32 operator+(FloatVec32 a, const FloatVec32& b) {
  for (int i = 0; i < FloatVec32::kSize; ++i) a.x[i] += b.x[i];
  return a;
}
inline FloatVec32 operator+(FloatVec32 v, float s) {
  for (float& e : v.x) e += s;
  return v;
}
inline FloatVec32 operator+(float s, FloatVec32 v) { return v + s; }
inline FloatVec32 operator*(FloatVec32 v, float s) {
  for (float& e : v.x) e *= s;
  return v;
}
