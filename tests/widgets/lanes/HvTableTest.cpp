#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <cmath>
#include <limits>
#include <thread>
#include <vector>

#include "foundation/HvSystemInfo.h"
#include "foundation/LibraryRandom.h"
#include "foundation/RegisteredBufferList.h"
#include "tests/widgets/lanes/LaneTestSupport.h"
#include "widgets/lanes/HvTable.h"

namespace {

using lane_test::fill;
using lane_test::valuesOf;

class HvTableTest : public ::testing::Test {
 protected:
  HvSystemInfo system{4, &buffers, nullptr};
  RegisteredBufferList buffers;
};

TEST_F(HvTableTest, ANewTableHoldsCountPlusOneFloatsAndItsDefaults) {
  HvTable table(&system, 32);
  EXPECT_EQ(table.getCount(), 32);
  EXPECT_EQ(table.chunkId(), kChunkIdTable);
  EXPECT_EQ(table.flags.load(), 0x60188u);
  EXPECT_EQ(table.min, 0.0f);
  EXPECT_EQ(table.max, 1.0f);
  EXPECT_EQ(table.defaultValue, 0.0f);
  EXPECT_EQ(table.visibleStart, 0.0f);
  EXPECT_EQ(table.visibleEnd, 32.0f);
  EXPECT_EQ(table.rangeStripHeight, 10);
  EXPECT_EQ(table.minRangeLength, 1);
  EXPECT_FLOAT_EQ(table.length, 200.0f * 32 / 22100.0f);
  table.setStep(0, 0.25f);
  EXPECT_EQ(table.rawValue(32), 0.25f);  // the 33rd float mirrors value 0
  EXPECT_EQ(table.rawValue(33), 0.0f);   // there is no 34th
  EXPECT_EQ(buffers.size(), 0u);
}

TEST_F(HvTableTest, InterpolatedReadsWrapThroughTheMirror) {
  HvTable table(&system, 32);
  table.setStep(0, 0.2f);
  table.setStep(31, 0.6f);
  EXPECT_FLOAT_EQ(table.readAt(31.5f), 0.4f);
  EXPECT_FLOAT_EQ(table.readCursor.load(), 31.5f);
  EXPECT_FLOAT_EQ(table.readAtCursor(), 0.4f);
  EXPECT_FLOAT_EQ(table.readNormalised(31.5f), 0.4f);

  table.flags.fetch_and(~HvTable::kInterpolate);
  EXPECT_FLOAT_EQ(table.readAt(31.5f), 0.6f);       // truncated
  EXPECT_FLOAT_EQ(table.readNormalised(31.5f), 0.6f);
  EXPECT_FLOAT_EQ(table.readAtCursor(), 0.6f);      // the cursor moved to 31 and always interpolates
}

TEST_F(HvTableTest, ReadsOutsideTheValuesAnswerZero) {
  HvTable table(&system, 8);
  fill(table, {0.5f, 0.5f, 0.5f, 0.5f, 0.5f, 0.5f, 0.5f, 0.5f});
  const float nan = std::numeric_limits<float>::quiet_NaN();
  for (int i : {-1, 8, 1 << 30}) EXPECT_EQ(table.readStep(i), 0.0f) << i;
  for (float p : {-0.5f, 8.0f, 1e30f, nan}) {
    EXPECT_EQ(table.readAt(p), 0.0f) << p;
    EXPECT_EQ(table.readNormalised(p), 0.0f) << p;
  }
  table.readCursor = -1.0f;
  EXPECT_EQ(table.readAtCursor(), 0.0f);
  EXPECT_EQ(table.readStep(3), 0.5f);
  EXPECT_EQ(table.readCursor.load(), 3.0f);
}

TEST_F(HvTableTest, WhileBusyReadsAnswerZeroAndWritesAreDropped) {
  HvTable table(&system, 4);
  fill(table, {0.1f, 0.2f, 0.3f, 0.4f});
  table.flags.fetch_or(HvTable::kBusy);
  EXPECT_EQ(table.readStep(1), 0.0f);
  EXPECT_EQ(table.readAt(1.5f), 0.0f);
  EXPECT_EQ(table.readNormalised(1.0f), 0.0f);
  EXPECT_EQ(table.readAtCursor(), 0.0f);
  table.setStep(1, 0.9f);
  table.writeNormalised(2, 0.9f);
  table.writeAtWriteCursor(0.9f);
  table.flags.fetch_and(~HvTable::kBusy);
  EXPECT_EQ(valuesOf(table), (std::vector<float>{0.1f, 0.2f, 0.3f, 0.4f}));
}

TEST_F(HvTableTest, NoEqualNeighboursMovesAWriteEqualToItsLeftNeighbour) {
  struct Case {
    const char* what;
    int index;
    float left;  // value already at the left neighbour (step 4, or the last step for index 0)
    bool normalised;
    float written;
    float stored;
  };
  const Case cases[] = {
      {"setStep at the top goes down", 5, 1.0f, false, 1.0f, 0.9999f},
      {"writeNormalised always goes up", 5, 1.0f, true, 1.0f, 1.0001f},
      {"setStep below the top goes up", 5, 0.5f, false, 0.5f, 0.5001f},
      {"index 0 compares with the last step", 0, 0.5f, false, 0.5f, 0.5001f},
      {"a different value stands", 5, 0.5f, false, 0.7f, 0.7f},
  };
  for (const Case& c : cases) {
    HvTable table(&system, 8);
    table.flags.fetch_or(HvTable::kNoEqualNeighbours);
    table.setStep(c.index == 0 ? 7 : 4, c.left);
    if (c.normalised)
      table.writeNormalised(static_cast<float>(c.index), c.written);
    else
      table.setStep(c.index, c.written);
    EXPECT_FLOAT_EQ(table.rawValue(c.index), c.stored) << c.what;
  }
}

// A row read from a record goes in through setSteps: the same values as
// setStep one after the other, steps outside the table dropped.
TEST_F(HvTableTest, SetStepsStoresWhatSetStepOneByOneStores) {
  const float row[] = {0.5f, 0.5f, 0.5f, 1.0f, 1.0f, 0.25f};
  for (const bool noEqualNeighbours : {false, true}) {
    for (const int first : {-2, 0, 1}) {
      HvTable bulk(&system, 6);
      HvTable single(&system, 6);
      for (HvTable* table : {&bulk, &single}) {
        if (noEqualNeighbours) table->flags.fetch_or(HvTable::kNoEqualNeighbours);
        table->setStep(5, 0.5f);
      }
      bulk.setSteps(first, row, 6);
      for (int k = 0; k < 6; ++k) single.setStep(first + k, row[k]);
      EXPECT_EQ(valuesOf(bulk), valuesOf(single)) << noEqualNeighbours << " " << first;
      EXPECT_EQ(bulk.rawValue(6), single.rawValue(6)) << "the mirror follows step 0";
    }
  }
  HvTable busy(&system, 2);
  busy.flags.fetch_or(HvTable::kBusy);
  busy.setSteps(0, row, 2);
  busy.flags.fetch_and(~HvTable::kBusy);
  EXPECT_EQ(valuesOf(busy), (std::vector<float>{0.0f, 0.0f}));
}

TEST_F(HvTableTest, NormalisedWritesScaleAndIntegerTablesTakeWholeNumbers) {
  HvTable table(&system, 4);
  table.min = 0.0f;
  table.max = 10.0f;
  table.writeNormalised(0, 0.25f);
  EXPECT_FLOAT_EQ(table.rawValue(0), 2.5f);
  EXPECT_FLOAT_EQ(table.rawValue(4), 2.5f);  // the mirror follows
  table.writeNormalised(1, 7.0f);            // clamped to 1
  EXPECT_FLOAT_EQ(table.rawValue(1), 10.0f);
  table.writeNormalised(2, std::numeric_limits<float>::quiet_NaN());
  EXPECT_FLOAT_EQ(table.rawValue(2), 0.0f);

  table.flags.fetch_or(HvTable::kIntegerValues);
  table.writeNormalised(0, 0.5f);
  EXPECT_EQ(table.rawValue(0), 5.0f);
  table.writeNormalised(1, 1.0f);  // 11 · 1.0 is lowered to max
  EXPECT_EQ(table.rawValue(1), 10.0f);
  table.writeNormalised(2, 0.0f);
  EXPECT_EQ(table.rawValue(2), 0.0f);
  table.writeNormalised(3.9f, 0.95f);  // position truncated, 10.45 → 10
  EXPECT_EQ(table.rawValue(3), 10.0f);
}

TEST_F(HvTableTest, NormalisedReadsClampAndAFlatRangeReadsZero) {
  HvTable table(&system, 4);
  table.min = -12.0f;
  table.max = 12.0f;
  fill(table, {0.0f, 24.0f, -30.0f, 6.0f});
  EXPECT_FLOAT_EQ(table.readNormalised(0), 0.5f);
  EXPECT_FLOAT_EQ(table.readNormalised(1), 1.0f);
  EXPECT_FLOAT_EQ(table.readNormalised(2), 0.0f);
  EXPECT_FLOAT_EQ(table.readNormalised(3), 0.75f);
  table.max = table.min;
  EXPECT_EQ(table.readNormalised(3), 0.0f);
}

TEST_F(HvTableTest, ShiftsMoveByTheLanesStepAndStopAtTheBounds) {
  struct Case {
    float min, max;
    bool up;
    float before, after;
  };
  const Case cases[] = {
      {0.0f, 1.0f, true, 0.5f, 0.55f},   {0.0f, 1.0f, true, 0.98f, 1.0f},
      {0.0f, 1.0f, false, 0.5f, 0.45f},  {0.0f, 1.0f, false, 0.02f, 0.0f},
      {-24.0f, 24.0f, true, 3.0f, 4.0f}, {-24.0f, 24.0f, true, 23.5f, 24.0f},
      {-24.0f, 24.0f, false, -23.5f, -24.0f}, {0.0f, 2.0f, true, 0.5f, 1.5f},
  };
  for (const Case& c : cases) {
    HvTable table(&system, 4);
    table.min = c.min;
    table.max = c.max;
    fill(table, {c.before, c.before, c.before, c.before});
    if (c.up)
      table.shiftUp(1, 3);
    else
      table.shiftDown(1, 3);
    EXPECT_FLOAT_EQ(table.rawValue(1), c.after) << c.min << ".." << c.max << " from " << c.before;
    EXPECT_FLOAT_EQ(table.rawValue(2), c.after);
    EXPECT_FLOAT_EQ(table.rawValue(0), c.before);
    EXPECT_FLOAT_EQ(table.rawValue(3), c.before);
  }
}

TEST_F(HvTableTest, ShiftRangesAreClampedAndStep0RefreshesTheMirror) {
  HvTable table(&system, 4);
  fill(table, {0.5f, 0.5f, 0.5f, 0.5f});
  table.shiftUp(0, 100);
  EXPECT_EQ(valuesOf(table), (std::vector<float>{0.55f, 0.55f, 0.55f, 0.55f}));
  EXPECT_FLOAT_EQ(table.rawValue(4), 0.55f);
  table.shiftUp(3, 3);    // empty
  table.shiftUp(3, 1);    // backwards
  table.shiftUp(-1, 2);   // -1 is above every end when compared unsigned
  table.shiftDown(-5, -1);
  EXPECT_EQ(valuesOf(table), (std::vector<float>{0.55f, 0.55f, 0.55f, 0.55f}));
}

TEST_F(HvTableTest, RotationsMoveOneStepAndZeroMeansTheWholeTable) {
  struct Case {
    bool left;
    int from, to;
    std::vector<float> after;
  };
  const Case cases[] = {
      {true, 0, 0, {2, 3, 4, 1}},   {false, 0, 0, {4, 1, 2, 3}},  {true, 1, 3, {1, 3, 2, 4}},
      {false, 1, 3, {1, 3, 2, 4}},  {true, 0, 4, {2, 3, 4, 1}},   {true, -3, 99, {2, 3, 4, 1}},
      {false, -3, 99, {4, 1, 2, 3}}, {true, 3, 2, {1, 2, 3, 4}},  {false, 4, 0, {1, 2, 3, 4}},
  };
  for (const Case& c : cases) {
    HvTable table(&system, 4);
    table.max = 10.0f;
    fill(table, {1, 2, 3, 4});
    if (c.left)
      table.rotateLeft(c.from, c.to);
    else
      table.rotateRight(c.from, c.to);
    EXPECT_EQ(valuesOf(table), c.after) << (c.left ? "left " : "right ") << c.from << ".." << c.to;
    EXPECT_EQ(table.rawValue(4), c.after[0]);
  }
}

TEST_F(HvTableTest, SetSizeKeepsResamplesOrFillsWithTheDefault) {
  HvTable table(&system, 32);
  table.defaultValue = 0.75f;
  for (int i = 0; i < 32; ++i) table.setStep(i, static_cast<float>(i) / 32.0f);

  table.setSize(64, HvTable::kKeepValues);
  ASSERT_EQ(table.getCount(), 64);
  for (int i = 0; i < 32; ++i) EXPECT_FLOAT_EQ(table.rawValue(i), static_cast<float>(i) / 32.0f) << i;
  for (int i = 32; i < 64; ++i) EXPECT_FLOAT_EQ(table.rawValue(i), 0.75f) << i;
  EXPECT_FLOAT_EQ(table.rawValue(64), table.rawValue(0));  // the mirror is value 0, not the default
  EXPECT_FALSE(table.hasFlags(HvTable::kBusy));

  HvTable halved(&system, 32);
  for (int i = 0; i < 32; ++i) halved.setStep(i, static_cast<float>(i) / 32.0f);
  halved.setStep(0, 0.5f);
  halved.setSize(16, HvTable::kResample);
  ASSERT_EQ(halved.getCount(), 16);
  for (int j = 1; j < 16; ++j) EXPECT_FLOAT_EQ(halved.rawValue(j), static_cast<float>(2 * j) / 32.0f) << j;
  EXPECT_FLOAT_EQ(halved.rawValue(0), 0.5f);
  EXPECT_FLOAT_EQ(halved.rawValue(16), 0.5f);

  HvTable stretched(&system, 3);
  fill(stretched, {0.1f, 0.2f, 0.3f});
  stretched.setSize(7, HvTable::kResample);
  EXPECT_EQ(valuesOf(stretched), (std::vector<float>{0.1f, 0.1f, 0.1f, 0.2f, 0.2f, 0.3f, 0.3f}));
  EXPECT_EQ(stretched.rawValue(7), 0.1f);

  HvTable plain(&system, 4);
  plain.defaultValue = 0.25f;
  fill(plain, {1, 1, 1, 1});
  plain.setSize(5, HvTable::kFillWithDefault);
  EXPECT_EQ(valuesOf(plain), (std::vector<float>(5, 0.25f)));
}

TEST_F(HvTableTest, ResamplingAnEmptyTableFillsWithTheDefault) {
  HvTable table(&system, 0);
  EXPECT_EQ(table.getCount(), 0);
  table.defaultValue = 0.5f;
  table.setSize(4, HvTable::kResample);
  EXPECT_EQ(valuesOf(table), (std::vector<float>(4, 0.5f)));
  EXPECT_EQ(table.rawValue(4), 0.5f);
}

TEST_F(HvTableTest, SetSizeClampsToTheBoundsAndSetsTheLength) {
  system.setSampleRate(44100.0f);
  system.setTempo(120.0);
  system.setTickLength(32);
  HvTable table(&system, 4);
  table.max = 10.0f;
  fill(table, {-3, 5, 12, 7});
  table.max = 6.0f;
  table.setSize(6, HvTable::kKeepValues);
  EXPECT_EQ(valuesOf(table), (std::vector<float>{0, 5, 6, 6, 0, 0}));
  EXPECT_FLOAT_EQ(table.length, 32.0f * 6 / 22050.0f);
}

TEST_F(HvTableTest, SetSizeToZeroEmptiesAndTheSameSizeChangesNothing) {
  HvTable table(&system, 4);
  fill(table, {0.1f, 0.2f, 0.3f, 0.4f});
  table.setSize(4, HvTable::kFillWithDefault);
  table.setSize(-2, HvTable::kFillWithDefault);
  EXPECT_EQ(valuesOf(table), (std::vector<float>{0.1f, 0.2f, 0.3f, 0.4f}));
  table.setSize(0, HvTable::kKeepValues);
  EXPECT_EQ(table.getCount(), 0);
  EXPECT_EQ(table.readStep(0), 0.0f);
  EXPECT_EQ(table.rawValue(0), 0.0f);
  table.setStep(0, 1.0f);
  table.shiftUp(0, 4);
  table.rotateLeft(0, 0);
  table.setSize(2, HvTable::kKeepValues);
  EXPECT_EQ(valuesOf(table), (std::vector<float>{0.0f, 0.0f}));
  EXPECT_FALSE(table.hasFlags(HvTable::kBusy));
}

TEST_F(HvTableTest, SetSizeWaitsForTheViewLock) {
  HvTable table(&system, 4);
  table.flags.fetch_or(HvTable::kViewLock);
  std::atomic<bool> done{false};
  std::thread resizer([&] {
    table.setSize(8, HvTable::kKeepValues);
    done = true;
  });
  // A loaded machine may start the thread late: wait for it to arrive rather than for a fixed time.
  for (int ms = 0; ms < 5000 && !table.hasFlags(HvTable::kBusy); ++ms) {
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  EXPECT_TRUE(table.hasFlags(HvTable::kBusy));  // a view that polls sees the resize coming
  std::this_thread::sleep_for(std::chrono::milliseconds(20));
  EXPECT_FALSE(done.load());
  table.flags.fetch_and(~HvTable::kViewLock);
  resizer.join();
  EXPECT_EQ(table.getCount(), 8);
  EXPECT_FALSE(table.hasFlags(HvTable::kBusy));
}

TEST_F(HvTableTest, ARegisteredArrayEntersAndLeavesTheBufferList) {
  {
    HvTable table(&system, 4);
    table.flags.fetch_or(HvTable::kRegisteredBuffer);
    table.setSize(8, HvTable::kKeepValues);
    ASSERT_EQ(buffers.size(), 1u);
    EXPECT_EQ(buffers.entries()[0].bytes, 9 * sizeof(float));
    const void* first = buffers.entries()[0].start;
    table.setSize(16, HvTable::kKeepValues);
    ASSERT_EQ(buffers.size(), 1u);
    EXPECT_NE(buffers.entries()[0].start, first);
    EXPECT_EQ(buffers.entries()[0].bytes, 17 * sizeof(float));
    // Zeroing the list silences the lane, mirror included.
    table.setStep(0, 0.5f);
    buffers.zeroAll();
    EXPECT_EQ(table.rawValue(0), 0.0f);
    EXPECT_EQ(table.rawValue(16), 0.0f);
    // The flag cleared later still lets the registered array leave the list.
    table.flags.fetch_and(~HvTable::kRegisteredBuffer);
  }
  EXPECT_EQ(buffers.size(), 0u);
}

TEST_F(HvTableTest, RandomPassesOnAPlainTableChangeNothing) {
  HvTable table(&system, 8);
  fill(table, {0.1f, 0.2f, 0.3f, 0.4f, 0.5f, 0.6f, 0.7f, 0.8f});
  const std::vector<float> before = valuesOf(table);
  table.jitter();
  table.randomize();
  EXPECT_EQ(valuesOf(table), before);
  EXPECT_FALSE(table.hasFlags(HvTable::kBusy));
}

TEST_F(HvTableTest, ResetWritesTheDefaultEverywhere) {
  HvTable table(&system, 4);
  table.defaultValue = 0.3f;
  fill(table, {1, 1, 1, 1});
  table.resetToDefault();
  EXPECT_EQ(valuesOf(table), (std::vector<float>(4, 0.3f)));
  EXPECT_EQ(table.rawValue(4), 0.3f);
}

TEST_F(HvTableTest, WriteCursorWritesAndRoundsTiesToEven) {
  HvTable table(&system, 4);
  table.min = -10.0f;
  table.max = 10.0f;
  table.writeCursor = 0.5f;
  table.writeAtWriteCursor(0.7f);
  EXPECT_EQ(table.rawValue(0), 0.7f);
  EXPECT_EQ(table.rawValue(4), 0.7f);  // any write of value 0 refreshes the mirror
  table.writeCursor = 4.0f;
  table.writeOwnAtWriteCursor(0.9f);  // outside: dropped
  table.writeCursor = -0.5f;
  table.writeOwnAtWriteCursor(0.9f);
  EXPECT_EQ(valuesOf(table), (std::vector<float>{0.7f, 0, 0, 0}));

  struct Case {
    float in, out;
  };
  const Case cases[] = {{2.5f, 2.0f}, {3.5f, 4.0f}, {1.4f, 1.0f}, {-0.5f, 0.0f}, {-1.5f, -2.0f}, {12.6f, 13.0f}};
  table.writeCursor = 2.0f;
  for (const Case& c : cases) {
    table.writeRoundedAtWriteCursor(c.in);
    EXPECT_EQ(table.rawValue(2), c.out) << c.in;
  }
}

TEST_F(HvTableTest, IntegerValuesRoundEveryValueAndSetTheFlag) {
  HvTable table(&system, 4);
  table.max = 5.0f;
  fill(table, {2.5f, 3.7f, 4.9f, 0.2f});
  table.max = 4.0f;
  table.setIntegerValues(true);
  EXPECT_EQ(valuesOf(table), (std::vector<float>{2, 4, 4, 0}));
  EXPECT_EQ(table.rawValue(4), 2.0f);
  EXPECT_TRUE(table.hasFlags(HvTable::kIntegerValues));
  table.setIntegerValues(false);
  EXPECT_FALSE(table.hasFlags(HvTable::kIntegerValues));

  fill(table, {1.5f});
  table.flags.fetch_or(HvTable::kBusy);
  table.setIntegerValues(true);  // busy: the flag only
  table.flags.fetch_and(~HvTable::kBusy);
  EXPECT_EQ(table.rawValue(0), 1.5f);
  EXPECT_TRUE(table.hasFlags(HvTable::kIntegerValues));
}

TEST_F(HvTableTest, TheVisibleRangeTakesOnlyPositionsWithinTheTable) {
  HvTable table(&system, 16);
  table.setVisibleStart(4.0f);
  table.setVisibleEnd(16.0f);
  table.setVisibleStart(-1.0f);
  table.setVisibleEnd(16.5f);
  table.setVisibleEnd(std::numeric_limits<float>::quiet_NaN());
  EXPECT_EQ(table.visibleStart, 4.0f);
  EXPECT_EQ(table.visibleEnd, 16.0f);
}

TEST_F(HvTableTest, PasteFromTheCopySourceNeedsAnotherTableOfTheSameCount) {
  auto source = std::make_unique<HvTable>(&system, 4);
  fill(*source, {0.1f, 0.2f, 0.3f, 0.4f});
  source->markAsCopySource();
  EXPECT_EQ(HvTable::getTableCopySource(), source.get());
  source->pasteFromCopySource();  // itself: nothing

  HvTable same(&system, 4);
  same.pasteFromCopySource();
  EXPECT_EQ(valuesOf(same), valuesOf(*source));

  HvTable other(&system, 5);
  other.pasteFromCopySource();
  EXPECT_EQ(valuesOf(other), (std::vector<float>(5, 0.0f)));

  source.reset();
  EXPECT_EQ(HvTable::getTableCopySource(), nullptr);
  HvTable later(&system, 4);
  later.pasteFromCopySource();
  EXPECT_EQ(valuesOf(later), (std::vector<float>(4, 0.0f)));
}

TEST_F(HvTableTest, NormalisedValuesAreWrittenInOrder) {
  HvTable table(&system, 3);
  table.min = -12.0f;
  table.max = 12.0f;
  table.setNormalisedValues({0.0f, 0.5f, 1.0f, 0.25f});  // the fourth has no step
  EXPECT_EQ(valuesOf(table), (std::vector<float>{-12.0f, 0.0f, 12.0f}));
}

TEST_F(HvTableTest, CleanUpPassesKeepValuesInBoundsAndApart) {
  HvTable table(&system, 4);
  table.defaultValue = 0.5f;
  table.max = 10.0f;
  fill(table, {-1.0f, 0.5f, 3.0f, 0.7f});
  table.max = 1.0f;
  HvTable copy(&system, 4);
  copy.defaultValue = 0.5f;
  copy.max = 10.0f;
  fill(copy, {-1.0f, 0.5f, 3.0f, 0.7f});
  copy.max = 1.0f;

  table.clampValues();
  EXPECT_EQ(valuesOf(table), (std::vector<float>{0.0f, 0.5f, 1.0f, 0.7f}));
  EXPECT_EQ(table.rawValue(4), 0.0f);
  copy.replaceOutOfRange();
  EXPECT_EQ(valuesOf(copy), (std::vector<float>{0.5f, 0.5f, 0.5f, 0.7f}));
  EXPECT_EQ(copy.rawValue(4), 0.5f);

  HvTable equal(&system, 4);
  fill(equal, {0.3f, 0.3f, 1.0f, 1.0f});
  equal.separateEqualNeighbours();  // without the flag: nothing
  EXPECT_EQ(valuesOf(equal), (std::vector<float>{0.3f, 0.3f, 1.0f, 1.0f}));
  equal.flags.fetch_or(HvTable::kNoEqualNeighbours);
  equal.separateEqualNeighbours();
  EXPECT_FLOAT_EQ(equal.rawValue(1), 0.3001f);
  EXPECT_FLOAT_EQ(equal.rawValue(3), 0.9999f);
  EXPECT_EQ(equal.rawValue(4), equal.rawValue(0));
  EXPECT_FALSE(equal.hasFlags(HvTable::kBusy));

  HvTable rough(&system, 4);
  fill(rough, {1.0f, 0.0f, 1.0f, 0.0f});
  rough.smooth(0, 4);
  EXPECT_FLOAT_EQ(rough.rawValue(0), 1.0f);
  EXPECT_FLOAT_EQ(rough.rawValue(1), 0.2f);                       // 0.1 · 1 + 0 + 0.1 · 1
  EXPECT_FLOAT_EQ(rough.rawValue(2), 0.1f * 0.2f + 0.8f);         // sees the smoothed left
  EXPECT_FLOAT_EQ(rough.rawValue(3), 0.1f * rough.rawValue(2) + 0.1f * 1.0f);  // right is the mirror
}

TEST_F(HvTableTest, LengthInBeatsSetsTheStepCount) {
  system.setSampleRate(44100.0f);
  system.setTempo(120.0);
  system.setTickLength(32);
  HvTable table(&system, 4);
  table.setLength(1.0f, HvTable::kKeepValues);
  EXPECT_EQ(table.getCount(), 689);  // 22050 samples per beat / 32
  EXPECT_FLOAT_EQ(table.length, 32.0f * 689 / 22050.0f);
  table.setLengthTimesFour(0.5f, HvTable::kKeepValues);
  EXPECT_EQ(table.getCount(), 1378);
  table.setLength(std::numeric_limits<float>::quiet_NaN(), HvTable::kKeepValues);
  table.setLength(-1.0f, HvTable::kKeepValues);
  table.setLength(1e30f, HvTable::kKeepValues);
  EXPECT_EQ(table.getCount(), 1378);
}

}  // namespace
