// The tape-stop: its pass-through until a mix is set, the stop's length in
// ticks, the speed curve, the trigger's blend, the option after the stop,
// displays and the tape across rate and tempo changes.

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <string>
#include <vector>

#include "effects/time/HvTapeFingerX.h"
#include "tests/effects/time/GatedEffectOwner.h"

namespace {

using namespace gated_effects;

enum Parameter { kTime = 0, kSlope = 1, kTrigger = 2 };
constexpr std::size_t kTick = 200;

class TapeFinger : public ::testing::Test {
 protected:
  EffectOwner owner;
  HvTapeFingerX effect{1, &owner.context, nullptr};
};

TEST_F(TapeFinger, AFreshEffectPassesItsInputAndRecordsNothing) {
  Stereo signal = rampOf(4000, 0.2f, 1e-4f);
  const Stereo input = signal;
  owner.run(effect, signal);
  EXPECT_EQ(signal.left, input.left);
  EXPECT_EQ(signal.right, input.right);
  EXPECT_EQ(effect.getWritePosition(), 0u);
  EXPECT_EQ(effect.getTapeLeft().data[0], 0.0f);
  EXPECT_EQ(effect.getTapeLeft().capacity, 940801);
}

TEST_F(TapeFinger, AfterTheStopTheDryShareOrTheWholeInputPasses) {
  struct Case {
    int option;
    float gain;
  };
  for (const Case& c : {Case{0, 0.5f}, Case{1, 1.0f}}) {
    EffectOwner own;
    HvTapeFingerX tape(1, &own.context, nullptr);
    tape.setOption(0, c.option);
    EXPECT_EQ(tape.getOption(0), c.option);
    tape.setParameter(kTime, 0.0f);  // a bar: 2 s, 441 ticks of 200 frames
    EXPECT_NEAR(tape.getTimeTicks(), 441.0f, 1e-3f);
    tape.setMix(0.5f);
    tape.setParameter(kTrigger, 1.0f);
    own.runSilence(tape, 440 * kTick);
    EXPECT_FALSE(tape.isFinished());
    own.runSilence(tape, kTick);  // the 441st tick ends the stop
    EXPECT_TRUE(tape.isFinished());
    Stereo signal = rampOf(3 * kTick, 0.4f, -1e-3f);
    const Stereo input = signal;
    own.run(tape, signal);
    for (std::size_t n = 0; n < signal.frames(); ++n) {
      ASSERT_EQ(signal.left[n], c.gain * input.left[n]) << c.option << " at " << n;
    }
  }
  EXPECT_EQ(effect.getOption(1), -1);
}

TEST_F(TapeFinger, TheHeadSlowsAlongTheSlopesCurve) {
  // Over a stop of T frames the head covers the integral of 1 − (t/T)^s: T s / (s + 1).
  struct Case {
    float slope;
    float exponent;
  };
  const Case cases[] = {{0.0f, 0.3f}, {0.5f, 0.9996f}, {0.5001f, 1.7498f}, {1.0f, 2.5f}};
  for (const Case& c : cases) {
    EffectOwner own;
    HvTapeFingerX tape(1, &own.context, nullptr);
    tape.setParameter(kSlope, c.slope);
    EXPECT_NEAR(tape.getSlope(), c.exponent, 2e-4f) << c.slope;
    tape.setMix(1.0f);
    tape.setParameter(kTrigger, 1.0f);
    Stereo signal = rampOf(441 * kTick, 0.1f, 1e-6f);
    own.run(tape, signal);
    ASSERT_TRUE(tape.isFinished());
    const float covered = 88200.0f * c.exponent / (c.exponent + 1.0f);
    EXPECT_NEAR(tape.getReadPosition(), covered, 0.01f * covered) << c.slope;
    for (float sample : signal.left) ASSERT_TRUE(std::isfinite(sample));
  }
}

TEST_F(TapeFinger, ARestartWhileAStopRunsBlendsFromTheHeldOutput) {
  struct Step {
    float trigger;
    bool restarts;
    float fade;  // 1 when the restart blends
  };
  // Built running: the constructor started a stop.
  const Step steps[] = {
      {1.0f, true, 1.0f}, {1.0f, false, 0.0f}, {0.5f, true, 1.0f}, {0.0f, false, 0.0f}, {1.0f, true, 0.0f}};
  effect.setMix(1.0f);
  for (const Step& step : steps) {
    owner.runSilence(effect, 40 * kTick);  // past any blend of 800 frames
    const uint32_t written = effect.getWritePosition();
    effect.setParameter(kTrigger, step.trigger);
    EXPECT_EQ(effect.getWritePosition() == 0u && written != 0u, step.restarts) << step.trigger;
    EXPECT_EQ(effect.getFade(), step.fade) << step.trigger;
    EXPECT_EQ(effect.isRunning(), step.trigger != 0.0f) << step.trigger;
  }
}

TEST_F(TapeFinger, DisplaysNameTheTimeThatRuns) {
  char text[32];
  effect.getParameterDisplay(kTime, 0.0f, text, sizeof text);
  EXPECT_STREQ(text, "bar");
  effect.getParameterDisplay(kTime, 1.0f, text, sizeof text);
  EXPECT_STREQ(text, "1\\128T");
  effect.getParameterDisplay(kSlope, 0.5f, text, sizeof text);
  EXPECT_STREQ(text, "0.00 %");
  effect.getParameterDisplay(kSlope, 1.0f, text, sizeof text);
  EXPECT_STREQ(text, "100 %");
  std::strcpy(text, "untouched");
  effect.getParameterDisplay(kTrigger, 1.0f, text, sizeof text);
  EXPECT_STREQ(text, "untouched");
  std::vector<std::string> names;
  effect.getValueNames(0, names);
  ASSERT_EQ(names.size(), 16u);
  EXPECT_EQ(names.front(), "bar");
  EXPECT_EQ(names.back(), "1\\128T");
  EXPECT_EQ(effect.getInfo(0), 16.0f);
  EXPECT_TRUE(effect.hasFeature(1));
  EXPECT_FALSE(effect.hasFeature(2));
  char name[32];
  effect.getParameterName(kTrigger, name);
  EXPECT_STREQ(name, "no name set");
}

TEST_F(TapeFinger, TimeAndTapeFollowRateAndTempo) {
  effect.setMix(1.0f);
  effect.setParameter(kTrigger, 1.0f);
  struct Step {
    float rate;
    double tempo;
    float ticks;  // Time 0, a bar
    int tape;
  };
  // A bar of frames over the tick: the stop is counted in smoothParameters calls.
  const Step steps[] = {{48000.0f, 120.0, 480.0f, 1024001},
                        {48000.0f, 60.0, 960.0f, 1024001},
                        {196000.0f, 60.0, 3920.0f, 4181329},
                        {11050.0f, 499.0, 26.57f, 4181329},
                        {11050.0f, 45.0, 294.665f, 4181329}};
  for (const Step& step : steps) {
    if (step.rate != owner.context.sampleRate) owner.changeRate(effect, step.rate);
    if (step.tempo != owner.context.tempo) owner.changeTempo(step.tempo);
    EXPECT_NEAR(effect.getTimeTicks(), step.ticks, 0.01f) << step.rate << " Hz, " << step.tempo << " BPM";
    EXPECT_EQ(effect.getTapeLeft().capacity, step.tape);  // it grows, never shrinks
    Stereo signal = rampOf(20000, -0.3f, 2e-5f);
    owner.run(effect, signal);
    EXPECT_LT(effect.getWritePosition(), static_cast<uint32_t>(step.tape));
    for (float sample : signal.left) ASSERT_TRUE(std::isfinite(sample));
  }
}

}  // namespace
