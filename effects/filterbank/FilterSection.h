#pragma once
// One filter section of the filter bank: the record that places a section
// stage on the two breakpoint grids and interpolates its frequency
// coefficient and the upper-row part of its damping bilinearly. Every
// weight, grid value, term and sum is a field of its own, and each
// operation recomputes one value and everything downstream of it.
// Parameter setting moves a section's row, the recompute pass its column;
// the per-block update completes the damping. Control thread of the effect
// (between blocks); nothing allocates.

#include "effects/filterbank/BreakpointTables.h"
#include "effects/filterbank/GridPlacement.h"

/**
 * A section at grid point p = `rowBaseIndex` + `columnIndex` with its row
 * and column fractions: it combines p, p + 1, p + 11 and p + 12 (the lower
 * two clamped to 0..120). Every field is a float, whole numbers included.
 * The caller keeps p + 1 within 0..120 (a row index of 9 at most, a column
 * index of 0 to 10).
 */
struct FilterSection {
  float columnIndex = 0.0f;
  float columnFraction = 0.0f;
  float rowFraction = 0.0f;
  float rowBaseIndex = 0.0f;
  float columnComplement = 0.0f;
  float rowComplement = 0.0f;
  float weight00 = 0.0f;  ///< rowComplement × columnComplement: point p
  float weight01 = 0.0f;  ///< rowComplement × columnFraction: point p + 1
  float weight10 = 0.0f;  ///< columnComplement × rowFraction: point p + 11
  float weight11 = 0.0f;  ///< rowFraction × columnFraction: point p + 12
  float sampleA00 = 0.0f;
  float termA00 = 0.0f;
  float sampleA01 = 0.0f;
  float termA01 = 0.0f;
  float sumA0 = 0.0f;
  float cellBelow = 0.0f;  ///< p + 11, clamped to 0..120
  float sampleA10 = 0.0f;
  float termA10 = 0.0f;
  float cellBelowRight = 0.0f;  ///< p + 12, clamped to 0..120
  float sampleA11 = 0.0f;
  float termA11 = 0.0f;
  float sumA1 = 0.0f;
  float frequencyCoefficient = 0.0f;  ///< the section stage's frequency coefficient
  float sampleB00 = 0.0f;
  float termB00 = 0.0f;
  float sampleB01 = 0.0f;
  float termB01 = 0.0f;
  float sumB0 = 0.0f;  ///< the upper-row part of the damping

  /**
   * Moves the section to the point of `columnIndex` and `rowBaseIndex`: the
   * six grid values (only the lower-row points clamped), then every term and
   * sum with the weights as they stand.
   */
  void updateSection(const float* frequencyTable, const float* dampingTable);
  /** weight00, then its terms and sums. */
  void updateWeight00();
  /** weight01, then its terms and sums. */
  void updateWeight01();
  /** weight10, then termA10, sumA1, frequencyCoefficient. */
  void updateWeight10();
  /** weight11, then termA11, sumA1, frequencyCoefficient. */
  void updateWeight11();
  /** termA00, sumA0, frequencyCoefficient. */
  void updateTermA00();
  /** termA01, sumA0, frequencyCoefficient. */
  void updateTermA01();
  /** sumA0, frequencyCoefficient. */
  void updateSumA0();
  /** termA10, sumA1, frequencyCoefficient. */
  void updateTermA10();
  /** termA11, sumA1, frequencyCoefficient. */
  void updateTermA11();
  /** sumA1, frequencyCoefficient. */
  void updateSumA1();
  /** frequencyCoefficient = sumA0 + sumA1. */
  void updateFrequencyCoefficient();
  /** termB00, sumB0. */
  void updateTermB00();
  /** termB01, sumB0. */
  void updateTermB01();
  /** sumB0 = termB00 + termB01. */
  void updateSumB0();

  /** The row refresh: row fields from `place`, updateSection, rowComplement, the four weights. */
  void moveToRow(const RowPlace& place, const float* frequencyTable, const float* dampingTable);
  /** The column refresh: column fields from `place`, updateSection, columnComplement, the four weights. */
  void moveToColumn(const ColumnPlace& place, const float* frequencyTable, const float* dampingTable);
};

/** A grid point held to the tables' points 0..120, as the lower-row points are. */
inline float clampedGridPoint(float point) {
  constexpr float kLastPoint = static_cast<float>(kBreakpointCount - 1);
  return point > kLastPoint ? kLastPoint : (point < 0.0f ? 0.0f : point);
}
