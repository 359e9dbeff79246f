#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <memory>
#include <type_traits>
#include <vector>

#include "foundation/HvSystemInfo.h"
#include "plugin/synth/HvPulseOsc.h"

namespace {

using Pulse = HvPulseOsc<32>;

struct PulseRig {
  explicit PulseRig(float rate = 44100.0f) : system(4, nullptr, nullptr) {
    system.setTickLength(32);
    system.setSampleRate(rate);
    pulse = std::make_unique<Pulse>(&system);
    pulse->gain = 1.0f;
  }
  // Renders `ticks` ticks and answers their samples.
  std::vector<float> run(int ticks) {
    std::vector<float> out;
    for (int t = 0; t < ticks; ++t) {
      pulse->tick();
      out.insert(out.end(), std::begin(pulse->buffer), std::end(pulse->buffer));
    }
    return out;
  }
  HvSystemInfo system;
  std::unique_ptr<Pulse> pulse;
};

TEST(HvPulseOsc, ConstructedSilentAndAligned) {
  PulseRig rig;
  Pulse fresh(&rig.system);
  EXPECT_EQ(fresh.phase, 0.0f);
  EXPECT_EQ(fresh.phaseIncrement, 1.0f);
  EXPECT_EQ(fresh.gain, 0.0f);
  EXPECT_EQ(fresh.widthTarget, 0.0f);
  EXPECT_EQ(fresh.width, 0.0f);
  EXPECT_EQ(fresh.widthIncrement, 0.0f);
  EXPECT_EQ(fresh.previous, 0.0f);
  for (float s : fresh.buffer) EXPECT_EQ(s, 0.0f);
  EXPECT_EQ(reinterpret_cast<std::uintptr_t>(rig.pulse.get()) % 32, 0u);
  EXPECT_TRUE(std::has_virtual_destructor_v<Pulse>);
}

TEST(HvPulseOsc, SetNoteTunesThroughTheNoteTable) {
  PulseRig rig;
  EXPECT_EQ(rig.pulse->setNote(69.0f), 105);
  EXPECT_FLOAT_EQ(rig.pulse->phaseIncrement, 2.0f * rig.system.noteToFrequency(69.0f) / 44100.0f);
  EXPECT_NEAR(rig.pulse->phaseIncrement, 2.0f * 440.0f / 44100.0f, 1e-5f);
  EXPECT_EQ(rig.pulse->setNote(60.5f), 96);
  EXPECT_FLOAT_EQ(rig.pulse->phaseIncrement, 2.0f * rig.system.noteToFrequency(60.5f) / 44100.0f);
  // Indices outside the table are held to it, NaN as note 0.
  EXPECT_EQ(rig.pulse->setNote(500.0f), 163);
  EXPECT_EQ(rig.pulse->setNote(-100.0f), 0);
  EXPECT_EQ(rig.pulse->setNote(std::nanf("")), 36);
  EXPECT_TRUE(std::isfinite(rig.pulse->phaseIncrement));
}

TEST(HvPulseOsc, PulseWidthPhaseAndReset) {
  PulseRig rig;
  rig.pulse->setPulseWidth(0.9f);
  EXPECT_FLOAT_EQ(rig.pulse->widthTarget, 0.8f);
  rig.pulse->setNote(60.0f);
  rig.run(3);
  EXPECT_NE(rig.pulse->phase, 0.0f);
  rig.pulse->resetPhase();
  EXPECT_EQ(rig.pulse->phase, 0.0f);
  rig.pulse->reset();
  EXPECT_EQ(rig.pulse->widthTarget, 0.0f);
  EXPECT_EQ(rig.pulse->gain, 0.0f);
  EXPECT_EQ(rig.pulse->previous, 0.0f);
  EXPECT_EQ(rig.pulse->width, 0.0f);
  EXPECT_EQ(rig.pulse->widthIncrement, 0.0f);
  for (float s : rig.pulse->buffer) EXPECT_EQ(s, 0.0f);
}

// Fraction of samples above the middle of the two levels, after settling.
double highFraction(const std::vector<float>& out, float middle) {
  int high = 0, counted = 0;
  for (size_t k = 3200; k < out.size(); ++k, ++counted)
    if (out[k] > middle) ++high;
  return static_cast<double>(high) / counted;
}

TEST(HvPulseOsc, SquareAlternatesEqualLevelsOfEqualLength) {
  PulseRig rig;
  rig.pulse->setPulseWidth(0.5f);
  rig.pulse->setNote(45.0f);  // 110 Hz: about 401 samples per cycle
  const std::vector<float> out = rig.run(2000);
  EXPECT_NEAR(highFraction(out, 0.0f), 0.5, 0.005);
  float lowest = 0, highest = 0;
  double sum = 0;
  for (size_t k = 3200; k < out.size(); ++k) {
    lowest = std::min(lowest, out[k]);
    highest = std::max(highest, out[k]);
    sum += out[k];
  }
  EXPECT_NEAR(highest, -lowest, 0.02f);
  EXPECT_NEAR(sum / (out.size() - 3200), 0.0, 0.01);
}

TEST(HvPulseOsc, NinetyPercentWidthIsHighForTenPercentOfTheCycle) {
  PulseRig rig;
  rig.pulse->setPulseWidth(0.9f);  // target 0.8: levels 1.8 and -0.2
  rig.pulse->setNote(45.0f);
  const std::vector<float> out = rig.run(2000);
  EXPECT_NEAR(highFraction(out, 0.8f), 0.10, 0.005);
}

TEST(HvPulseOsc, GainScalesTheRenderedRangeOnly) {
  PulseRig rig;
  rig.pulse->setNote(60.0f);
  rig.pulse->gain = 0.4f;
  rig.pulse->render(32, 0);
  for (float& s : rig.pulse->buffer) s = 7.0f;
  rig.pulse->render(20, 8);
  for (int k = 0; k < 8; ++k) EXPECT_EQ(rig.pulse->buffer[k], 7.0f);
  for (int k = 8; k < 20; ++k) EXPECT_LE(std::fabs(rig.pulse->buffer[k]), 0.4f * 1.21f * 2.0f);
  for (int k = 20; k < 32; ++k) EXPECT_EQ(rig.pulse->buffer[k], 7.0f);
  // Out-of-range spans are held to the buffer.
  rig.pulse->render(1000, -5);
  rig.pulse->render(10, 20);
}

TEST(HvPulseOsc, WidthReachesItsTargetWithTheTicksLastSampleBothWays) {
  PulseRig rig;
  rig.pulse->setNote(60.0f);
  rig.pulse->setPulseWidth(0.9f);
  rig.pulse->tick();
  EXPECT_FLOAT_EQ(rig.pulse->widthIncrement, 0.8f / 32.0f);
  EXPECT_NEAR(rig.pulse->width, 0.8f, 1e-6f);
  rig.pulse->tick();  // at the target: only rounding is left to glide
  EXPECT_LT(std::fabs(rig.pulse->widthIncrement), 1e-7f);
  EXPECT_NEAR(rig.pulse->width, 0.8f, 1e-6f);
  rig.pulse->setPulseWidth(0.5f);
  rig.pulse->tick();
  EXPECT_FLOAT_EQ(rig.pulse->widthIncrement, -0.8f / 32.0f);
  EXPECT_NEAR(rig.pulse->width, 0.0f, 1e-6f);
}

TEST(HvPulseOsc, TopNoteAtTheLowestRateKeepsItsPhaseInRangeFor10Seconds) {
  PulseRig rig(HvSystemInfo::kLowestSampleRate);
  rig.pulse->setNote(127.0f);
  EXPECT_GT(rig.pulse->phaseIncrement, 2.0f);  // more than one wrap per sample
  const int ticks = 10 * static_cast<int>(HvSystemInfo::kLowestSampleRate) / 32 + 1;
  for (int t = 0; t < ticks; ++t) {
    rig.pulse->tick();
    ASSERT_GE(rig.pulse->phase, -1.0f) << t;
    ASSERT_LT(rig.pulse->phase, 1.0f) << t;
    for (float s : rig.pulse->buffer) ASSERT_TRUE(std::isfinite(s)) << t;
  }
}

}  // namespace
