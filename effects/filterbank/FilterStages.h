#pragma once
// The state-variable stages the filter bank's networks are built of: one
// channel's state and its per-sample step (audio thread), and the stage
// records with the coefficients the per-block update completes from the
// breakpoint grids (control side, between blocks). Nothing allocates.

#include "effects/base/DenormalGuards.h"
#include "effects/filterbank/FilterSection.h"

/** One channel of a two-pole state-variable stage (Chamberlin form). */
struct StageChannel {
  float band = 0.0f;       ///< band-pass output of the sample
  float bandState = 0.0f;  ///< band integrator: band + ε
  float low = 0.0f;        ///< low-pass output of the sample
  float lowState = 0.0f;   ///< low integrator: low + ε
  float high = 0.0f;       ///< high-pass output; the next sample's band starts from it
};

/**
 * One sample of `channel` on `input` with frequency coefficient `g` and
 * damping `k`, in double, each value rounded as it is stored; ε (the float
 * 1e-18) keeps the integrators off the subnormal range. The outputs are the
 * channel's band, low and high as just computed.
 */
inline void tickStage(StageChannel& channel, float input, float g, float k) {
  channel.band = static_cast<float>(static_cast<double>(g) * static_cast<double>(channel.high) +
                                    static_cast<double>(channel.bandState));
  channel.bandState = static_cast<float>(static_cast<double>(channel.band) + kNewerDenormalGuard);
  channel.low = static_cast<float>(static_cast<double>(g) * static_cast<double>(channel.bandState) +
                                   static_cast<double>(channel.lowState));
  channel.lowState = static_cast<float>(static_cast<double>(channel.low) + kNewerDenormalGuard);
  channel.high = static_cast<float>(static_cast<double>(input) -
                                    (static_cast<double>(k) * static_cast<double>(channel.bandState) +
                                     static_cast<double>(channel.lowState)));
}

/** Which output of a stage a network takes. */
enum class StageOutput { high, band, low };

/** The `output` of `channel` for the sample just run. */
inline float stageOutput(const StageChannel& channel, StageOutput output) {
  switch (output) {
    case StageOutput::high:
      return channel.high;
    case StageOutput::band:
      return channel.band;
    case StageOutput::low:
      break;
  }
  return channel.low;
}

/** The row side of a grid lookup: a section's or a second stage's row. */
struct RowSide {
  float rowFraction = 0.0f;
  float rowBaseIndex = 0.0f;
  float rowComplement = 0.0f;
};

/** The column side of a grid lookup: a section's or a column stage's column. */
struct ColumnSide {
  float columnIndex = 0.0f;
  float columnFraction = 0.0f;
  float columnComplement = 0.0f;
};

/** A section's row side. */
inline RowSide rowSideOf(const FilterSection& section) {
  return {section.rowFraction, section.rowBaseIndex, section.rowComplement};
}
/** A section's column side. */
inline ColumnSide columnSideOf(const FilterSection& section) {
  return {section.columnIndex, section.columnFraction, section.columnComplement};
}

/**
 * The bilinear lookup of a second or column stage, with its working values:
 * the four corners of its cell (the lower two clamped to 0..120), their
 * weights and grid values, and the stage's two coefficients.
 */
struct StageGrid {
  float cell = 0.0f;
  float weight00 = 0.0f;
  float cellRight = 0.0f;
  float weight01 = 0.0f;
  float cellBelowUnclamped = 0.0f;
  float weight10 = 0.0f;
  float cellBelowRightUnclamped = 0.0f;
  float weight11 = 0.0f;
  float sampleA00 = 0.0f;
  float sampleA01 = 0.0f;
  float cellBelow = 0.0f;
  float sampleA10 = 0.0f;
  float cellBelowRight = 0.0f;
  float sampleA11 = 0.0f;
  float frequencyCoefficient = 0.0f;  ///< the stage's g
  float sampleB00 = 0.0f;
  float sampleB01 = 0.0f;
  float sampleB10 = 0.0f;
  float sampleB11 = 0.0f;
  float dampingCoefficient = 0.0f;  ///< the stage's k

  /** The lookup at row `row` and column `column`, all four weights formed from them. */
  void lookUp(const RowSide& row, const ColumnSide& column, const float* frequencyTable, const float* dampingTable);
  /** The lookup with the lower-row weights given (`lower10`, `lower11`) rather than formed. */
  void lookUpWithLowerWeights(const RowSide& row, const ColumnSide& column, float lower10, float lower11,
                              const float* frequencyTable, const float* dampingTable);

 private:
  void lookUpCorners(const RowSide& row, const ColumnSide& column, const float* frequencyTable,
                     const float* dampingTable);
};

/**
 * A section stage: its column scale (columns per hertz, 20 / sample rate),
 * its section, the lower-row damping the per-block update adds, and the
 * channels. g is the section's frequencyCoefficient, k `dampingCoefficient`.
 */
struct SectionStage {
  float columnScale = 0.0f;
  FilterSection section;
  float sampleB10 = 0.0f;
  float sampleB11 = 0.0f;
  float dampingCoefficient = 0.0f;
  StageChannel left;
  StageChannel right;
};

/** A second stage: a row of its own on the column of the section stage before it. */
struct SecondStage {
  RowSide row;
  StageGrid grid;
  StageChannel left;
  StageChannel right;
};

/** A column stage: a column of its own on the row of another stage of its network. */
struct ColumnStage {
  ColumnSide column;
  StageGrid grid;
  StageChannel left;
  StageChannel right;
};

/**
 * The column stage after sections 10, 12 and 14: a column of its own on the
 * section's row, whose lower-row weights parameter setting and the
 * recompute pass keep up to date.
 */
struct AltColumnStage {
  float columnIndex = 0.0f;
  float altColumnFraction = 0.0f;
  float altColumnComplement = 0.0f;
  float altWeight10 = 0.0f;  ///< altColumnComplement × the section's rowFraction
  float altWeight11 = 0.0f;  ///< altColumnFraction × the section's rowFraction
  StageGrid grid;
  StageChannel left;
  StageChannel right;

  ColumnSide column() const { return {columnIndex, altColumnFraction, altColumnComplement}; }
};

/** The right channel's first stage of dual types 8 and 9: the section stage's g with a damping of its own. */
struct TwinStage {
  float twinSampleB10 = 0.0f;
  float twinSampleB11 = 0.0f;
  float twinDampingCoefficient = 0.0f;
  StageChannel right;
};

/**
 * The section completion: the two lower-row damping points of `section`'s
 * cell and the full bilinear damping, (weight10 × B10 + weight11 × B11) +
 * sumB0.
 */
inline void completeDamping(const FilterSection& section, const float* dampingTable, float& sampleB10,
                            float& sampleB11, float& dampingCoefficient) {
  sampleB10 = breakpointValueAt(dampingTable, section.cellBelow);
  sampleB11 = breakpointValueAt(dampingTable, section.cellBelowRight);
  dampingCoefficient = (section.weight10 * sampleB10 + section.weight11 * sampleB11) + section.sumB0;
}

/** The section completion of a section stage into its own damping members. */
inline void completeSectionStage(SectionStage& stage, const float* dampingTable) {
  completeDamping(stage.section, dampingTable, stage.sampleB10, stage.sampleB11, stage.dampingCoefficient);
}

/** altWeight10 := altColumnComplement × `section`'s rowFraction. */
inline void updateAltWeight10(const FilterSection& section, AltColumnStage& stage) {
  stage.altWeight10 = stage.altColumnComplement * section.rowFraction;
}
/** altWeight11 := altColumnFraction × `section`'s rowFraction. */
inline void updateAltWeight11(const FilterSection& section, AltColumnStage& stage) {
  stage.altWeight11 = stage.altColumnFraction * section.rowFraction;
}
