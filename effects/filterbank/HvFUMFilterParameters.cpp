// The filter bank's parameters: "cut" sets the cutoff's target, "res"
// places every section and second stage on the grids' resonance axis and
// sets the comb feedbacks, "ft10" and "vm" choose the network. Between
// blocks.

#include <cmath>

#include "effects/base/HeldValues.h"
#include "effects/filterbank/HvFUMFilter.h"

namespace {

// The first stages of the two-stage types sit at about half the drive.
constexpr float kHalfDrive = 0.48f;

float shapedResonance(float resonance) {
  return static_cast<float>(std::pow(static_cast<double>(resonance), static_cast<double>(0.84f)));
}

RowPlace fullDriveRow(float drive) { return rowPlaceOf(drive * 10.0f); }
RowPlace halfDriveRow(float drive) { return rowPlaceOf((drive * kHalfDrive) * 10.0f); }

void placeSecondStage(SecondStage& stage, const RowPlace& place) {
  stage.row.rowFraction = place.rowFraction;
  stage.row.rowBaseIndex = place.rowBaseIndex;
  stage.row.rowComplement = 1.0f - place.rowFraction;
}

}  // namespace

void HvFUMFilter::setParameter(int index, float value) {
  // An index outside the four parameters records nothing.
  if (!isParameter(index)) return;
  HvEffect::setParameter(index, value);
  switch (index) {
    case 0:
      cutTarget = nanAsZero(value);
      break;
    case 1:
      // Held into 0..1: every row then stays on the grids (above 1 they ran
      // past them, below 0 the power had no value).
      applyResonance(heldUnit(value));
      break;
    case 2:
      filterType = choiceOf(value, 10);
      filterTypeB = filterType;
      break;
    case 3:
      vmMode = choiceOf(value, 2);
      break;
    default:
      break;
  }
}

void HvFUMFilter::applyResonance(float resonance) {
  const float s = shapedResonance(resonance);
  const float driveA = s * 0.94f;
  const float driveB = s * 0.98f;
  const float* a = frequencyTable;
  const float* b = dampingTable;

  sectionStage(1).section.moveToRow(fullDriveRow(driveA), a, b);
  sectionStage(2).section.moveToRow(halfDriveRow(driveA), a, b);
  placeSecondStage(secondStage(1), fullDriveRow(driveA));
  sectionStage(3).section.moveToRow(fullDriveRow(driveA), a, b);
  sectionStage(4).section.moveToRow(halfDriveRow(driveA), a, b);
  placeSecondStage(secondStage(2), fullDriveRow(driveA));
  sectionStage(5).section.moveToRow(fullDriveRow(driveA), a, b);
  sectionStage(6).section.moveToRow(halfDriveRow(driveA), a, b);
  placeSecondStage(secondStage(3), fullDriveRow(driveA));
  combFeedback = -s;
  sectionStage(7).section.moveToRow(fullDriveRow(driveA), a, b);
  sectionStage(8).section.moveToRow(fullDriveRow(driveA), a, b);
  sectionStage(9).section.moveToRow(fullDriveRow(driveA), a, b);

  // Each of dual types 0, 2 and 4 is followed by a two-chain type, in the
  // object and in this order of work.
  const auto placeDualPair = [&](ParallelPair& pair, TwinChains& chains) {
    pair.a.section.moveToRow(fullDriveRow(driveB), a, b);
    updateAltWeight10(pair.a.section, pair.b);
    updateAltWeight11(pair.a.section, pair.b);
    chains.a.section.moveToRow(halfDriveRow(driveB), a, b);
    placeSecondStage(chains.b, fullDriveRow(driveB));
  };
  placeDualPair(dualType0, dualType1);
  placeDualPair(dualType2, dualType3);
  placeDualPair(dualType4, dualType5);
  combFeedbackDual = -s;
  sectionStage(16).section.moveToRow(fullDriveRow(driveB), a, b);
  sectionStage(17).section.moveToRow(fullDriveRow(driveB), a, b);
  sectionStage(18).section.moveToRow(fullDriveRow(driveB), a, b);
}
