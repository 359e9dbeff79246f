#pragma once
// The coefficient grid of the filter delay's state-variable filter: Tone and
// Resonance pick a cell of the filter bank's two 11 × 11 breakpoint tables
// (columns by Tone, scaled with the sample rate; rows by Resonance) and a
// fraction past it, and the four corners around it are weighed bilinearly
// into the frequency coefficient f and the damping q. A cell comes from the
// position less a half, so fractions run up to 1.5 and the weights
// extrapolate past the next corner. f follows a change at once, q at the
// effect's next control step. Every intermediate value is kept, as the
// filter delay's fields; nothing allocates. The owner's thread.

#include <cstdint>

/** The grid's fields, in the order they are derived. */
struct FilterDelayGrid {
  /** Points per table, the count the filter delay keeps beside each. */
  static constexpr int32_t kTablePoints = 121;

  /** Points the tables at the filter bank's frequency and damping grids. */
  FilterDelayGrid();

  /** The column scale of `sampleRate`: rate × 2.2675737e-05 (1 at 44.1 kHz). A column keeps its old scale until Tone is set again. */
  void setRateFactor(float sampleRate);
  /** Tone v (held into 0..1, NaN as 0): t = 0.8 v³, the column y = scale × (t + 0.01) × 10, its cell and fraction; then f. */
  void setTone(float value);
  /** Resonance v (held into 0..1, NaN as 0): r = 8 v, its cell and fraction; then f. */
  void setResonance(float value);
  /** The control step's part: the lower row's damping corners at the stored indices, and q. */
  void controlStep();

  float toneAmount = 0.0f;       ///< t: 0..0.8, also the tone crossfade
  float resonanceAmount = 0.0f;  ///< Resonance × 0.8
  float rateFactorLocal = 0.0f;
  float toneColumn = 0.0f;  ///< y
  float toneCell = 0.0f;    ///< ⌊y − 0.5⌋
  float toneCellClamped = 0.0f;
  float toneFraction = 0.0f;  ///< y − cell below cell 10, else 0
  float resonanceRowValue = 0.0f;  ///< r
  float resonanceCell = 0.0f;
  float resonanceCellClamped = 0.0f;
  float resonanceFraction = 0.0f;
  float rowOffset = 0.0f;  ///< 11 × the clamped resonance cell
  float gridIndex = 0.0f;  ///< corner (0,0)
  float toneComplement = 1.0f;       ///< 1 − toneFraction
  float resonanceComplement = 1.0f;  ///< 1 − resonanceFraction
  float weight00 = 0.0f;
  float index01 = 0.0f;
  float weight01 = 0.0f;
  float index10 = 0.0f;
  float weight10 = 0.0f;
  float index11 = 0.0f;
  float weight11 = 0.0f;
  const float* frequencyTable;
  int32_t frequencyCount = kTablePoints;
  float frequency00 = 0.0f, frequency01 = 0.0f, frequency10 = 0.0f, frequency11 = 0.0f;
  float frequencyProduct00 = 0.0f, frequencyProduct01 = 0.0f, frequencyProduct10 = 0.0f, frequencyProduct11 = 0.0f;
  float frequencyRow0Sum = 0.0f;
  float frequencyRow1Sum = 0.0f;
  float svfFrequency = 0.0f;  ///< f
  const float* dampingTable;
  int32_t dampingCount = kTablePoints;
  float damping00 = 0.0f, damping01 = 0.0f;
  float dampingProduct00 = 0.0f, dampingProduct01 = 0.0f;
  float dampingRow0Sum = 0.0f;
  float damping10 = 0.0f, damping11 = 0.0f;
  float svfDamping = 0.0f;  ///< q

 private:
  void updateCorners();
};
