// The roll's velocity shapes as data, and the table that carries them.

#include "plugin/playback/StepRoll.h"
#include "widgets/lanes/HvTableXY.h"

const std::array<std::array<float, kRollPositions>, kRollShapeRows> rollVelocityShapes{{
    {1.0f, 1.0f, 1.0f, 1.0f},
    {1.0f, 0.7f, 1.0f, 0.733333f},       // kind 0: four notes
    {1.0f, 0.766667f, 0.933333f, 0.0f},  // kind 1: three notes
    {0.0f, 0.0f, 0.533333f, 0.766667f},
    {1.0f, 0.0f, 0.8f, 0.0f},
    {0.0f, 0.0f, 0.933333f, 0.0f},
    {0.0f, 0.0f, 0.0f, 0.833333f},
    {0.0f, 0.833333f, 0.0f, 1.0f},
    {0.0f, 0.933333f, 0.0f, 0.0f},
    {0.0f, 0.0f, 0.9f, 0.0f},
    {0.0f, 0.0f, 0.0f, 0.9f},
}};

namespace {
constexpr uint32_t kShapeTableFlags = 0x00040300;
constexpr int32_t kShapeTableCopyKey = 2151;
}  // namespace

void configureRollVelocityTable(HvTableXY& table) {
  table.setId(0);
  table.setLaneKey(HvInitInterface::kNoKey);
  table.setCopyKey(kShapeTableCopyKey);
  table.min = 0.0f;
  table.max = 1.0f;
  table.flags.store(kShapeTableFlags, std::memory_order_release);
  table.setRowCount(kRollShapeRows);
  for (int row = 0; row < kRollShapeRows; ++row) {
    HvTable* shape = table.getRow(row);
    if (shape == nullptr) continue;
    shape->min = 0.0f;
    shape->max = 1.0f;
    shape->flags.store(kShapeTableFlags, std::memory_order_release);
    for (int column = 0; column < kRollPositions; ++column) {
      shape->setRawValue(column, rollVelocityShapes[static_cast<size_t>(row)][static_cast<size_t>(column)]);
    }
  }
  table.setRowPosition(0.0f);
}
