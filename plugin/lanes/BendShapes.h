#pragma once
// The pitch-bend curves: 30 curves of 32 points in -1..1, one per row of the
// bend-shape table, which the engine's pitch-bend playback reads point by
// point. The points are generated from the formulas in BendShapes.cpp.

#include <array>

/** Number of bend curves (rows of the bend-shape table). */
inline constexpr int kBendShapeCount = 30;
/** Points per curve. */
inline constexpr int kBendShapePoints = 32;

/** Point `point` (0..31) of curve `shape` (0..29); 0 outside both ranges. Any thread. */
float bendShapePoint(int shape, int point);

/** Every point of curve `shape` (0..29; zeros outside). */
std::array<float, kBendShapePoints> bendShapeCurve(int shape);
