// The 512-sample chorus: its shapes and the value-keeping change of shape,
// the read 511 − d samples back, the rates, the glide of process (idle,
// fade-in and fade-out, ramps that stop at their targets) and the displays.

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "effects/time/ChorusLfoShapes.h"
#include "effects/time/HvChorus.h"
#include "tests/effects/time/ModulationTestRig.h"

namespace {

using namespace modulation_tests;

float shapeAt(ChorusLfoShape shape, double phase) { return chorusShapeFunction(shape)(static_cast<float>(phase)); }

TEST(ChorusLfoShapes, ValuesAtTheQuarterPoints) {
  struct Case {
    ChorusLfoShape shape;
    double phase;
    float value;
  };
  for (const Case& c :
       {Case{ChorusLfoShape::sine, M_PI / 2, 1.0f}, Case{ChorusLfoShape::sine, M_PI, 0.0f},
        Case{ChorusLfoShape::triangle, M_PI / 4, 0.5f}, Case{ChorusLfoShape::triangle, M_PI / 2, 1.0f},
        Case{ChorusLfoShape::triangle, M_PI, 0.0f}, Case{ChorusLfoShape::triangle, 1.5 * M_PI, -1.0f},
        Case{ChorusLfoShape::triangle, 1.75 * M_PI, -0.5f}, Case{ChorusLfoShape::cubic, M_PI / 4, 0.125f},
        Case{ChorusLfoShape::cubic, 1.5 * M_PI, -1.0f}, Case{ChorusLfoShape::cubic1, M_PI / 2, 1.0f},
        Case{ChorusLfoShape::cubic1, 1.5 * M_PI, -1.0f}, Case{ChorusLfoShape::cubic1, 0.0, -0.75f}}) {
    EXPECT_NEAR(shapeAt(c.shape, c.phase), c.value, 1e-5) << static_cast<int>(c.shape) << " at " << c.phase;
  }
  // CUBIC1 lies below 0 for about 79 % of the cycle.
  int below = 0;
  for (int i = 0; i < 10000; ++i) below += shapeAt(ChorusLfoShape::cubic1, 2.0 * M_PI * i / 10000.0) < 0.0f;
  EXPECT_NEAR(below / 10000.0, 0.7937, 0.002);
  EXPECT_EQ(chorusShapeForValue(0.25f), ChorusLfoShape::sine);
  EXPECT_EQ(chorusShapeForValue(0.26f), ChorusLfoShape::triangle);
  EXPECT_EQ(chorusShapeForValue(0.75f), ChorusLfoShape::cubic);
  EXPECT_EQ(chorusShapeForValue(0.76f), ChorusLfoShape::cubic1);
  EXPECT_EQ(chorusShapeForValue(std::nanf("")), ChorusLfoShape::sine);
  EXPECT_EQ(chorusShapeForValue(7.0f), ChorusLfoShape::cubic1);
}

TEST(ChorusLfoShapes, ValuesOverABlockAreTheFunctionsOwn) {
  std::vector<float> phases;
  for (int i = 0; i <= 1000; ++i) phases.push_back(static_cast<float>(2.0 * M_PI * i / 1000.0));
  phases.push_back(-0.5f);
  phases.push_back(7.0f);
  for (ChorusLfoShape shape :
       {ChorusLfoShape::sine, ChorusLfoShape::triangle, ChorusLfoShape::cubic, ChorusLfoShape::cubic1}) {
    std::vector<float> values(phases.size());
    chorusShapeValues(shape, phases.data(), values.data(), static_cast<int>(phases.size()));
    bool same = true;
    for (std::size_t i = 0; i < phases.size(); ++i) same = same && values[i] == shapeAt(shape, phases[i]);
    EXPECT_TRUE(same) << static_cast<int>(shape);
  }
}

TEST(ChorusLfoShapes, ANewShapeTakesThePhaseWhereItHasTheOldValue) {
  struct Case {
    ChorusLfoShape from;
    ChorusLfoShape to;
    double phase;
    double expected;
  };
  for (const Case& c : {Case{ChorusLfoShape::sine, ChorusLfoShape::triangle, M_PI / 2, M_PI / 2},
                        Case{ChorusLfoShape::triangle, ChorusLfoShape::sine, 0.75 * M_PI, 5.0 * M_PI / 6.0},
                        Case{ChorusLfoShape::sine, ChorusLfoShape::cubic1, 0.0, (std::cbrt(0.5) - 0.5) * M_PI},
                        Case{ChorusLfoShape::sine, ChorusLfoShape::cubic, 1.2 * M_PI,
                             M_PI + std::cbrt(std::sin(0.2 * M_PI)) * M_PI / 2},
                        Case{ChorusLfoShape::triangle, ChorusLfoShape::sine, 1.9 * M_PI, 2.0 * M_PI - std::asin(0.2)},
                        Case{ChorusLfoShape::cubic1, ChorusLfoShape::sine, 1.25 * M_PI, M_PI + std::asin(0.96875)}}) {
    const float y = shapeAt(c.from, c.phase);
    const float moved = chorusPhaseForValue(c.to, y, static_cast<float>(c.phase));
    EXPECT_NEAR(moved, c.expected, 2e-4) << static_cast<int>(c.from) << " to " << static_cast<int>(c.to);
    EXPECT_NEAR(shapeAt(c.to, moved), y, 2e-4) << static_cast<int>(c.from) << " to " << static_cast<int>(c.to);
  }
}

TEST(HvChorus, AppliesNoDefaultAndDelaysBy511Samples) {
  TestContext rig;
  HvChorus chorus(1, &rig.context);
  EXPECT_STREQ(chorus.getName(), "Chorus");
  for (int i = 0; i < HvChorus::kParameterCount; ++i) EXPECT_EQ(chorus.getValue(i), 0.0f);
  EXPECT_EQ(chorus.getPhaseStep(), 0.0f);
  EXPECT_FALSE(chorus.getPropertyFlag());
  EXPECT_EQ(rig.regions.size(), 2u);
  Stereo audio(1200);
  audio.left[3] = 1.0f;
  audio.right[5] = -1.0f;
  runBlocks(chorus, rig.context, audio, ProcessOperation::wet);
  for (long k = 0; k < audio.frames(); ++k) {
    EXPECT_EQ(audio.left[k], k == 514 ? 1.0f : 0.0f) << k;
    EXPECT_EQ(audio.right[k], k == 516 ? -1.0f : 0.0f) << k;
  }
}

TEST(HvChorus, FreeAndSyncedRates) {
  TestContext rig;
  HvChorus chorus(1, &rig.context);
  chorus.setParameter(0, 0.5f);  // 40 · 0.125 = 5 Hz
  EXPECT_NEAR(chorus.getPhaseStep(), 2.0 * M_PI * 5.0 / 44100.0, 1e-9);
  chorus.setParameter(0, 2.0f);  // held: 40 Hz
  EXPECT_NEAR(chorus.getPhaseStep(), 2.0 * M_PI * 40.0 / 44100.0, 1e-8);
  chorus.setOption(0, 1);
  EXPECT_NEAR(chorus.getPhaseStep(), 2.0 * M_PI * 40.0 / 44100.0, 1e-8);  // the mode waits for the next Rate
  chorus.setParameter(0, 0.6f);                                           // n = 9: one beat of 22,050 samples per cycle
  EXPECT_FLOAT_EQ(chorus.getPhaseStep(), static_cast<float>(2.0 * M_PI / 22050.0));
  chorus.setParameter(0, 0.0f);  // "OFF"
  EXPECT_EQ(chorus.getPhaseStep(), 0.0f);
  chorus.setParameter(0, std::nanf(""));
  EXPECT_EQ(chorus.getPhaseStep(), 0.0f);
}

TEST(HvChorus, ShapeChangesKeepTheLfoValueAndRepeatsChangeNothing) {
  TestContext rig;
  HvChorus chorus(1, &rig.context);
  chorus.setParameter(0, 0.3f);
  Stereo audio(3000);
  runBlocks(chorus, rig.context, audio, ProcessOperation::wet);
  const float before = chorus.getPhaseLeft();
  const float value = std::sin(before);
  chorus.setParameter(2, 0.26f);
  EXPECT_EQ(chorus.getShape(), ChorusLfoShape::triangle);
  EXPECT_NEAR(chorusShapeFunction(ChorusLfoShape::triangle)(chorus.getPhaseLeft()), value, 1e-5);
  const float moved = chorus.getPhaseLeft();
  chorus.setParameter(2, 0.3f);  // the same band
  EXPECT_EQ(chorus.getPhaseLeft(), moved);
  chorus.setParameter(2, 0.9f);
  EXPECT_EQ(chorus.getShape(), ChorusLfoShape::cubic1);
  EXPECT_NEAR(chorusShapeFunction(ChorusLfoShape::cubic1)(chorus.getPhaseLeft()), value, 1e-4);
}

TEST(HvChorus, IdleWhileTheWetGainIsZero) {
  TestContext rig;
  HvChorus chorus(1, &rig.context);
  chorus.setParameter(0, 0.5f);
  chorus.setParameter(1, 0.5f);
  chorus.setMix(0.0f);
  std::vector<float> input = sine(300.0, 44100.0f, 1000);
  Stereo audio(1000);
  audio.left = audio.right = input;
  runBlocks(chorus, rig.context, audio);
  EXPECT_EQ(audio.left, input);
  EXPECT_EQ(audio.right, input);
  EXPECT_EQ(chorus.getPhaseLeft(), 0.0f);  // the LFO stood still
  for (float x : chorus.getLineLeft()) ASSERT_EQ(x, 0.0f);

  // The wet gain rises: the lines refill through the fade-in gain.
  chorus.setMix(1.0f);
  Stereo on(200);
  on.left = on.right = std::vector<float>(200, 0.5f);
  runBlocks(chorus, rig.context, on);
  EXPECT_GT(chorus.getPhaseLeft(), 0.0f);
  // The idle frames moved the write position on to 1000 mod 512 = 488.
  const auto& line = chorus.getLineLeft();
  EXPECT_NEAR(line[488], 0.5 * 0.005, 1e-7);  // the first frame's gain
  EXPECT_NEAR(line[(488 + 199) % 512], 0.5, 1e-6);
}

TEST(HvChorus, LongBlocksKeepTheGainAndTheLevelWithinZeroAndOne) {
  TestContext rig;
  HvChorus chorus(1, &rig.context);
  chorus.setParameter(1, 0.5f);
  // Fade-in over a 1,000-frame block: the line input never exceeds the input.
  chorus.setMix(1.0f);
  std::vector<float> ones(1000, 0.5f);
  chorus.process(ones.data(), std::vector<float>(1000, 0.5f).data(), 1000);
  for (float x : chorus.getLineLeft()) EXPECT_LE(x, 0.5f);
  // Fade-out: once the level has reached 0 (after 200 frames) the input passes as it is.
  chorus.setMix(0.0f);
  std::vector<float> input = sine(500.0, 44100.0f, 1000);
  std::vector<float> left = input, right = input;
  chorus.process(left.data(), right.data(), 1000);
  for (int k = 200; k < 1000; ++k) ASSERT_EQ(left[k], input[k]) << k;
  for (float x : chorus.getLineLeft()) EXPECT_GE(x * input[0], -1e-12f);  // no negative input gain
  // And the next block is idle.
  left = input;
  chorus.process(left.data(), right.data(), 1000);
  EXPECT_EQ(left, input);
}

TEST(HvChorus, ResetAndStart) {
  TestContext rig;
  HvChorus chorus(1, &rig.context);
  chorus.setParameter(0, 0.5f);
  chorus.setParameter(1, 0.5f);
  chorus.setParameter(2, 0.6f);
  Stereo audio(700, 0.2f, 0.2f);
  runBlocks(chorus, rig.context, audio, ProcessOperation::wet);
  chorus.start();
  EXPECT_NE(chorus.getPhaseLeft(), 0.0f);  // the LFO stays
  for (float x : chorus.getLineLeft()) ASSERT_EQ(x, 0.0f);
  runBlocks(chorus, rig.context, audio, ProcessOperation::wet);
  chorus.reset();
  EXPECT_EQ(chorus.getPhaseLeft(), 0.0f);
  EXPECT_EQ(chorus.getPhaseStep(), 0.0f);
  EXPECT_EQ(chorus.getShape(), ChorusLfoShape::cubic);  // the shape stays
  for (float x : chorus.getLineRight()) ASSERT_EQ(x, 0.0f);
}

TEST(HvChorus, Displays) {
  TestContext rig;
  HvChorus chorus(1, &rig.context);
  struct Case {
    int index;
    float value;
    const char* text;
  };
  for (const Case& c : {Case{0, 0.5f, "50.00"}, Case{1, 0.25f, "25.00"}, Case{2, 0.3f, "TRI"}, Case{2, 0.8f, "CUBIC1"},
                        Case{3, 0.5f, "90.000000"}}) {
    char text[32] = {};
    chorus.getParameterDisplay(c.index, c.value, text, sizeof text);
    EXPECT_STREQ(text, c.text) << c.index;
  }
  chorus.setOption(0, 1);
  char text[32] = "kept";
  chorus.getParameterDisplay(0, 0.6f, text, sizeof text);
  EXPECT_STREQ(text, "1/4");
  std::snprintf(text, sizeof text, "kept");
  chorus.getParameterDisplay(4, 0.6f, text, sizeof text);
  EXPECT_STREQ(text, "kept");
}

}  // namespace
