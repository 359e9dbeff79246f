#include "plugin/synth/SynthDelayParameters.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <vector>

#include "effects/base/HvEffect.h"
#include "foundation/HvSystemInfo.h"
#include "plugin/synth/SynthInputs.h"

namespace {

// Stands in for the delay: keeps what it was handed.
struct RecordingEffect : HvEffect {
  explicit RecordingEffect(HvSystemInfo* context) : HvEffect(194, 3, context, nullptr) {}
  void setParameter(int index, float value) override { handed.push_back({index, value}); }
  void setMix(float mix) override { mixes.push_back(mix); }
  struct Call {
    int index;
    float value;
  };
  std::vector<Call> handed;
  std::vector<float> mixes;
};

class SynthDelayParametersTest : public ::testing::Test {
 protected:
  HvSystemInfo context{4, nullptr, nullptr};
  SynthInputs inputs;
  RecordingEffect delay{&context};

  std::optional<float> apply(int index, float v) { return applySynthDelayParameter(index, v, &inputs, &delay); }
};

TEST_F(SynthDelayParametersTest, PanGivesThousandthsAndEqualPowerGains) {
  struct Case {
    float v, left, right;
  };
  for (const Case& c : {Case{0.5f, std::sqrt(1.0f - 0.499f), std::sqrt(0.499f)}, Case{0.0f, 1.0f, 0.0f},
                        Case{1.0f, std::sqrt(1.0f - 0.999f), std::sqrt(0.999f)}}) {
    apply(18, c.v);
    EXPECT_NEAR(inputs.panLeftGain.load(), c.left, 2e-6) << c.v;
    EXPECT_NEAR(inputs.panRightGain.load(), c.right, 2e-6) << c.v;
  }
  EXPECT_FLOAT_EQ(panSettingFor(0.5f).pan, 0.499f);
  EXPECT_NEAR(panSettingFor(0.5f).leftGain, 0.7078, 1e-4);
  EXPECT_NEAR(panSettingFor(0.5f).rightGain, 0.7064, 1e-4);
  EXPECT_FLOAT_EQ(panSettingFor(1.0f).pan, 0.999f);
}

TEST_F(SynthDelayParametersTest, WaveCrossFadesTheBanksThenWidensThePulse) {
  struct Case {
    float v, width, saw, pulse;
  };
  for (const Case& c : {Case{0.25f, 0.5f, 0.5f, 0.5f}, Case{0.75f, 0.7f, 0.0f, 1.0f}, Case{1.0f, 0.9f, 0.0f, 1.0f}}) {
    apply(19, c.v);
    EXPECT_NEAR(inputs.pulseWidth.load(), c.width, 1e-6) << c.v;
    EXPECT_FLOAT_EQ(inputs.sawMix.load(), c.saw) << c.v;
    EXPECT_FLOAT_EQ(inputs.waveMix.load(), c.pulse) << c.v;
  }
}

TEST_F(SynthDelayParametersTest, FilterEnvelopeAndResonanceValues) {
  apply(25, 0.0f);
  EXPECT_FLOAT_EQ(inputs.cutoffBaseHz.load(), 45.0f);
  apply(25, 1.0f);
  EXPECT_FLOAT_EQ(inputs.cutoffBaseHz.load(), 16045.0f);
  apply(27, 1.0f);
  EXPECT_FLOAT_EQ(inputs.cutoffPeakHz.load(), 16045.0f);
  for (int index : {21, 22, 24}) apply(index, 0.5f);
  for (int index : {28, 29, 31}) apply(index, 1.0f);
  EXPECT_FLOAT_EQ(inputs.ampAttackMs.load(), 125.0f);
  EXPECT_FLOAT_EQ(inputs.ampDecayMs.load(), 125.0f);
  EXPECT_FLOAT_EQ(inputs.ampReleaseMs.load(), 125.0f);
  EXPECT_FLOAT_EQ(inputs.filterAttackMs.load(), 1000.0f);
  EXPECT_FLOAT_EQ(inputs.filterDecayMs.load(), 1000.0f);
  EXPECT_FLOAT_EQ(inputs.filterReleaseMs.load(), 1000.0f);
  apply(26, 0.0f);
  EXPECT_FLOAT_EQ(inputs.filterDamping.load(), 2.0f);
  EXPECT_FLOAT_EQ(inputs.filterOutGain.load(), 0.5f);
  apply(26, 1.0f);
  EXPECT_NEAR(inputs.filterDamping.load(), 0.04f, 1e-6);
  EXPECT_NEAR(inputs.filterOutGain.load(), 0.1735f, 1e-4);
  apply(20, 1.0f);
  EXPECT_FLOAT_EQ(inputs.detune.load(), 0.5f);
  apply(17, 1.0f);
  EXPECT_FLOAT_EQ(inputs.ampPeakScale.load(), 0.0078125f);
}

TEST_F(SynthDelayParametersTest, DelayTimesFeedbackAndMixReachTheDelay) {
  EXPECT_FALSE(apply(32, 0.25f).has_value());
  EXPECT_FALSE(apply(33, 1.0f).has_value());
  const std::optional<float> feedback = apply(34, 1.0f);
  const std::optional<float> mix = apply(35, 1.0f);
  ASSERT_EQ(delay.handed.size(), 3u);
  EXPECT_EQ(delay.handed[0].index, 0);
  EXPECT_EQ(delay.handed[0].value, 0.25f);
  EXPECT_EQ(delay.handed[1].index, 1);
  EXPECT_EQ(delay.handed[2].index, 2);
  EXPECT_EQ(delay.handed[2].value, 0.8999999761581421f);
  EXPECT_EQ(feedback, 0.8999999761581421f);
  EXPECT_EQ(delay.mixes, std::vector<float>{0.5f});
  EXPECT_EQ(mix, 0.5f);
}

TEST_F(SynthDelayParametersTest, ValuesOutsideTheRangeDeriveFromTheHeldValue) {
  const float nan = std::numeric_limits<float>::quiet_NaN();
  for (float v : {-1.0f, 2.0f, nan, std::numeric_limits<float>::infinity()}) {
    for (int index = kFirstSynthParameter; index <= kLastSynthParameter; ++index) apply(index, v);
    for (const std::atomic<float>* field :
         {&inputs.ampPeakScale, &inputs.panLeftGain, &inputs.panRightGain, &inputs.waveMix, &inputs.sawMix,
          &inputs.pulseWidth, &inputs.detune, &inputs.ampAttackMs, &inputs.ampDecayMs, &inputs.ampSustain,
          &inputs.ampReleaseMs, &inputs.cutoffBaseHz, &inputs.filterDamping, &inputs.filterOutGain,
          &inputs.cutoffPeakHz, &inputs.filterAttackMs, &inputs.filterDecayMs, &inputs.filterSustain,
          &inputs.filterReleaseMs}) {
      EXPECT_TRUE(std::isfinite(field->load())) << v;
    }
    for (const RecordingEffect::Call& call : delay.handed) {
      EXPECT_GE(call.value, 0.0f) << v;
      EXPECT_LE(call.value, 1.0f) << v;
    }
    EXPECT_LE(delay.mixes.back(), 0.5f);
    EXPECT_GE(delay.mixes.back(), 0.0f);
  }
  apply(26, 2.0f);  // held at 1: the damping stays at its floor
  EXPECT_NEAR(inputs.filterDamping.load(), 0.04f, 1e-6);
}

TEST_F(SynthDelayParametersTest, NullPartsAndOtherIndicesAreSkipped) {
  EXPECT_FALSE(applySynthDelayParameter(18, 0.5f, nullptr, nullptr).has_value());
  EXPECT_EQ(applySynthDelayParameter(34, 0.5f, nullptr, nullptr), delayFeedbackFor(0.5f));
  const float left = inputs.panLeftGain.load();
  apply(16, 0.9f);
  apply(36, 0.9f);
  EXPECT_EQ(inputs.panLeftGain.load(), left);
  EXPECT_TRUE(delay.handed.empty());
}

}  // namespace
