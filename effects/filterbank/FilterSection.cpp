#include "effects/filterbank/FilterSection.h"

void FilterSection::updateSection(const float* frequencyTable, const float* dampingTable) {
  const float point = rowBaseIndex + columnIndex;
  const float right = point + 1.0f;
  const float below = right + 10.0f;
  const float belowRight = below + 1.0f;
  sampleA00 = breakpointValueAt(frequencyTable, point);
  updateTermA00();
  sampleA01 = breakpointValueAt(frequencyTable, right);
  updateTermA01();
  cellBelow = clampedGridPoint(below);
  sampleA10 = breakpointValueAt(frequencyTable, cellBelow);
  updateTermA10();
  cellBelowRight = clampedGridPoint(belowRight);
  sampleA11 = breakpointValueAt(frequencyTable, cellBelowRight);
  updateTermA11();
  sampleB00 = breakpointValueAt(dampingTable, point);
  updateTermB00();
  sampleB01 = breakpointValueAt(dampingTable, right);
  updateTermB01();
}

void FilterSection::updateWeight00() {
  weight00 = rowComplement * columnComplement;
  updateTermA00();
  updateTermB00();
}

void FilterSection::updateWeight01() {
  weight01 = rowComplement * columnFraction;
  updateTermA01();
  updateTermB01();
}

void FilterSection::updateWeight10() {
  weight10 = columnComplement * rowFraction;
  updateTermA10();
}

void FilterSection::updateWeight11() {
  weight11 = rowFraction * columnFraction;
  updateTermA11();
}

void FilterSection::updateTermA00() {
  termA00 = sampleA00 * weight00;
  updateSumA0();
}

void FilterSection::updateTermA01() {
  termA01 = sampleA01 * weight01;
  updateSumA0();
}

void FilterSection::updateSumA0() {
  sumA0 = termA00 + termA01;
  updateFrequencyCoefficient();
}

void FilterSection::updateTermA10() {
  termA10 = sampleA10 * weight10;
  updateSumA1();
}

void FilterSection::updateTermA11() {
  termA11 = sampleA11 * weight11;
  updateSumA1();
}

void FilterSection::updateSumA1() {
  sumA1 = termA10 + termA11;
  updateFrequencyCoefficient();
}

void FilterSection::updateFrequencyCoefficient() { frequencyCoefficient = sumA0 + sumA1; }

void FilterSection::updateTermB00() {
  termB00 = sampleB00 * weight00;
  updateSumB0();
}

void FilterSection::updateTermB01() {
  termB01 = sampleB01 * weight01;
  updateSumB0();
}

void FilterSection::updateSumB0() { sumB0 = termB00 + termB01; }

void FilterSection::moveToRow(const RowPlace& place, const float* frequencyTable, const float* dampingTable) {
  rowFraction = place.rowFraction;
  rowBaseIndex = place.rowBaseIndex;
  updateSection(frequencyTable, dampingTable);
  rowComplement = 1.0f - rowFraction;
  updateWeight00();
  updateWeight01();
  updateWeight10();
  updateWeight11();
}

void FilterSection::moveToColumn(const ColumnPlace& place, const float* frequencyTable, const float* dampingTable) {
  columnIndex = place.columnIndex;
  columnFraction = place.columnFraction;
  updateSection(frequencyTable, dampingTable);
  columnComplement = place.columnComplement;
  updateWeight00();
  updateWeight01();
  updateWeight10();
  updateWeight11();
}
