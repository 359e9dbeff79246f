#include "effects/time/ChorusLfoShapes.h"

#include <cmath>

#include "effects/base/HeldValues.h"

namespace {

constexpr float kHalfPi = 1.5707964f;
constexpr float kPi = 3.1415927f;
constexpr float kThreeHalfPi = 4.712389f;
constexpr float kTwoPi = 6.2831855f;
// The cube root is a power with this exponent (a float).
constexpr float kCubeRootExponent = 0.333333f;

float f(double x) { return static_cast<float>(x); }
double d(float x) { return static_cast<double>(x); }

float sineShape(float p) { return f(std::sin(d(p))); }

float triangleShape(float p) {
  if (p < kHalfPi) return f(d(p) / d(kHalfPi));
  if (p < kPi) return f(1.0 - (d(p) - d(kHalfPi)) / d(kHalfPi));
  if (p < kThreeHalfPi) return f(-(d(p) - d(kPi)) / d(kHalfPi));
  return f((d(p) - d(kPi) - d(kHalfPi)) / d(kHalfPi) - 1.0);
}

float cubicShape(float p) {
  const double t = d(triangleShape(p));
  return f(t * t * t);
}

float cubic1Shape(float p) {
  float q = f(d(p) + d(kHalfPi));
  if (q > kTwoPi) q = f(d(q) - d(kTwoPi));
  const double t = q < kPi ? d(q) / d(kPi) : (d(kTwoPi) - d(q)) / d(kPi);
  return f(2.0 * t * t * t - 1.0);
}

float signOf(float x) { return x < 0.0f ? -1.0f : 1.0f; }

float cubeRoot(float x) { return f(d(signOf(x)) * std::pow(std::fabs(d(x)), d(kCubeRootExponent))); }

// A slope-shaped value c (the triangle's value, or the cube root of the
// cubic's) placed in its quadrant.
float triangleQuadrantPhase(float c, int32_t quadrant) {
  const double slope = d(f(d(c) * d(kHalfPi)));
  const double size = d(f(std::fabs(d(c)) * d(kHalfPi)));
  switch (quadrant) {
    case 0:
      return f(slope);
    case 1:
      return f(d(kPi) - slope);
    case 2:
      return f(d(kPi) + size);
    default:
      return f(d(kTwoPi) - size);
  }
}

}  // namespace

void chorusShapeValues(ChorusLfoShape shape, const float* phases, float* values, int count) {
  // One loop per shape, so that each shape's steps are inline.
  switch (shape) {
    case ChorusLfoShape::triangle:
      for (int i = 0; i < count; ++i) values[i] = triangleShape(phases[i]);
      break;
    case ChorusLfoShape::cubic:
      for (int i = 0; i < count; ++i) values[i] = cubicShape(phases[i]);
      break;
    case ChorusLfoShape::cubic1:
      for (int i = 0; i < count; ++i) values[i] = cubic1Shape(phases[i]);
      break;
    case ChorusLfoShape::sine:
    default:
      for (int i = 0; i < count; ++i) values[i] = sineShape(phases[i]);
      break;
  }
}

ChorusLfoShape chorusShapeForValue(float value) {
  if (value > 0.75f) return ChorusLfoShape::cubic1;
  if (value > 0.5f) return ChorusLfoShape::cubic;
  if (value > 0.25f) return ChorusLfoShape::triangle;
  return ChorusLfoShape::sine;
}

ChorusShapeFunction chorusShapeFunction(ChorusLfoShape shape) {
  switch (shape) {
    case ChorusLfoShape::triangle:
      return triangleShape;
    case ChorusLfoShape::cubic:
      return cubicShape;
    case ChorusLfoShape::cubic1:
      return cubic1Shape;
    case ChorusLfoShape::sine:
    default:
      return sineShape;
  }
}

float chorusPhaseForValue(ChorusLfoShape shape, float value, float phase) {
  const int32_t quadrant = heldIndex(d(phase) / d(kTwoPi) * 3.99999, 4);
  // Every shape's values lie in −1..1; held there so the arcsine is defined.
  const float y = heldBetween(value, -1.0f, 1.0f);
  switch (shape) {
    case ChorusLfoShape::sine: {
      const float a = f(std::asin(d(y)));
      switch (quadrant) {
        case 0:
          return a;
        case 1:
          return f(d(kPi) - d(a));
        case 2:
          return f(d(kPi) + std::fabs(d(a)));
        default:
          return f(d(kTwoPi) + d(a));
      }
    }
    case ChorusLfoShape::triangle:
      return triangleQuadrantPhase(y, quadrant);
    case ChorusLfoShape::cubic:
      return triangleQuadrantPhase(cubeRoot(y), quadrant);
    case ChorusLfoShape::cubic1:
    default: {
      const float c = cubeRoot(f((d(y) + 1.0) * 0.5));
      const double scaled = d(f(d(c) * d(kPi)));
      float result = quadrant == 0 || quadrant == 3 ? f(scaled - d(kHalfPi)) : f(d(kTwoPi) - scaled - d(kHalfPi));
      if (result < 0.0f) result = f(d(result) + d(kTwoPi));
      return result;
    }
  }
}
