// The pitch-bend curves. With x = i / 32 for point i = 0..31:
//
//   row  0   sqrt(x), except point 31 = 0 (the bend springs back at the end)
//   row  1   1, 0.975, then sqrt((32 - i) / 32) from point 2 on
//   row  2   -sqrt(x)
//   row  3   -sqrt((31 - i) / 32)                     (ends at 0)
//   row  4   x^2
//   row  5   ((31 - i) / 32)^2                        (ends at 0)
//   row  6   -x^2
//   row  7   -((31 - i) / 32)^2                       (ends at 0)
//   row  8   sin(pi x), except point 0 = sin(pi / 32) and point 31 = 0
//   row  9   -(row 8)
//   row 10   sin(2 pi x)       row 11   -(row 10)
//   row 12   sin(3 pi x)       row 13   -(row 12)
//   row 14   sin(4 pi x)       row 15   -(row 14)
//   row 16   ((i mod 16) / 16)^1.5, two rising ramps   row 17   -(row 16)
//   row 18   |row 10|          row 19   -(row 18)
//   row 20   row 15
//   rows 21..29   0 (reserved curves, flat)
//
// Every point lies within -1..1. The curves are computed in double precision
// and stored as floats.

#include "plugin/lanes/BendShapes.h"

#include <cmath>
#include <numbers>

namespace {

double fullSine(double periods, int point) {
  return std::sin(2.0 * std::numbers::pi * periods * static_cast<double>(point) / kBendShapePoints);
}

double rawPoint(int shape, int i) {
  const double x = static_cast<double>(i) / kBendShapePoints;
  const double fromEnd = static_cast<double>(31 - i) / kBendShapePoints;
  switch (shape) {
    case 0:
      return i == 31 ? 0.0 : std::sqrt(x);
    case 1:
      if (i == 0) return 1.0;
      if (i == 1) return 0.975;
      return std::sqrt(static_cast<double>(32 - i) / kBendShapePoints);
    case 2:
      return -std::sqrt(x);
    case 3:
      return -std::sqrt(fromEnd);
    case 4:
      return x * x;
    case 5:
      return fromEnd * fromEnd;
    case 6:
      return -x * x;
    case 7:
      return -fromEnd * fromEnd;
    case 8:
      if (i == 0) return std::sin(std::numbers::pi / kBendShapePoints);
      if (i == 31) return 0.0;
      return std::sin(std::numbers::pi * x);
    case 9:
      return -rawPoint(8, i);
    case 10:
      return fullSine(1.0, i);
    case 11:
      return -fullSine(1.0, i);
    case 12:
      return fullSine(1.5, i);
    case 13:
      return -fullSine(1.5, i);
    case 14:
      return fullSine(2.0, i);
    case 15:
      return -fullSine(2.0, i);
    case 16:
      return std::pow(static_cast<double>(i % 16) / 16.0, 1.5);
    case 17:
      return -rawPoint(16, i);
    case 18:
      return std::fabs(rawPoint(10, i));
    case 19:
      return -rawPoint(18, i);
    case 20:
      return rawPoint(15, i);
    default:
      return 0.0;
  }
}

}  // namespace

float bendShapePoint(int shape, int point) {
  if (shape < 0 || shape >= kBendShapeCount || point < 0 || point >= kBendShapePoints) return 0.0f;
  return static_cast<float>(rawPoint(shape, point));
}

std::array<float, kBendShapePoints> bendShapeCurve(int shape) {
  std::array<float, kBendShapePoints> curve{};
  for (int i = 0; i < kBendShapePoints; ++i) curve[static_cast<std::size_t>(i)] = bendShapePoint(shape, i);
  return curve;
}
