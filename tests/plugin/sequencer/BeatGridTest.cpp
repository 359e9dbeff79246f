#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "foundation/HvSystemInfo.h"
#include "plugin/sequencer/BeatGrid.h"

namespace {

// 48 kHz at 120 BPM: 24,000 samples per beat.
class BeatGrid : public testing::Test {
 protected:
  BeatGrid() {
    info.setSampleRate(48000.0f);
    info.setTempo(120.0);
  }
  HvSystemInfo info{4, nullptr, nullptr};
};

struct GridCase {
  double position;
  int sixteenth, eighth, quarter, half, bar;
};

TEST_F(BeatGrid, SamplesToEachGridsNextLine) {
  ASSERT_EQ(info.samplesPerBeat, 24000.0f);
  for (const GridCase& c : {GridCase{4.0, 0, 0, 0, 0, 0}, GridCase{0.0, 0, 0, 0, 0, 0},
                            GridCase{0.5, 0, 0, 12000, 36000, 84000}, GridCase{0.125, 3000, 9000, 21000, 45000, 93000},
                            GridCase{3.75, 0, 6000, 6000, 6000, 6000}, GridCase{-0.125, 3000, 3000, 3000, 3000, 3000},
                            GridCase{-0.5, 0, 0, 12000, 12000, 12000}, GridCase{-4.0, 0, 0, 0, 0, 0}}) {
    EXPECT_EQ(samplesToNextSixteenth(info, c.position), c.sixteenth) << c.position;
    EXPECT_EQ(samplesToNextEighth(info, c.position), c.eighth) << c.position;
    EXPECT_EQ(samplesToNextQuarter(info, c.position), c.quarter) << c.position;
    EXPECT_EQ(samplesToNextHalf(info, c.position), c.half) << c.position;
    EXPECT_EQ(samplesToNextBar(info, c.position), c.bar) << c.position;
  }
}

TEST_F(BeatGrid, ResultStaysWithinOneGridUnitAndTruncates) {
  for (double position = -9.0; position < 9.0; position += 0.0371) {
    const int sixteenth = samplesToNextSixteenth(info, position);
    const int bar = samplesToNextBar(info, position);
    EXPECT_GE(sixteenth, 0) << position;
    EXPECT_LT(sixteenth, 6000) << position;
    EXPECT_GE(bar, 0) << position;
    EXPECT_LT(bar, 96000) << position;
  }
  // A third of a sixteenth left: 2000 samples; just past a line, the fraction is truncated.
  EXPECT_EQ(samplesToNextSixteenth(info, 1.0 / 6.0), 2000);
  EXPECT_EQ(samplesToNextQuarter(info, 1.0 + 1e-9), 23999);
}

TEST_F(BeatGrid, PositionsThatAreNotNumbersGiveZero) {
  for (double position : {std::numeric_limits<double>::quiet_NaN(), std::numeric_limits<double>::infinity(),
                          -std::numeric_limits<double>::infinity()}) {
    EXPECT_EQ(samplesToNextSixteenth(info, position), 0);
    EXPECT_EQ(samplesToNextBar(info, position), 0);
  }
}

}  // namespace
