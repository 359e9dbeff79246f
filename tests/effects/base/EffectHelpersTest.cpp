// The small inline pieces compiled with the effect base: the smoother, the
// lookup table, the state-variable filter's operations and the sizes of
// buffers that follow the tempo.

#include <gtest/gtest.h>

#include <array>
#include <cmath>

#include "effects/base/LookupTable.h"
#include "effects/base/SlowestTempo.h"
#include "effects/base/StateVariableFilter.h"
#include "effects/base/ValueSmoother.h"
#include "foundation/HvSystemInfo.h"

namespace {

TEST(ValueSmoother, FirstStepIsTheGlideRateOfTheDistanceAndSmallStepsSnap) {
  HvSystemInfo context(4, nullptr, nullptr);
  ValueSmoother smoother(&context);
  EXPECT_EQ(smoother.target, 0.0);
  EXPECT_EQ(smoother.current, 0.0);
  EXPECT_EQ(smoother.step, 0.0);
  smoother.setTarget(1.0f);
  smoother.update();
  EXPECT_EQ(smoother.step, static_cast<double>(0.005f));  // the context's rate is a float
  EXPECT_EQ(smoother.current, 0.0);

  // A distance below 2e-6 gives a step below 1e-8: current takes the target at once.
  smoother.current = 1.0 - 1.9e-6;
  smoother.update();
  EXPECT_EQ(smoother.step, 0.0);
  EXPECT_EQ(smoother.current, 1.0);

  // 2.1e-6 stays a glide, downward too.
  smoother.current = 1.0 + 2.1e-6;
  smoother.update();
  EXPECT_LT(smoother.step, 0.0);
  EXPECT_EQ(smoother.current, 1.0 + 2.1e-6);
}

TEST(LookupTable, ReadsInterpolatedAndHoldsTheInputInTheTable) {
  std::array<float, 257> values{};
  for (int i = 0; i <= 256; ++i) values[i] = static_cast<float>(i * 2);
  LookupTable table{values.data(), 10, 1.0 / 255.0};  // inputs 10 .. 265
  EXPECT_EQ(table.read(10.0), 0.0f);
  EXPECT_FLOAT_EQ(table.read(10.5), 1.0f);
  EXPECT_FLOAT_EQ(table.read(265.0), 510.0f);  // the upper end: entry 255, weight of 256 is 0
  EXPECT_EQ(table.read(-1e9), 0.0f);
  EXPECT_FLOAT_EQ(table.read(1e9), 510.0f);
  EXPECT_EQ(table.read(std::nan("")), 0.0f);
}

TEST(StateVariableFilter, CoefficientAboveOneIsIgnored) {
  StateVariableFilter filter;
  filter.setCoefficient(0.5f);
  EXPECT_EQ(filter.getCoefficient(), 0.5f);
  filter.setCoefficient(1.0f);
  EXPECT_EQ(filter.getCoefficient(), 1.0f);
  filter.setCoefficient(1.0001f);
  EXPECT_EQ(filter.getCoefficient(), 1.0f);
  filter.setCoefficient(std::nanf(""));
  EXPECT_EQ(filter.getCoefficient(), 1.0f);
}

TEST(StateVariableFilter, TickRunsTheThreeStatesAndAnswersTheOutputState) {
  StateVariableFilter filter;
  filter.f = 0.25;
  filter.damping = 0.5;
  const double offset = static_cast<double>(1e-10f);
  const float out = filter.tick(1.0f);
  const double high = 1.0 + offset;
  const double band = 0.25 * high + offset;
  const double low = band * 0.25 - offset;
  EXPECT_EQ(filter.high, high);
  EXPECT_EQ(filter.band, band);
  EXPECT_EQ(filter.low, low);
  EXPECT_EQ(out, static_cast<float>(low));
  filter.output = &filter.high;
  const float second = filter.tick(0.0f);
  EXPECT_EQ(second, static_cast<float>(filter.high));

  // The offsets keep a filter fed with silence away from denormal states.
  StateVariableFilter quiet;
  quiet.f = 0.1;
  quiet.damping = 1.0;
  for (int i = 0; i < 200000; ++i) quiet.tick(0.0f);
  for (double state : {quiet.low, quiet.high, quiet.band}) {
    EXPECT_NE(std::fpclassify(state), FP_SUBNORMAL);
    EXPECT_NE(std::fpclassify(static_cast<float>(state)), FP_SUBNORMAL);
  }
}

TEST(SlowestTempo, SizesHoldEveryBeatTheContextCanAskFor) {
  EXPECT_EQ(slowestSamplesPerBeat(44100.0f), 58800.0f);
  EXPECT_EQ(slowestTempoFrames(44100.0f, 4.0), 235200);
  EXPECT_EQ(slowestTempoFrames(44100.0f, -1.0), 0);
  HvSystemInfo context(4, nullptr, nullptr);
  for (float rate : {11050.0f, 44100.0f, 48000.0f, 96000.0f, 196000.0f}) {
    context.setSampleRate(rate);
    for (double tempo : {45.0, 45.0001, 61.3, 120.0, 499.9}) {
      context.setTempo(tempo);
      EXPECT_LE(context.samplesPerBeat, slowestSamplesPerBeat(rate)) << rate << " Hz, " << tempo << " BPM";
      EXPECT_LE(static_cast<int>(context.samplesPerBeat * 8.0), slowestTempoFrames(rate, 8.0));
    }
  }
}

}  // namespace
