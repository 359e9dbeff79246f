#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cmath>
#include <limits>
#include <memory>
#include <thread>
#include <vector>

#include "foundation/HvSystemInfo.h"
#include "tests/widgets/lanes/LaneTestSupport.h"
#include "widgets/lanes/HvTableXY.h"

namespace {

using lane_test::fill;
using lane_test::fillRows;
using lane_test::valuesOf;

constexpr float kNaN = std::numeric_limits<float>::quiet_NaN();

class HvTableXYTest : public ::testing::Test {
 protected:
  /** A lane of `columns` × `rowCount` with row r holding r + c / 100 at step c. */
  std::unique_ptr<HvTableXY> lane(int columns, int rowCount, float max = 100.0f) {
    auto made = std::make_unique<HvTableXY>(&system, columns, 1, true);
    made->max = max;
    made->setRowCount(rowCount);
    fillRows(*made);
    return made;
  }

  HvSystemInfo system{4, nullptr, nullptr};
};

TEST_F(HvTableXYTest, ANewLaneHasOneRowANameAndRegisters) {
  {
    HvTableXY table(&system, 32, 1, false);
    EXPECT_EQ(table.chunkId(), kChunkIdTableXY);
    EXPECT_EQ(table.getCount(), 32);
    EXPECT_EQ(table.getRowCount(), 1);
    EXPECT_EQ(table.getRow(0)->getCount(), 32);
    EXPECT_EQ(*table.getName(), "Default");
    EXPECT_EQ(table.getCurrentRow(), 0);
    EXPECT_EQ(table.getRowPosition(), 0.0f);
    EXPECT_EQ(table.getPasteBlock(), 1);
    EXPECT_EQ(table.getLocalCopyRow(), 0);
    EXPECT_EQ(table.getId(), 1);
    ASSERT_EQ(system.lanes.size(), 1u);
    EXPECT_EQ(system.lanes[0], static_cast<HvInitInterface*>(&table));
    HvTableXY clone(&system, 8, 1, true);
    EXPECT_EQ(system.lanes.size(), 1u);
  }
  EXPECT_TRUE(system.lanes.empty());
}

TEST_F(HvTableXYTest, TheRowPositionBlendsTheCurrentRowWithTheNext) {
  auto table = lane(8, 4);
  table->setRowPosition(2.5f);
  EXPECT_EQ(table->getCurrentRow(), 2);
  EXPECT_FLOAT_EQ(table->readStep(3), 2.53f);  // the mean of 2.03 and 3.03
  EXPECT_EQ(table->readCursor.load(), 3.0f);
  EXPECT_FLOAT_EQ(table->readAt(3.5f), 2.535f);
  EXPECT_FLOAT_EQ(table->readAtCursor(), 2.535f);
  EXPECT_FLOAT_EQ(table->readNormalised(3.0f), 0.0253f);
  EXPECT_FLOAT_EQ(table->readFirstBlended(), 2.5f);
  EXPECT_FLOAT_EQ(table->readCurrentRowStep(3), 2.03f);  // not blended

  for (float ignored : {4.0f, -0.1f, kNaN, 1e9f}) {
    table->setRowPosition(ignored);
    EXPECT_EQ(table->getCurrentRow(), 2) << ignored;
    EXPECT_EQ(table->getRowPosition(), 2.5f) << ignored;
  }
  table->setRowPosition(3.5f);  // the last row blends with itself
  EXPECT_FLOAT_EQ(table->readStep(1), 3.01f);
}

TEST_F(HvTableXYTest, FewerRowsLowerThePositionAndTheCurrentRow) {
  auto table = lane(8, 4);
  table->setRowPosition(3.5f);
  table->setRowCount(2);
  EXPECT_EQ(table->getRowCount(), 2);
  EXPECT_EQ(table->getRowPosition(), 2.0f);
  EXPECT_EQ(table->getCurrentRow(), 1);
  EXPECT_FLOAT_EQ(table->readStep(5), 1.05f);  // row 1 alone
  EXPECT_FLOAT_EQ(table->readAtBetweenRows(5.0f, 3.5f), 1.05f);

  table->setRowPosition(0.5f);
  table->setRowCount(3);  // within: kept
  EXPECT_EQ(table->getRowPosition(), 0.5f);
  EXPECT_EQ(table->getCurrentRow(), 0);
}

TEST_F(HvTableXYTest, NewRowsCarryValuesBetweenTheBoundsAndTakeTheLanesFlags) {
  HvTableXY table(&system, 4, 1, true);
  table.max = 10.0f;
  table.getRow(0)->max = 10.0f;
  fill(*table.getRow(0), {0.0f, 2.5f, 5.0f, 10.0f});
  table.flags.store(0x1220200u | HvTable::kViewLock);
  table.flags.fetch_and(~HvTable::kViewLock);
  table.max = 20.0f;  // new bounds: positions are carried, so values double
  table.setRowCount(3);
  EXPECT_EQ(valuesOf(*table.getRow(0)), (std::vector<float>{0.0f, 5.0f, 10.0f, 20.0f}));
  for (int r = 0; r < 3; ++r) {
    EXPECT_EQ(table.getRow(r)->max, 20.0f);
    EXPECT_EQ(table.getRow(r)->flags.load(), 0x1220200u);
    EXPECT_EQ(table.getRow(r)->defaultValue, 0.0f);
  }
  EXPECT_EQ(valuesOf(*table.getRow(2)), (std::vector<float>(4, 0.0f)));
  EXPECT_FALSE(table.hasFlags(HvTable::kBusy));
  table.setRowCount(0);
  table.setRowCount(-1);
  EXPECT_EQ(table.getRowCount(), 3);
}

TEST_F(HvTableXYTest, SetRowCountWaitsForTheViewLock) {
  auto table = lane(4, 2);
  table->flags.fetch_or(HvTable::kViewLock);
  std::atomic<bool> done{false};
  std::thread resizer([&] {
    table->setRowCount(5);
    done = true;
  });
  std::this_thread::sleep_for(std::chrono::milliseconds(20));
  EXPECT_FALSE(done.load());
  EXPECT_EQ(table->getRowCount(), 2);
  table->flags.fetch_and(~HvTable::kViewLock);
  resizer.join();
  EXPECT_EQ(table->getRowCount(), 5);
}

TEST_F(HvTableXYTest, JitterAndRandomizeChangeTheCurrentRowOnly) {
  HvTableXY table(&system, 16, 1, true);
  table.setRowCount(3);
  for (int r = 0; r < 3; ++r)
    for (int c = 0; c < 16; ++c) table.getRow(r)->setStep(c, 0.5f);
  table.setRowPosition(1.0f);

  table.jitter();
  const std::vector<float> jittered = valuesOf(*table.getRow(1));
  EXPECT_NE(jittered, std::vector<float>(16, 0.5f));
  for (float v : jittered) EXPECT_NEAR(v, 0.5f, 0.1f + 1e-6f);  // moved around 0.5, not around 0
  EXPECT_EQ(valuesOf(*table.getRow(0)), std::vector<float>(16, 0.5f));
  EXPECT_EQ(valuesOf(*table.getRow(2)), std::vector<float>(16, 0.5f));
  EXPECT_FALSE(table.hasFlags(HvTable::kBusy));

  system.randomLow = 0.8f;
  system.randomHigh = 0.2f;  // the band that wraps past 1: 0.8..1 and 0..0.2
  table.randomize();
  for (float v : valuesOf(*table.getRow(1))) EXPECT_TRUE(v >= 0.8f || v <= 0.2f) << v;
  EXPECT_EQ(valuesOf(*table.getRow(0)), std::vector<float>(16, 0.5f));
  EXPECT_EQ(valuesOf(*table.getRow(2)), std::vector<float>(16, 0.5f));

  // The global walk reaches the same pass through the step-edit interface.
  system.randomLow = 0.0f;
  system.randomHigh = 0.1f;
  static_cast<HvInitInterface&>(table).randomize();
  for (float v : valuesOf(*table.getRow(1))) EXPECT_LE(v, 0.1f);
}

TEST_F(HvTableXYTest, TheLanesBusyFlagDoesNotGateItsRows) {
  auto table = lane(4, 2);
  table->flags.fetch_or(HvTable::kBusy);
  EXPECT_FLOAT_EQ(table->readStep(2), 0.02f);
  table->setStep(2, 0.5f);
  EXPECT_EQ(table->getRow(0)->rawValue(2), 0.5f);
  table->getRow(0)->flags.fetch_or(HvTable::kBusy);  // a row's own flag does
  EXPECT_EQ(table->readStep(2), 0.0f);
  table->setStep(2, 0.7f);
  EXPECT_EQ(table->getRow(0)->rawValue(2), 0.5f);
}

TEST_F(HvTableXYTest, EditsActOnTheCurrentRow) {
  auto table = lane(4, 3, 10.0f);
  table->setRowPosition(1.0f);
  table->defaultValue = 7.0f;
  fill(*table->getRow(1), {1.0f, 2.0f, 3.0f, 4.0f});
  table->setStep(0, 9.0f);
  table->writeNormalised(1, 0.5f);
  table->shiftUp(2, 3);
  table->shiftDown(3, 4);
  EXPECT_EQ(valuesOf(*table->getRow(1)), (std::vector<float>{9.0f, 5.0f, 4.0f, 3.0f}));
  EXPECT_EQ(table->getRow(1)->rawValue(4), 9.0f);
  table->writeCursor = 3.0f;
  table->writeAtWriteCursor(6.0f);  // the current row, at the lane's cursor
  EXPECT_EQ(table->getRow(1)->rawValue(3), 6.0f);

  static_cast<HvInitInterface&>(*table).rotateLeft(0, 0);
  EXPECT_EQ(valuesOf(*table->getRow(1)), (std::vector<float>{5.0f, 4.0f, 6.0f, 9.0f}));
  static_cast<HvInitInterface&>(*table).rotateRight(0, 0);
  static_cast<HvTable&>(*table).rotateRight(0, 0);  // the engine's form: blended reads, writes into the row
  EXPECT_EQ(valuesOf(*table->getRow(1)), (std::vector<float>{6.0f, 9.0f, 5.0f, 4.0f}));

  table->init();
  EXPECT_EQ(valuesOf(*table->getRow(1)), (std::vector<float>(4, 7.0f)));  // the lane's default
  EXPECT_EQ(valuesOf(*table->getRow(0)), (std::vector<float>{0.0f, 0.01f, 0.02f, 0.03f}));
  EXPECT_EQ(valuesOf(*table->getRow(2)), (std::vector<float>{2.0f, 2.01f, 2.02f, 2.03f}));
}

TEST_F(HvTableXYTest, MarkModifiedAppendsOneStar) {
  HvTableXY table(&system, 4, 1, true);
  table.markModified();
  table.markModified();
  EXPECT_EQ(*table.getName(), "Default*");
  table.setName(nullptr);
  table.markModified();
  EXPECT_EQ(*table.getName(), "*");
  table.setName("Lead");
  EXPECT_EQ(*table.getName(), "Lead");
}

TEST_F(HvTableXYTest, ReadsOfAGivenRowKeepTheRowWithinTheLane) {
  auto table = lane(4, 4);
  table->setRowPosition(1.0f);
  EXPECT_FLOAT_EQ(table->readAtInRow(2.0f, 3), 3.02f);
  EXPECT_FLOAT_EQ(table->readAtInRow(2.0f, 9), 3.02f);   // clamped to the last row
  EXPECT_FLOAT_EQ(table->readAtInRow(2.0f, -4), 0.02f);  // and to the first
  EXPECT_EQ(table->readCursor.load(), 2.0f);

  EXPECT_FLOAT_EQ(table->getStepInRow(1, 2), 2.01f);
  EXPECT_FLOAT_EQ(table->getStepInRow(1, 4), 0.01f);   // row 0 for a row outside
  EXPECT_FLOAT_EQ(table->getStepInRow(1, -1), 0.01f);
  EXPECT_EQ(table->getStepInRow(4, 2), 0.0f);          // the mirror is no step
  EXPECT_EQ(table->getStepInRow(-1, 2), 0.0f);

  EXPECT_FLOAT_EQ(table->readStepBetweenRows(1, 2.5f), 2.51f);
  EXPECT_FLOAT_EQ(table->readStepBetweenRows(1, 7.5f), 3.01f);
  EXPECT_FLOAT_EQ(table->readStepBetweenRows(1, -2.5f), 0.01f);
  EXPECT_FLOAT_EQ(table->readStepBetweenRows(1, kNaN), 0.01f);
  EXPECT_FLOAT_EQ(table->readAtBetweenRows(1.5f, 0.25f), 0.25f + 0.015f);

  EXPECT_FLOAT_EQ(table->readNormalisedInRow(3.0f, 2), 0.0203f);
  EXPECT_FLOAT_EQ(table->readNormalisedInRow(3.0f, 40), 0.0003f);

  table->setStepInRow(0, 3, 50.0f);
  table->setStepInRow(0, 4, 60.0f);
  table->setStepInRow(0, -1, 60.0f);
  table->setStepInRow(7, 3, 60.0f);
  EXPECT_EQ(valuesOf(*table->getRow(3)), (std::vector<float>{50.0f, 3.01f, 3.02f, 3.03f}));
  EXPECT_EQ(valuesOf(*table->getRow(0)), (std::vector<float>{0.0f, 0.01f, 0.02f, 0.03f}));

  table->writeNormalisedInRow(1, 2, 0.5f);
  table->writeNormalisedInRow(1, 9, 1.0f);  // row 0
  EXPECT_EQ(table->getRow(2)->rawValue(1), 50.0f);
  EXPECT_EQ(table->getRow(0)->rawValue(1), 100.0f);
}

TEST_F(HvTableXYTest, ShapeChangesReachEveryRow) {
  auto table = lane(4, 3);
  table->setSize(6, HvTable::kKeepValues);
  EXPECT_EQ(table->getCount(), 6);
  for (int r = 0; r < 3; ++r) {
    EXPECT_EQ(table->getRow(r)->getCount(), 6);
    EXPECT_FLOAT_EQ(table->getRow(r)->rawValue(3), static_cast<float>(r) + 0.03f);
  }
  table->setShape(2, 5, HvTable::kKeepValues);
  EXPECT_EQ(table->getCount(), 2);
  EXPECT_EQ(table->getRowCount(), 5);
  EXPECT_EQ(table->getRow(4)->getCount(), 2);

  table->max = 10.0f;
  table->getRow(1)->max = 10.0f;
  table->getRow(1)->setStep(0, 2.6f);
  table->setIntegerValues(true);
  EXPECT_EQ(table->getRow(1)->rawValue(0), 3.0f);
  EXPECT_TRUE(table->getRow(4)->hasFlags(HvTable::kIntegerValues));
  EXPECT_TRUE(table->hasFlags(HvTable::kIntegerValues));
}

TEST_F(HvTableXYTest, ALengthInBeatsGivesRowsTheirOwnCountAndRowReadsStayInside) {
  system.setSampleRate(44100.0f);
  system.setTempo(120.0);
  system.setTickLength(32);
  auto table = lane(8, 2);
  table->setLength(2.0f, HvTable::kKeepValues);
  EXPECT_EQ(table->getCount(), 1378);  // 2 beats in ticks of 32 samples
  EXPECT_EQ(table->getRow(0)->getCount(), 2);
  EXPECT_EQ(table->getRow(1)->getCount(), 2);
  table->setLengthTimesFour(1.0f, HvTable::kKeepValues);
  EXPECT_EQ(table->getCount(), 2756);
  EXPECT_EQ(table->getRow(0)->getCount(), 1);

  std::vector<float> out(static_cast<size_t>(table->getCount()), -1.0f);
  table->copyCurrentRowValues(out.data());
  EXPECT_FLOAT_EQ(out[0], 0.0f);
  EXPECT_TRUE(std::all_of(out.begin() + 1, out.end(), [](float v) { return v == 0.0f; }));
  EXPECT_EQ(table->readStep(5), 0.0f);
  EXPECT_EQ(table->getStepInRow(5, 1), 0.0f);
  table->setStep(100, 1.0f);
  table->shiftUp(0, 32);
  static_cast<HvInitInterface&>(*table).rotateLeft(0, 32);
  table->resetToDefault();
}

TEST_F(HvTableXYTest, CopyCurrentRowValuesCopiesTheRowThatPlays) {
  auto table = lane(4, 3);
  table->setRowPosition(2.0f);
  float out[4] = {};
  table->copyCurrentRowValues(out);
  EXPECT_FLOAT_EQ(out[0], 2.0f);
  EXPECT_FLOAT_EQ(out[3], 2.03f);
}

// The control tick reads single steps where it once copied the row: each
// step reads what the copy held, and 0 outside it.
TEST_F(HvTableXYTest, CurrentRowValueReadsWhatTheRowCopyHolds) {
  auto full = lane(4, 3);
  full->setRowPosition(2.0f);
  auto shortRow = lane(4, 3);
  shortRow->getRow(1)->setSize(2, HvTable::kKeepValues);
  shortRow->setRowPosition(1.5f);
  auto noRows = lane(4, 2);
  noRows->deleteRows();
  for (HvTableXY* table : {full.get(), shortRow.get(), noRows.get()}) {
    float copied[4] = {-1.0f, -1.0f, -1.0f, -1.0f};
    table->copyCurrentRowValues(copied);
    for (int i = 0; i < 4; ++i) EXPECT_EQ(table->currentRowValue(i), copied[i]) << i;
    EXPECT_EQ(table->currentRowValue(-1), 0.0f);
    EXPECT_EQ(table->currentRowValue(4), 0.0f);  // not the row's mirror of step 0
  }
  EXPECT_EQ(full->currentRowValue(3), 2.03f);
  EXPECT_EQ(shortRow->currentRowValue(1), 1.01f);
  EXPECT_EQ(shortRow->currentRowValue(2), 0.0f);
}

TEST_F(HvTableXYTest, ALaneWithoutRowsReadsZeroAndIgnoresEdits) {
  auto table = lane(4, 2);
  table->deleteRows();
  EXPECT_EQ(table->getRowCount(), 0);
  EXPECT_EQ(table->currentRowTable(), nullptr);
  EXPECT_EQ(table->readStep(1), 0.0f);
  EXPECT_EQ(table->readNormalised(1.0f), 0.0f);
  EXPECT_EQ(table->readStepBetweenRows(1, 0.5f), 0.0f);
  EXPECT_EQ(table->readAtInRow(1.0f, 0), 0.0f);
  EXPECT_EQ(table->getStepInRow(1, 0), 0.0f);
  float out[4] = {1, 1, 1, 1};
  table->copyCurrentRowValues(out);
  EXPECT_EQ(out[2], 0.0f);
  table->setStep(1, 0.5f);
  table->jitter();
  table->paste(0, 0);
  static_cast<HvInitInterface&>(*table).rotateLeft(0, 0);
  table->setRowCount(2);
  EXPECT_EQ(table->getRowCount(), 2);
}

}  // namespace
