#include "plugin/display/DisplayTables.h"

#include <cstdint>

#include "foundation/HvInitInterface.h"
#include "plugin/lanes/SequencerLanes.h"
#include "widgets/lanes/HvTableXY.h"

namespace {

constexpr uint32_t kPitchDisplayFlags = 0x00848380;  // integer values among them
constexpr uint32_t kGateDisplayFlags = 0x00808000;   // integer values among them
constexpr int kPitchDisplayCopyKey = 3208;
constexpr int kGateDisplayCopyKey = 3257;

/** The only row: `first` over steps 0..7, `rest` over the others, eight at a time; the table then shows row 0. */
void fillDisplayRow(HvTableXY& table, const std::array<float, 8>& first, float rest) {
  std::array<float, 8> others{};
  others.fill(rest);
  fillRowSteps(table, 0, 0, first);
  for (int column = 8; column < kDisplaySteps; column += 8) fillRowSteps(table, 0, column, others);
  table.setRowPosition(0.0f);
}

}  // namespace

void configurePitchDisplayLane(HvTableXY& table) {
  configureLaneTable(table, 0.0f, 11.0f, 0.0f, HvInitInterface::kNoKey, kPitchDisplayCopyKey, kPitchDisplayFlags);
  fillDisplayRow(table, {0, 11, 11, 7, 4, 2, 7, 0}, 5.0f);
}

void configureGateDisplayLane(HvTableXY& table) {
  configureLaneTable(table, 0.0f, 40.0f, 0.0f, HvInitInterface::kNoKey, kGateDisplayCopyKey, kGateDisplayFlags);
  fillDisplayRow(table, {10, 2, 1, 1, 4, 12, 16, 10}, 10.0f);
}

EditorDisplayArrays::EditorDisplayArrays() {
  slotHighlightValues.fill(kKeyHighlight);
  stepOffsets.fill(12.0f);  // no transposition
  pitchBase.fill(48.0f);
  // No shown value is below 0, so the first refresh writes every step.
  pitchShown.fill(-1.0f);
  gateShown.fill(-1.0f);
}
