#include "effects/filterbank/FilterStages.h"

void StageGrid::lookUp(const RowSide& row, const ColumnSide& column, const float* frequencyTable,
                       const float* dampingTable) {
  weight10 = row.rowFraction * column.columnComplement;
  weight11 = row.rowFraction * column.columnFraction;
  lookUpCorners(row, column, frequencyTable, dampingTable);
}

void StageGrid::lookUpWithLowerWeights(const RowSide& row, const ColumnSide& column, float lower10, float lower11,
                                       const float* frequencyTable, const float* dampingTable) {
  weight10 = lower10;
  weight11 = lower11;
  lookUpCorners(row, column, frequencyTable, dampingTable);
}

void StageGrid::lookUpCorners(const RowSide& row, const ColumnSide& column, const float* frequencyTable,
                              const float* dampingTable) {
  cell = row.rowBaseIndex + column.columnIndex;
  weight00 = row.rowComplement * column.columnComplement;
  cellRight = cell + 1.0f;
  weight01 = row.rowComplement * column.columnFraction;
  cellBelowUnclamped = cellRight + 10.0f;
  cellBelowRightUnclamped = cellBelowUnclamped + 1.0f;
  sampleA00 = breakpointValueAt(frequencyTable, cell);
  sampleA01 = breakpointValueAt(frequencyTable, cellRight);
  cellBelow = clampedGridPoint(cellBelowUnclamped);
  sampleA10 = breakpointValueAt(frequencyTable, cellBelow);
  cellBelowRight = clampedGridPoint(cellBelowRightUnclamped);
  sampleA11 = breakpointValueAt(frequencyTable, cellBelowRight);
  frequencyCoefficient = (sampleA00 * weight00 + sampleA01 * weight01) + (sampleA10 * weight10 + sampleA11 * weight11);
  sampleB00 = breakpointValueAt(dampingTable, cell);
  sampleB01 = breakpointValueAt(dampingTable, cellRight);
  sampleB10 = breakpointValueAt(dampingTable, cellBelow);
  sampleB11 = breakpointValueAt(dampingTable, cellBelowRight);
  dampingCoefficient = (sampleB00 * weight00 + sampleB01 * weight01) + (sampleB10 * weight10 + sampleB11 * weight11);
}
