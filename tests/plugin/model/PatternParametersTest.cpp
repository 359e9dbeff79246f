#include "plugin/model/PatternParameters.h"

#include <gtest/gtest.h>

#include "tests/support/EngineStandIns.h"

namespace {

using testing_support::EngineCall;
using testing_support::RecordingEngine;

class PatternParametersTest : public ::testing::Test {
 protected:
  // The clipboard is shared by the whole process: every test starts without one.
  PatternParametersTest() { PatternClipboard::clear(); }
  ~PatternParametersTest() override { PatternClipboard::clear(); }

  RecordingEngine engine;
  PatternParameters patterns{engine};
};

TEST_F(PatternParametersTest, MapsEachPerPatternIndexToItsPosition) {
  EXPECT_EQ(PatternParameters::positionOf(0), 0);
  EXPECT_EQ(PatternParameters::positionOf(363), 1);
  EXPECT_EQ(PatternParameters::positionOf(48), 10);
  EXPECT_EQ(PatternParameters::positionOf(297), 23);
  EXPECT_EQ(PatternParameters::positionOf(36), 25);
  EXPECT_EQ(PatternParameters::positionOf(45), 33);
  EXPECT_EQ(PatternParameters::positionOf(-1), -1);  // position 24 holds no parameter
  EXPECT_EQ(PatternParameters::positionOf(17), -1);
  EXPECT_EQ(kPatternParameterTags[24], -1);
}

TEST_F(PatternParametersTest, StoringWritesOnlyTheCurrentPatternsRow) {
  patterns.setCurrentPattern(3);
  patterns.storeParameter(48, 0.7f);
  patterns.storeParameter(17, 0.9f);  // not per pattern: nothing
  for (int pattern = 0; pattern < kPatternCount; ++pattern) {
    EXPECT_EQ(patterns.value(pattern, 10), pattern == 3 ? 0.7f : 0.0f) << pattern;
  }
}

TEST_F(PatternParametersTest, ApplyDispatchesThePositionsInOrder) {
  patterns.setCurrentPattern(2);
  for (int position = 0; position < kPatternParameterCount; ++position) {
    patterns.setValue(2, position, 0.01f * position);
  }
  patterns.applyPatternParameters(kPatternParameterCount);
  const auto sent = engine.callsOf(EngineCall::kSetParameter);
  ASSERT_EQ(sent.size(), 34u);
  for (int position = 0; position < kPatternParameterCount; ++position) {
    EXPECT_EQ(sent[position].index, kPatternParameterTags[position]);
    EXPECT_EQ(sent[position].value, 0.01f * position);
  }
  engine.calls.clear();
  patterns.applyPatternParameters(3);
  EXPECT_EQ(engine.callsOf(EngineCall::kSetParameter).size(), 3u);
  engine.calls.clear();
  patterns.applyPatternParameters(-4);
  patterns.applyPatternParameters(99);
  EXPECT_EQ(engine.callsOf(EngineCall::kSetParameter).size(), 34u);
}

TEST_F(PatternParametersTest, SelectingAnotherPatternAppliesItsRow) {
  patterns.setValue(5, 0, 0.5f);
  EXPECT_TRUE(patterns.selectPattern(5));
  EXPECT_EQ(patterns.currentPattern.load(), 5);
  const auto sent = engine.callsOf(EngineCall::kSetParameter);
  ASSERT_EQ(sent.size(), 34u);
  EXPECT_EQ(sent[0].value, 0.5f);
  engine.calls.clear();
  EXPECT_FALSE(patterns.selectPattern(5));  // the same pattern: nothing again
  EXPECT_TRUE(engine.calls.empty());
  EXPECT_TRUE(patterns.selectPattern(40));
  EXPECT_EQ(patterns.currentPattern.load(), 15);
}

TEST_F(PatternParametersTest, CopySelectAnotherPatternPasteAppliesTheValuesAtOnce) {
  patterns.setCurrentPattern(1);
  for (int position = 0; position < kPatternParameterCount; ++position) {
    patterns.setValue(1, position, 0.5f + 0.01f * position);
  }
  patterns.copyPatternParameters();
  EXPECT_TRUE(PatternClipboard::filled());
  patterns.selectPattern(6);
  engine.calls.clear();

  patterns.pastePatternParameters();
  const auto sent = engine.callsOf(EngineCall::kSetParameter);
  ASSERT_EQ(sent.size(), 34u);
  for (int position = 0; position < kPatternParameterCount; ++position) {
    EXPECT_EQ(patterns.value(6, position), 0.5f + 0.01f * position);
    EXPECT_EQ(sent[position].index, kPatternParameterTags[position]);
    EXPECT_EQ(sent[position].value, 0.5f + 0.01f * position);
  }
  EXPECT_EQ(patterns.value(1, 3), 0.5f + 0.01f * 3);  // the source row keeps its values
}

TEST_F(PatternParametersTest, PasteBeforeAnyCopyDoesNothing) {
  patterns.setCurrentPattern(4);
  patterns.setValue(4, 2, 0.25f);
  patterns.pastePatternParameters();
  EXPECT_TRUE(engine.calls.empty());
  EXPECT_EQ(patterns.value(4, 2), 0.25f);
  EXPECT_FALSE(PatternClipboard::filled());
}

TEST_F(PatternParametersTest, TheClipboardIsSharedByEveryInstance) {
  RecordingEngine otherEngine;
  PatternParameters other(otherEngine);
  patterns.setValue(0, 9, 0.4f);
  patterns.copyPatternParameters();
  other.setCurrentPattern(11);
  other.pastePatternParameters();
  EXPECT_EQ(other.value(11, 9), 0.4f);
  EXPECT_EQ(otherEngine.callsOf(EngineCall::kSetParameter).size(), 34u);
}

TEST_F(PatternParametersTest, FillCopiesTheStoredValuesIntoEveryPattern) {
  engine.stored[0] = 0.3f;    // position 0
  engine.stored[363] = 0.6f;  // position 1
  engine.stored[1] = 0.9f;    // position 2
  patterns.setValue(7, 2, 0.1f);
  patterns.setValue(7, 24, 0.8f);
  patterns.fillPatternParameters(0, 2);
  for (int pattern = 0; pattern < kPatternCount; ++pattern) {
    EXPECT_EQ(patterns.value(pattern, 0), 0.3f);
    EXPECT_EQ(patterns.value(pattern, 1), 0.6f);
  }
  EXPECT_EQ(patterns.value(7, 2), 0.1f);  // `to` is exclusive
  patterns.fillPatternParameters(-10, 100);
  EXPECT_EQ(patterns.value(7, 2), 0.9f);
  EXPECT_EQ(patterns.value(7, 24), 0.8f);  // no parameter there: kept
  EXPECT_TRUE(engine.calls.empty());       // fill applies nothing
}

}  // namespace
