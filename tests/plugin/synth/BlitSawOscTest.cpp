#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "foundation/HvSystemInfo.h"
#include "plugin/synth/BlitSawOsc.h"

namespace {

constexpr float kPi = 3.14159265f;

struct SawRig {
  explicit SawRig(float rate = 44100.0f) : system(4, nullptr, nullptr) {
    system.setTickLength(32);
    system.setSampleRate(rate);
  }
  HvSystemInfo system;
};

TEST(BlitSawOsc, ConstructionRestartsAndTunesTo440) {
  SawRig rig;
  BlitSawOsc saw(&rig.system);
  EXPECT_EQ(saw.frequency, 440.0f);
  EXPECT_EQ(saw.phase, 0.0f);
  EXPECT_EQ(saw.integrator, 0.0f);
  EXPECT_EQ(saw.lastOutput, 0.0f);
  EXPECT_EQ(saw.startPhase, 0.0f);
  EXPECT_EQ(saw.restartInterval, 2.0e9f);
  EXPECT_EQ(saw.restartCountdown, 2.0e9f);
  for (float s : saw.buffer) EXPECT_EQ(s, 0.0f);
}

TEST(BlitSawOsc, Tuning440At44100) {
  SawRig rig;
  BlitSawOsc saw(&rig.system);
  EXPECT_NEAR(saw.period, 100.2273f, 1e-3f);
  EXPECT_EQ(saw.harmonics, 101);
  EXPECT_EQ(saw.harmonicsF, 101.0f);
  EXPECT_FLOAT_EQ(saw.dcOffset, 1.0f / saw.period);
  EXPECT_FLOAT_EQ(saw.phaseIncrement, kPi / saw.period);
}

TEST(BlitSawOsc, ZeroRepeatedOrUnusableFrequenciesChangeNothing) {
  SawRig rig;
  BlitSawOsc saw(&rig.system);
  saw.setFrequency(1000.0f);
  const float period = saw.period;
  const float increment = saw.phaseIncrement;
  for (float f : {0.0f, 1000.0f, -5.0f, std::nanf(""), INFINITY}) {
    saw.setFrequency(f);
    EXPECT_EQ(saw.frequency, 1000.0f) << f;
    EXPECT_EQ(saw.period, period) << f;
    EXPECT_EQ(saw.phaseIncrement, increment) << f;
    EXPECT_EQ(saw.harmonics, 45) << f;  // 2 · floor(44.1 / 2) + 1
  }
}

TEST(BlitSawOsc, AboveHalfTheSampleRateOneHarmonic) {
  SawRig rig;
  BlitSawOsc saw(&rig.system);
  saw.setFrequency(30000.0f);
  EXPECT_LT(saw.period, 2.0f);
  EXPECT_EQ(saw.harmonics, 1);
  saw.render();
  for (float s : saw.buffer) EXPECT_TRUE(std::isfinite(s));
}

TEST(BlitSawOsc, HarmonicCountStaysOddAndBelowHalfTheRate) {
  SawRig rig;
  BlitSawOsc saw(&rig.system);
  for (float f : {8.18f, 55.0f, 261.6f, 3000.0f, 12543.9f, 21000.0f}) {
    saw.setFrequency(f);
    EXPECT_EQ(saw.harmonics % 2, 1) << f;
    // The train of M = 2N + 1 holds the harmonics 1..N of f: all up to half the rate.
    EXPECT_LE(static_cast<float>((saw.harmonics - 1) / 2) * f, 0.5f * 44100.0f) << f;
    EXPECT_GT(static_cast<float>((saw.harmonics + 1) / 2) * f, 0.5f * 44100.0f) << f;
  }
}

TEST(BlitSawOsc, ASampleRateChangeRetunesAHeldFrequency) {
  SawRig rig;
  BlitSawOsc saw(&rig.system);
  rig.system.setSampleRate(88200.0f);
  saw.setFrequency(440.0f);
  EXPECT_NEAR(saw.period, 200.4545f, 1e-3f);
  EXPECT_EQ(saw.harmonics, 201);
}

TEST(BlitSawOsc, RendersABoundedSawWithOneEdgePerCycleWithoutDrift) {
  SawRig rig;
  BlitSawOsc saw(&rig.system);
  saw.setFrequency(441.0f);  // period 100 samples
  double sum = 0;
  float lowest = 0, highest = 0;
  int edges = 0;
  float prev = 0;
  const int ticks = 44100 / 32;
  for (int t = 0; t < ticks; ++t) {
    saw.render();
    for (float s : saw.buffer) {
      ASSERT_TRUE(std::isfinite(s));
      if (t > 10) {
        sum += s;
        lowest = std::min(lowest, s);
        highest = std::max(highest, s);
        if (s - prev > 0.5f) ++edges;
      }
      prev = s;
    }
    EXPECT_EQ(saw.lastOutput, saw.buffer[31]);
  }
  const int counted = (ticks - 11) * 32;
  // A saw of about one unit, centred, ramping down through each cycle and
  // back up in one steep band-limited edge.
  EXPECT_LT(std::fabs(sum / counted), 0.02);
  EXPECT_GT(highest - lowest, 0.8f);
  EXPECT_LT(highest - lowest, 1.5f);
  EXPECT_NEAR(edges, counted / 100, 1);
}

TEST(BlitSawOsc, RestartReturnsToTheStartPhaseAndClearsTheIntegrator) {
  SawRig rig;
  BlitSawOsc saw(&rig.system);
  for (int t = 0; t < 5; ++t) saw.render();
  EXPECT_NE(saw.integrator, 0.0f);
  saw.restartCountdown = 17.0f;
  saw.restart();
  EXPECT_EQ(saw.phase, 0.0f);
  EXPECT_EQ(saw.integrator, 0.0f);
  EXPECT_EQ(saw.lastOutput, 0.0f);
  EXPECT_EQ(saw.restartCountdown, 2.0e9f);
  saw.clearBuffer();
  for (float s : saw.buffer) EXPECT_EQ(s, 0.0f);
}

TEST(BlitSawOsc, TheCountdownRestartsWhenItIsShortened) {
  SawRig rig;
  BlitSawOsc saw(&rig.system);
  saw.restartInterval = 10.0f;
  saw.restartCountdown = 10.0f;
  saw.render();
  // 32 samples: restarts after the 10th, 20th and 30th, then three more steps.
  EXPECT_EQ(saw.restartCountdown, 8.0f);
  EXPECT_FLOAT_EQ(saw.phase, 3.0f * saw.phaseIncrement);
}

TEST(BlitSawOsc, TheNeverRestartIntervalNeverFires) {
  SawRig rig;
  BlitSawOsc saw(&rig.system);
  for (int t = 0; t < 1000; ++t) saw.render();
  EXPECT_GT(saw.restartCountdown, 1.0e9f);
}

TEST(BlitSawOsc, TopNoteAtTheLowestRateKeepsItsPhaseInRangeFor10Seconds) {
  SawRig rig(HvSystemInfo::kLowestSampleRate);
  BlitSawOsc saw(&rig.system);
  saw.setFrequency(rig.system.noteToFrequency(127.0f));
  EXPECT_GT(saw.phaseIncrement, kPi);  // more than one wrap per sample
  const int ticks = 10 * static_cast<int>(HvSystemInfo::kLowestSampleRate) / 32 + 1;
  for (int t = 0; t < ticks; ++t) {
    saw.render();
    ASSERT_GE(saw.phase, 0.0f) << t;
    ASSERT_LT(saw.phase, kPi) << t;
    for (float s : saw.buffer) ASSERT_TRUE(std::isfinite(s)) << t;
  }
}

TEST(BlitSawOsc, RendersNoMoreThanItsBufferWhateverTheTick) {
  HvSystemInfo system(4, nullptr, nullptr);  // the context's own tick of 200 samples
  BlitSawOsc saw(&system);
  saw.render();
  EXPECT_NE(saw.buffer[31], 0.0f);
}

}  // namespace
