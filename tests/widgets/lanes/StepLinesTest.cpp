#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <vector>

#include "foundation/HvCopyHelper.h"
#include "foundation/HvSystemInfo.h"
#include "foundation/LibraryRandom.h"
#include "widgets/lanes/HvBtnLine.h"
#include "widgets/lanes/HvListLine.h"

namespace {

std::vector<float> currentRowOf(const HvStepLine& line) {
  const float* row = line.rowValues(line.currentRowIndex());
  return std::vector<float>(row, row + line.getSteps());
}

void fillCurrentRow(HvStepLine& line, const std::vector<float>& values) {
  for (size_t i = 0; i < values.size(); ++i) line.setStep(static_cast<int>(i), values[i]);
}

std::vector<float> oneToEight() { return {1, 2, 3, 4, 5, 6, 7, 8}; }

class StepLines : public ::testing::Test {
 protected:
  void SetUp() override { clearStores(); }
  void TearDown() override { clearStores(); }
  static void clearStores() {
    btnLineCopyStore().clear();
    btnLineLaneStore().clear();
    listLineCopyStore().clear();
    listLineLaneStore().clear();
  }
  HvSystemInfo system{4, nullptr, nullptr};
};

// --- Random commands -------------------------------------------------------

TEST_F(StepLines, ButtonRandomizeFollowsTheGeneratorAndWritesItsStateBackOnce) {
  HvBtnLine line(&system, 32, 16, false);
  line.currentRow = 3;
  setRandomSeed(4711);
  line.randomize();

  int32_t seed = 4711;
  bool sawZero = false;
  bool sawOne = false;
  for (int i = 0; i < 32; ++i) {
    const float expected = std::trunc(randomUnitStep(seed, 0) * 1.0f + 0.5f);
    EXPECT_EQ(line.getStep(i), expected) << i;
    sawZero |= expected == 0.0f;
    sawOne |= expected == 1.0f;
  }
  EXPECT_TRUE(sawZero && sawOne);
  EXPECT_EQ(getRandomSeed(), seed);
  // Only the current row is drawn.
  for (int r = 0; r < 16; ++r) {
    if (r == 3) continue;
    for (int i = 0; i < 32; ++i) ASSERT_EQ(line.rowValues(r)[i], 0.0f);
  }
}

TEST_F(StepLines, DensityDecidesZeroStepsBeforeTheValueDraw) {
  HvBtnLine full(&system, 32, 1, false);
  full.density = 1.0f;
  fillCurrentRow(full, std::vector<float>(32, 1.0f));
  full.randomize();
  for (float v : currentRowOf(full)) EXPECT_EQ(v, 0.0f);

  HvListLine list(&system, 32, 1, false);
  list.max = 4.0f;
  list.density = 0.5f;
  setRandomSeed(99);
  list.randomize();
  int32_t seed = 99;
  for (int i = 0; i < 32; ++i) {
    const float first = randomUnitStep(seed, 0);
    const float expected = first <= 0.5f ? 0.0f : std::trunc(randomUnitStep(seed, 0) * 3.0f);
    EXPECT_EQ(list.getStep(i), expected) << i;
  }
  EXPECT_EQ(getRandomSeed(), seed);
}

TEST_F(StepLines, ListRandomizeStaysWithinItsChoices) {
  HvListLine line(&system, 32, 16, false);
  line.max = 4.0f;
  setRandomSeed(1);
  for (int pass = 0; pass < 50; ++pass) {
    line.randomize();
    for (float v : currentRowOf(line)) {
      ASSERT_GE(v, 0.0f);
      ASSERT_LE(v, 3.0f);
      ASSERT_EQ(v, std::trunc(v));
    }
  }
}

TEST_F(StepLines, VaryChoicesKeepsZeroStepsAndWrapsPastTheTop) {
  bool wrapped = false;
  for (int32_t start = 1; start <= 40; ++start) {
    HvListLine line(&system, 3, 1, false);
    line.max = 4.0f;
    fillCurrentRow(line, {0.0f, 1.0f, 3.0f});
    setRandomSeed(start);
    line.varyChoices();

    int32_t seed = start;  // only the two non-zero steps draw
    const float second = 1.0f + randomUnitStep(seed, 0) * 1.5f;
    float third = 3.0f + randomUnitStep(seed, 0) * 1.5f;
    if (third >= 4.0f) {
      third = 1.0f;
      wrapped = true;
    }
    EXPECT_EQ(line.getStep(0), 0.0f);
    EXPECT_EQ(line.getStep(1), second);
    EXPECT_EQ(line.getStep(2), third);
    EXPECT_EQ(getRandomSeed(), seed);
  }
  EXPECT_TRUE(wrapped);
}

TEST_F(StepLines, VaryChoicesBelowZeroBecomesTheLastChoice) {
  // With a single choice the step cannot grow: a negative step lands on max − 1.
  HvBtnLine line(&system, 2, 1, false);
  line.max = 3.0f;
  fillCurrentRow(line, {-2.0f, 0.0f});
  line.varyChoices();
  EXPECT_EQ(line.getStep(0), 2.0f);  // −2 + r · 1.0 is still below 0
  EXPECT_EQ(line.getStep(1), 0.0f);
}

// --- Rotations ---------------------------------------------------------------

TEST_F(StepLines, WholeLaneRotations) {
  HvListLine list(&system, 8, 1, false);
  HvBtnLine button(&system, 8, 1, false);
  fillCurrentRow(list, oneToEight());
  fillCurrentRow(button, oneToEight());
  list.rotateLeft(0, 0);
  button.rotateLeft(0, 0);
  EXPECT_EQ(currentRowOf(list), (std::vector<float>{2, 3, 4, 5, 6, 7, 1, 8}));
  EXPECT_EQ(currentRowOf(button), (std::vector<float>{2, 3, 4, 5, 6, 7, 8, 1}));

  fillCurrentRow(list, oneToEight());
  fillCurrentRow(button, oneToEight());
  list.rotateRight(0, 0);
  button.rotateRight(0, 0);
  EXPECT_EQ(currentRowOf(list), (std::vector<float>{8, 1, 2, 3, 4, 5, 6, 7}));
  EXPECT_EQ(currentRowOf(button), (std::vector<float>{8, 1, 2, 3, 4, 5, 6, 7}));
}

TEST_F(StepLines, RangeRotationsTouchOnlyTheirRange) {
  HvListLine line(&system, 8, 1, false);
  fillCurrentRow(line, oneToEight());
  line.rotateLeft(2, 5);
  EXPECT_EQ(currentRowOf(line), (std::vector<float>{1, 2, 4, 5, 3, 6, 7, 8}));
  line.rotateRight(2, 5);
  EXPECT_EQ(currentRowOf(line), oneToEight());
  // The engine's whole-lane commands pass 0..32: clamped to the 8 steps.
  line.rotateLeft(0, 32);
  EXPECT_EQ(currentRowOf(line), (std::vector<float>{2, 3, 4, 5, 6, 7, 8, 1}));
}

// --- Clear and single-step edits ---------------------------------------------

TEST_F(StepLines, ButtonClearFillsEveryRowOrAlternatesTheCurrentOne) {
  HvBtnLine line(&system, 4, 3, false);
  line.currentRow = 1;
  for (int r = 0; r < 3; ++r) {
    line.currentRow = r;
    fillCurrentRow(line, {1, 1, 1, 1});
  }
  line.currentRow = 1;
  line.init();
  for (int r = 0; r < 3; ++r) {
    for (int i = 0; i < 4; ++i) EXPECT_EQ(line.rowValues(r)[i], 0.0f);
  }

  line.alternate = 1;
  line.init();
  EXPECT_EQ(currentRowOf(line), (std::vector<float>{1, 0, 1, 0}));
  EXPECT_EQ(line.rowValues(0)[0], 0.0f);
  line.defaultValue = 1.0f;
  line.init();
  EXPECT_EQ(currentRowOf(line), (std::vector<float>{0, 1, 0, 1}));
}

TEST_F(StepLines, ListClearFillsTheCurrentRowOnly) {
  HvListLine line(&system, 4, 2, false);
  line.defaultValue = 8.0f;
  line.currentRow = 1;
  line.init();
  EXPECT_EQ(currentRowOf(line), (std::vector<float>{8, 8, 8, 8}));
  EXPECT_EQ(line.rowValues(0)[0], 0.0f);
}

TEST_F(StepLines, ButtonStepsCycleThroughTheirStates) {
  HvBtnLine line(&system, 4, 1, false);
  line.max = 2.0f;
  std::vector<float> seen;
  for (int k = 0; k < 4; ++k) {
    seen.push_back(line.getStep(1));
    line.cycleStepUp(1);
  }
  EXPECT_EQ(seen, (std::vector<float>{0, 1, 2, 0}));
  seen.clear();
  for (int k = 0; k < 4; ++k) {
    seen.push_back(line.getStep(1));
    line.cycleStepDown(1);
  }
  EXPECT_EQ(seen, (std::vector<float>{1, 0, 2, 1}));
  // A value beyond max (from a file) comes back to 0 instead of growing.
  line.setStep(2, 5.0f);
  line.cycleStepUp(2);
  EXPECT_EQ(line.getStep(2), 0.0f);
}

TEST_F(StepLines, ListStepsWrapAtTheirChoices) {
  HvListLine line(&system, 8, 1, false);
  line.max = 4.0f;
  fillCurrentRow(line, {0, 1, 2, 3, 0, 1, 2, 3});
  EXPECT_EQ(line.stepUp(0, 8), 8);
  EXPECT_EQ(currentRowOf(line), (std::vector<float>{1, 2, 3, 0, 1, 2, 3, 0}));
  EXPECT_EQ(line.stepDown(2, 32), 8);
  EXPECT_EQ(currentRowOf(line), (std::vector<float>{1, 2, 2, 3, 0, 1, 2, 3}));
  line.stepUp(5, 5);
  line.stepUp(6, 2);
  EXPECT_EQ(currentRowOf(line), (std::vector<float>{1, 2, 2, 3, 0, 1, 2, 3}));
  line.cycleStepDown(4);
  EXPECT_EQ(line.getStep(4), 3.0f);
  line.cycleStepUp(4);
  EXPECT_EQ(line.getStep(4), 0.0f);
}

TEST_F(StepLines, NormalisedStepWrites) {
  HvBtnLine button(&system, 4, 1, false);
  HvListLine list(&system, 4, 1, false);
  list.max = 4.0f;
  struct Case {
    float v;
    float button;
    float list;
  };
  for (const Case& c : {Case{0.0f, 0, 0}, Case{0.49f, 0, 1}, Case{0.5f, 1, 2}, Case{1.0f, 1, 3}}) {
    button.setStepNormalised(2, c.v);
    list.setStepNormalised(2, c.v);
    EXPECT_EQ(button.getStep(2), c.button) << c.v;
    EXPECT_EQ(list.getStep(2), c.list) << c.v;
  }
  button.setStepNormalised(4, 1.0f);
  button.setStepNormalised(-1, 1.0f);
  list.setStepNormalised(4, 1.0f);
  EXPECT_EQ(currentRowOf(button), (std::vector<float>{0, 0, 1, 0}));
  EXPECT_EQ(currentRowOf(list), (std::vector<float>{0, 0, 3, 0}));
}

TEST_F(StepLines, RowIndicesClampWhereUsed) {
  HvListLine line(&system, 4, 16, false);
  line.currentRow = 40;
  line.setStep(0, 7.0f);
  EXPECT_EQ(line.currentRow.load(), 40);  // stored as set
  EXPECT_EQ(line.rowValues(15)[0], 7.0f);
  line.currentRow = -3;
  line.setStep(0, 5.0f);
  EXPECT_EQ(line.rowValues(0)[0], 5.0f);

  float out[32];
  std::fill(out, out + 32, -1.0f);
  line.playRow = 99;
  EXPECT_EQ(line.copyPlayRow(out, 32), 4);
  EXPECT_EQ(out[0], 7.0f);
  EXPECT_EQ(out[4], -1.0f);
  line.playRow = -1;
  EXPECT_EQ(line.copyPlayRow(out, 2), 2);
  EXPECT_EQ(out[0], 5.0f);
  EXPECT_EQ(line.getStep(4), 0.0f);
}

TEST_F(StepLines, SizesBelowOneAreRefused) {
  HvListLine line(&system, 0, -2, false);
  EXPECT_EQ(line.getSteps(), 1);
  EXPECT_EQ(line.getRowCount(), 1);
  line.setStep(0, 2.0f);
  EXPECT_FALSE(line.setSize(0, 4));
  EXPECT_EQ(line.getStep(0), 2.0f);
  EXPECT_TRUE(line.setSize(1, 1));  // same shape: nothing changes
  EXPECT_EQ(line.getStep(0), 2.0f);
  line.defaultValue = 3.0f;
  EXPECT_TRUE(line.setSize(2, 1));
  EXPECT_EQ(currentRowOf(line), (std::vector<float>{3, 3}));
}

// --- Copy buffer ---------------------------------------------------------------

TEST_F(StepLines, WithoutKeysCopyAndPasteChangeNothing) {
  HvBtnLine line(&system, 8, 1, false);
  fillCurrentRow(line, oneToEight());
  line.copy(0, 8);
  line.copyLane(0, 8);
  EXPECT_EQ(btnLineCopyStore().size(), 0u);
  EXPECT_EQ(btnLineLaneStore().size(), 0u);

  HvBtnLine keyed(&system, 8, 1, false);
  keyed.setCopyKey(5);
  keyed.copy(0, 0);
  ASSERT_EQ(btnLineCopyStore().size(), 1u);
  line.paste(0, 0);
  EXPECT_EQ(line.pasteLane(0, 0), -1);
  EXPECT_EQ(currentRowOf(line), oneToEight());
}

TEST_F(StepLines, CopiesReplaceTheCloneUnderTheirKey) {
  HvListLine a(&system, 8, 1, false);
  HvListLine b(&system, 8, 1, false);
  a.setCopyKey(3);
  b.setCopyKey(3);
  fillCurrentRow(a, std::vector<float>(8, 1.0f));
  fillCurrentRow(b, std::vector<float>(8, 2.0f));
  a.copy(0, 0);
  b.copy(0, 0);
  ASSERT_EQ(listLineCopyStore().size(), 1u);
  a.paste(0, 0);
  EXPECT_EQ(currentRowOf(a), std::vector<float>(8, 2.0f));
  // Each class keeps its own stores.
  EXPECT_EQ(btnLineCopyStore().size(), 0u);
}

TEST_F(StepLines, AShortRangeRepeatsThroughALongerPaste) {
  HvBtnLine source(&system, 32, 16, false);
  HvBtnLine target(&system, 32, 16, false);
  source.setLaneKey(1);
  target.setLaneKey(1);
  source.currentRow = 2;
  for (int i = 0; i < 32; ++i) source.setStep(i, static_cast<float>(i));
  source.copyLane(4, 8);
  target.currentRow = 5;
  EXPECT_EQ(target.pasteLane(0, 16), 4);
  for (int i = 0; i < 16; ++i) EXPECT_EQ(target.getStep(i), static_cast<float>(4 + i % 4)) << i;
  for (int i = 16; i < 32; ++i) EXPECT_EQ(target.getStep(i), 0.0f) << i;
  EXPECT_EQ(target.rowValues(2)[5], 0.0f);  // the current row only
}

TEST_F(StepLines, AStoredCloneOutlivesItsLine) {
  auto first = std::make_unique<HvListLine>(&system, 8, 2, false);
  first->setCopyKey(9);
  first->currentRow = 1;
  fillCurrentRow(*first, oneToEight());
  first->copy(0, 0);
  first.reset();

  HvListLine second(&system, 8, 2, false);
  second.setCopyKey(9);
  second.paste(0, 0);
  EXPECT_EQ(currentRowOf(second), oneToEight());
}

TEST_F(StepLines, CloneCarriesValuesRowAndKeysButIsNotRegistered) {
  HvBtnLine line(&system, 8, 4, false);
  line.setId(1);
  line.setLaneKey(2);
  line.setCopyKey(7);
  line.currentRow = 2;
  line.setStep(3, 1.0f);
  const size_t registered = system.lanes.size();
  std::unique_ptr<HvInitInterface> clone(line.clone());
  EXPECT_EQ(system.lanes.size(), registered);
  auto* copy = dynamic_cast<HvBtnLine*>(clone.get());
  ASSERT_NE(copy, nullptr);
  EXPECT_TRUE(copy->isUnregistered());
  EXPECT_EQ(copy->getSteps(), 8);
  EXPECT_EQ(copy->getRowCount(), 4);
  EXPECT_EQ(copy->currentRow.load(), 2);
  EXPECT_EQ(copy->rowValues(2)[3], 1.0f);
  EXPECT_EQ(copy->getId(), 1);
  EXPECT_EQ(copy->getLaneKey(), 2);
  EXPECT_EQ(copy->getCopyKey(), 7);
}

TEST_F(StepLines, GlobalWalksReachRegisteredLinesWithTheirId) {
  const size_t before = system.lanes.size();
  {
    HvListLine walked(&system, 8, 1, false);
    HvListLine otherGroup(&system, 8, 1, false);
    walked.setId(1);
    otherGroup.setId(5);
    EXPECT_EQ(system.lanes.size(), before + 2);
    fillCurrentRow(walked, oneToEight());
    fillCurrentRow(otherGroup, oneToEight());
    system.rotateRightAll(1, 0, 32);
    EXPECT_EQ(currentRowOf(walked), (std::vector<float>{8, 1, 2, 3, 4, 5, 6, 7}));
    EXPECT_EQ(currentRowOf(otherGroup), oneToEight());
    EXPECT_TRUE(system.redrawRequest.load());
  }
  EXPECT_EQ(system.lanes.size(), before);
}

// Every range a command can receive, on every shape the engine builds and
// the smallest ones, pasted across shapes: nothing may leave its row.
TEST_F(StepLines, RangesAndCrossShapePastesStayInBounds) {
  struct Shape {
    int steps;
    int rows;
  };
  const Shape shapes[] = {{32, 16}, {8, 1}, {4, 1}, {1, 1}};
  const std::pair<int, int> ranges[] = {{0, 32}, {0, 0}, {-4, 40}, {31, 0}, {5, 3}, {7, 8}, {0, 1}, {32, 32}, {-1, -1}};

  std::vector<std::unique_ptr<HvStepLine>> lines;
  for (const Shape& s : shapes) {
    lines.push_back(std::make_unique<HvListLine>(&system, s.steps, s.rows, false));
    lines.push_back(std::make_unique<HvBtnLine>(&system, s.steps, s.rows, false));
  }
  for (auto& line : lines) {
    line->setCopyKey(1);
    line->setLaneKey(1);
    line->max = 4.0f;
    line->currentRow = 15;
    line->playRow = 15;
    for (int i = 0; i < line->getSteps(); ++i) line->setStep(i, static_cast<float>(i % 4));
  }
  float out[32];
  for (auto& source : lines) {
    for (const auto& [from, to] : ranges) {
      source->copy(from, to);
      source->copyLane(from, to);
      for (auto& target : lines) {
        std::vector<float> before = currentRowOf(*target);
        target->rotateLeft(from, to);
        target->rotateRight(from, to);
        target->paste(from, to);
        target->pasteLane(to, from);
        if (auto* list = dynamic_cast<HvListLine*>(target.get())) {
          list->stepUp(from, to);
          list->stepDown(from, to);
          list->cycleStepUp(to);
        } else {
          static_cast<HvBtnLine*>(target.get())->cycleStepUp(to);
        }
        ASSERT_LE(target->copyPlayRow(out, 32), 32);
        ASSERT_EQ(currentRowOf(*target).size(), before.size());
      }
    }
  }
}

}  // namespace
