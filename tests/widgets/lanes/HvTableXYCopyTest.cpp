#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "foundation/HvCopyHelper.h"
#include "foundation/HvSystemInfo.h"
#include "tests/widgets/lanes/LaneTestSupport.h"
#include "widgets/lanes/HvTableXY.h"

namespace {

using lane_test::fill;
using lane_test::fillRows;
using lane_test::valuesOf;

class HvTableXYCopyTest : public ::testing::Test {
 protected:
  void SetUp() override { clearStores(); }
  void TearDown() override { clearStores(); }
  static void clearStores() {
    tableCopyStore().clear();
    tableLaneStore().clear();
  }

  /** A lane of `columns` × `rowCount` with row r holding base + r + c / 100 at step c. */
  std::unique_ptr<HvTableXY> lane(int columns, int rowCount, float base = 0.0f, int id = 1, bool unregistered = true) {
    auto made = std::make_unique<HvTableXY>(&system, columns, id, unregistered);
    made->max = 100.0f;
    made->setRowCount(rowCount);
    fillRows(*made, base);
    return made;
  }

  HvSystemInfo system{4, nullptr, nullptr};
};

TEST_F(HvTableXYCopyTest, AStoredRangeRepeatsThroughALongerPaste) {
  auto source = lane(16, 1);
  source->setCopyKey(3);
  source->copy(4, 8);
  auto target = lane(16, 1, 50.0f);
  target->setCopyKey(3);
  target->paste(0, 16);
  std::vector<float> expected;
  for (int i = 0; i < 16; ++i) expected.push_back(static_cast<float>(4 + i % 4) / 100.0f);
  EXPECT_EQ(valuesOf(*target->getRow(0)), expected);
  EXPECT_EQ(target->getRow(0)->rawValue(16), expected[0]);  // the mirror follows value 0
}

TEST_F(HvTableXYCopyTest, ASecondCopyUnderTheSameKeyReplacesTheFirst) {
  auto a = lane(8, 1, 10.0f);
  auto b = lane(8, 1, 20.0f);
  a->setCopyKey(3);
  b->setCopyKey(3);
  a->copy(0, 0);
  b->copy(0, 0);
  EXPECT_EQ(tableCopyStore().size(), 1u);
  auto target = lane(8, 1);
  target->setCopyKey(3);
  target->paste(0, 0);
  EXPECT_EQ(valuesOf(*target->getRow(0)), valuesOf(*b->getRow(0)));
}

TEST_F(HvTableXYCopyTest, AClonePastesAfterItsLaneIsGone) {
  auto source = lane(8, 2, 30.0f);
  source->setCopyKey(7);
  source->setRowPosition(1.0f);
  source->copy(0, 0);
  const std::vector<float> copied = valuesOf(*source->getRow(1));
  source.reset();
  auto target = lane(8, 2);
  target->setCopyKey(7);
  target->paste(2, 2);  // a start equal to the end is the whole lane
  EXPECT_EQ(valuesOf(*target->getRow(0)), copied);
  EXPECT_EQ(valuesOf(*target->getRow(1)), (std::vector<float>{1.0f, 1.01f, 1.02f, 1.03f, 1.04f, 1.05f, 1.06f, 1.07f}));
}

TEST_F(HvTableXYCopyTest, WithoutAKeyPasteCopiesTheRememberedRow) {
  auto table = lane(4, 3);
  table->setRowPosition(2.0f);
  table->copy(0, 4);
  EXPECT_EQ(table->getLocalCopyRow(), 2);
  EXPECT_EQ(tableCopyStore().size(), 0u);
  table->setRowPosition(0.0f);
  table->paste(1, 2);  // the range is not used: the whole row
  EXPECT_EQ(valuesOf(*table->getRow(0)), valuesOf(*table->getRow(2)));

  table->copyLane(0, 4);  // without a lane key the same
  EXPECT_EQ(table->getLocalCopyRow(), 0);
  table->setRowPosition(1.0f);
  EXPECT_EQ(table->pasteLane(0, 4), -1);
  EXPECT_EQ(valuesOf(*table->getRow(1)), valuesOf(*table->getRow(0)));

  table->setRowPosition(2.0f);
  table->copy(0, 0);
  table->setRowCount(2);  // the remembered row is gone: nothing to paste
  table->paste(0, 0);
  EXPECT_EQ(valuesOf(*table->getRow(1)), valuesOf(*table->getRow(0)));
}

TEST_F(HvTableXYCopyTest, APasteBlockFillsEveryRowOfTheBlock) {
  auto source = lane(4, 4, 10.0f);
  source->setCopyKey(1);
  source->setPasteBlock(2);
  source->setRowPosition(3.0f);
  source->copy(0, 0);  // the clone's current row is 2, the first of the block
  auto target = lane(4, 4);
  target->setCopyKey(1);
  target->setPasteBlock(2);
  target->setRowPosition(1.0f);
  target->paste(0, 0);
  EXPECT_EQ(valuesOf(*target->getRow(0)), valuesOf(*source->getRow(2)));
  EXPECT_EQ(valuesOf(*target->getRow(1)), valuesOf(*source->getRow(3)));
  EXPECT_EQ(valuesOf(*target->getRow(2)), (std::vector<float>{2.0f, 2.01f, 2.02f, 2.03f}));

  target->setPasteBlock(0);  // counts as 1
  target->setRowPosition(3.0f);
  target->paste(0, 0);
  EXPECT_EQ(valuesOf(*target->getRow(3)), valuesOf(*source->getRow(2)));
}

TEST_F(HvTableXYCopyTest, TheLaneStoreKeepsTheRowThatWasCurrent) {
  auto source = lane(8, 4, 10.0f);
  source->setLaneKey(5);
  source->setPasteBlock(4);
  source->setRowPosition(3.0f);
  HvTableXY* stored = source->copyLane(2, 6);
  ASSERT_NE(stored, nullptr);
  EXPECT_EQ(stored->getCurrentRow(), 3);
  EXPECT_EQ(stored->getCopyFrom(), 2);
  EXPECT_EQ(stored->getCopyTo(), 6);
  EXPECT_EQ(tableLaneStore().size(), 1u);
  EXPECT_EQ(tableCopyStore().size(), 0u);

  auto target = lane(8, 2);
  target->setLaneKey(5);
  target->setRowPosition(1.0f);
  EXPECT_EQ(target->pasteLane(0, 6), 4);  // 2 3 4 5 2 3, the next source step is 4
  EXPECT_EQ(valuesOf(*target->getRow(1)),
            (std::vector<float>{13.02f, 13.03f, 13.04f, 13.05f, 13.02f, 13.03f, 1.06f, 1.07f}));
  EXPECT_EQ(valuesOf(*target->getRow(0)), (std::vector<float>{0.0f, 0.01f, 0.02f, 0.03f, 0.04f, 0.05f, 0.06f, 0.07f}));

  auto unkeyed = lane(8, 1);
  unkeyed->setLaneKey(6);
  EXPECT_EQ(unkeyed->pasteLane(0, 8), -1);  // no clone under key 6
}

TEST_F(HvTableXYCopyTest, AClonesRowsKeysAndBlockRow) {
  auto table = lane(4, 6, 0.0f, 1, false);
  table->setCopyKey(2);
  table->setLaneKey(9);
  table->setPasteBlock(4);
  table->setRowPosition(5.0f);
  std::unique_ptr<HvInitInterface> copy(table->clone());
  auto* clone = dynamic_cast<HvTableXY*>(copy.get());
  ASSERT_NE(clone, nullptr);
  EXPECT_TRUE(clone->isUnregistered());
  EXPECT_EQ(system.lanes.size(), 1u);
  EXPECT_EQ(clone->getId(), 1);
  EXPECT_EQ(clone->getCopyKey(), 2);
  EXPECT_EQ(clone->getLaneKey(), 9);
  EXPECT_EQ(clone->getCurrentRow(), 4);
  ASSERT_EQ(clone->getRowCount(), 6);
  for (int r = 0; r < 6; ++r) EXPECT_EQ(valuesOf(*clone->getRow(r)), valuesOf(*table->getRow(r))) << r;
}

// Lanes of the shapes the product builds (32 × 16, 8 steps, 4 columns, one row) take
// the engine's 0..32 commands and pastes between any two of them inside their bounds.
TEST_F(HvTableXYCopyTest, CommandsAndPastesAcrossShapesStayInBounds) {
  struct Shape {
    int columns, rows;
  };
  const Shape shapes[] = {{32, 16}, {8, 2}, {4, 3}, {16, 1}, {1, 1}};
  struct Range {
    int from, to;
  };
  const Range ranges[] = {{0, 32}, {0, 0}, {-5, 40}, {30, 2}, {7, 7}, {3, 1000}};
  for (const Shape& from : shapes) {
    for (const Shape& into : shapes) {
      clearStores();
      auto source = lane(from.columns, from.rows, 10.0f, 1, false);
      auto target = lane(into.columns, into.rows, 0.0f, 1, false);
      source->setCopyKey(4);
      target->setCopyKey(4);
      source->setLaneKey(8);
      target->setLaneKey(8);
      source->setPasteBlock(from.rows);
      source->setRowPosition(static_cast<float>(from.rows) - 0.5f);
      target->setRowPosition(static_cast<float>(into.rows) - 0.5f);
      for (const Range& r : ranges) {
        source->copy(r.from, r.to);
        target->paste(r.from, r.to);
        target->paste(0, 32);
        source->copyLane(r.from, r.to);
        target->pasteLane(r.from, r.to);
        target->pasteLane(0, 32);
        target->shiftUp(r.from, r.to);
        target->shiftDown(r.from, r.to);
        target->rotateLeft(r.from, r.to);
        target->rotateRight(r.from, r.to);
        static_cast<HvTable&>(*target).rotateLeft(r.from, r.to);
        target->readStepBetweenRows(r.to, static_cast<float>(r.from));
        target->getStepInRow(r.to, r.from);
      }
      system.copyAll(1, 0, 32);
      system.pasteAll(1, 0, 32);
      system.randomizeAll(1);
      system.rotateLeftAll(1, 0, 32);
      system.rotateRightAll(1, 0, 32);
      // The last row of the target took the source's values where both have steps.
      const HvTable* last = target->getRow(into.rows - 1);
      for (int c = 0; c < into.columns; ++c) {
        EXPECT_GE(last->rawValue(c), 0.0f) << from.columns << "x" << from.rows << " into " << into.columns;
        EXPECT_LE(last->rawValue(c), 100.0f);
      }
    }
  }
}

}  // namespace
