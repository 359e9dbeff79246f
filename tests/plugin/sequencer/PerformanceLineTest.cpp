#include "plugin/sequencer/PerformanceLine.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "foundation/RegisteredBufferList.h"

namespace {

TEST(PerformanceLine, ReadsTheValueWrittenTheGivenNumberOfRunsEarlier) {
  PerformanceLine line;
  line.init(8, nullptr);
  for (int run = 0; run < 20; ++run) {
    const float read = line.process(static_cast<float>(run), 3.0f);
    EXPECT_EQ(read, run >= 3 ? run - 3.0f : 0.0f) << run;  // the line starts silent
  }
  EXPECT_EQ(line.writeIndex, 20 % 8);
  EXPECT_EQ(line.readValue, 16.0f);
  EXPECT_EQ(line.delay, 3.0f);
}

TEST(PerformanceLine, DelayZeroReadsTheInputAndFractionsTruncate) {
  PerformanceLine line;
  line.init(4, nullptr);
  EXPECT_EQ(line.process(5.0f, 0.0f), 5.0f);
  EXPECT_EQ(line.process(6.0f, 1.9f), 5.0f);
}

TEST(PerformanceLine, DelaysBeyondTheLineAreHeldToIt) {
  PerformanceLine line;
  line.init(4, nullptr);
  for (int run = 0; run < 4; ++run) line.process(static_cast<float>(run), 0.0f);
  // The write index is back at 0; the longest delay reads the oldest value.
  EXPECT_EQ(line.process(10.0f, 1000.0f), 1.0f);
  EXPECT_EQ(line.process(11.0f, -5.0f), 11.0f);
  EXPECT_EQ(line.process(12.0f, std::numeric_limits<float>::quiet_NaN()), 12.0f);
  EXPECT_EQ(line.process(13.0f, std::numeric_limits<float>::infinity()), 10.0f);
}

TEST(PerformanceLine, AnEmptyLinePassesItsInput) {
  PerformanceLine line;
  EXPECT_EQ(line.process(3.0f, 2.0f), 3.0f);
  line.init(0, nullptr);
  EXPECT_EQ(line.process(4.0f, 0.0f), 4.0f);
}

TEST(PerformanceLine, SetLengthGrowsOnlyBeyondTheCapacity) {
  RegisteredBufferList owner;
  PerformanceLine line;
  line.init(10, &owner);
  EXPECT_EQ(owner.size(), 1u);
  line.buffer.data[2] = 9.0f;
  line.writeIndex = 6;
  line.setLength(5);
  EXPECT_EQ(line.length, 5);
  EXPECT_EQ(line.writeIndex, 0);
  EXPECT_EQ(line.buffer.capacity, 10);
  EXPECT_EQ(line.buffer.data[2], 9.0f);
  line.writeIndex = 4;
  line.setLength(12);
  EXPECT_EQ(line.writeIndex, 4);
  EXPECT_EQ(line.buffer.capacity, 12);
  EXPECT_EQ(line.buffer.data[2], 0.0f);
  EXPECT_EQ(owner.size(), 1u);
}

}  // namespace
