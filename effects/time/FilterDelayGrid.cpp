#include "effects/time/FilterDelayGrid.h"

#include <cmath>

#include "effects/base/HeldValues.h"
#include "effects/filterbank/BreakpointTables.h"

namespace {

constexpr float kColumnScale = 2.2675737e-05f;
constexpr float kLastCell = 10.0f;
constexpr float kLastPoint = 120.0f;

/** The cell of a position: ⌊position − 0.5⌋ as a float (so 0 for every position below 1.5). */
float cellOf(float position) { return static_cast<float>(std::trunc(static_cast<double>(position) - 0.5)); }

/** The fraction past `cell`: position − cell below the last cell, else 0 (where both tables hold 1). */
float fractionOf(float position, float cell) {
  return cell < kLastCell ? static_cast<float>(static_cast<double>(position) - cell) : 0.0f;
}

float product(float a, float b) { return static_cast<float>(static_cast<double>(a) * static_cast<double>(b)); }
float sum(float a, float b) { return static_cast<float>(static_cast<double>(a) + static_cast<double>(b)); }

}  // namespace

FilterDelayGrid::FilterDelayGrid()
    : frequencyTable(getFrequencyCoefficientTable()), dampingTable(getDampingCoefficientTable()) {}

void FilterDelayGrid::setRateFactor(float sampleRate) { rateFactorLocal = sampleRate * kColumnScale; }

void FilterDelayGrid::setTone(float value) {
  const double v = static_cast<double>(heldUnit(value));
  toneAmount = static_cast<float>(v * v * v * 0.8);
  toneColumn = static_cast<float>(static_cast<double>(rateFactorLocal) * (static_cast<double>(toneAmount) + 0.01) * 10.0);
  toneCell = cellOf(toneColumn);
  toneCellClamped = heldBetween(toneCell, 0.0f, kLastCell);
  toneFraction = fractionOf(toneColumn, toneCell);
  toneComplement = static_cast<float>(1.0 - static_cast<double>(toneFraction));
  updateCorners();
}

void FilterDelayGrid::setResonance(float value) {
  resonanceAmount = static_cast<float>(static_cast<double>(heldUnit(value)) * 0.8);
  resonanceRowValue = static_cast<float>(static_cast<double>(resonanceAmount) * 10.0);
  resonanceCell = cellOf(resonanceRowValue);
  resonanceCellClamped = heldBetween(resonanceCell, 0.0f, kLastCell);
  resonanceFraction = fractionOf(resonanceRowValue, resonanceCell);
  rowOffset = 11.0f * resonanceCellClamped;
  resonanceComplement = static_cast<float>(1.0 - static_cast<double>(resonanceFraction));
  updateCorners();
}

// Every weight, corner product and partial sum is formed again from the
// stored inputs: the values are those an update of only the changed fields
// would leave.
void FilterDelayGrid::updateCorners() {
  gridIndex = rowOffset + toneCellClamped;
  index01 = heldBetween(gridIndex + 1.0f, 0.0f, kLastPoint);
  index10 = heldBetween(gridIndex + 11.0f, 0.0f, kLastPoint);
  index11 = heldBetween(gridIndex + 12.0f, 0.0f, kLastPoint);
  frequency00 = breakpointValueAt(frequencyTable, gridIndex);
  frequency01 = breakpointValueAt(frequencyTable, index01);
  frequency10 = breakpointValueAt(frequencyTable, index10);
  frequency11 = breakpointValueAt(frequencyTable, index11);
  damping00 = breakpointValueAt(dampingTable, gridIndex);
  damping01 = breakpointValueAt(dampingTable, index01);

  weight00 = product(resonanceComplement, toneComplement);
  weight01 = product(resonanceComplement, toneFraction);
  weight10 = product(resonanceFraction, toneComplement);
  weight11 = product(resonanceFraction, toneFraction);

  frequencyProduct00 = product(frequency00, weight00);
  frequencyProduct01 = product(frequency01, weight01);
  frequencyProduct10 = product(frequency10, weight10);
  frequencyProduct11 = product(frequency11, weight11);
  frequencyRow0Sum = sum(frequencyProduct00, frequencyProduct01);
  frequencyRow1Sum = sum(frequencyProduct11, frequencyProduct10);
  svfFrequency = sum(frequencyRow0Sum, frequencyRow1Sum);

  dampingProduct00 = product(damping00, weight00);
  dampingProduct01 = product(damping01, weight01);
  dampingRow0Sum = sum(dampingProduct00, dampingProduct01);
}

void FilterDelayGrid::controlStep() {
  damping10 = breakpointValueAt(dampingTable, index10);
  damping11 = breakpointValueAt(dampingTable, index11);
  svfDamping = static_cast<float>(static_cast<double>(damping11) * weight11 +
                                  static_cast<double>(weight10) * damping10 + static_cast<double>(dampingRow0Sum));
}
