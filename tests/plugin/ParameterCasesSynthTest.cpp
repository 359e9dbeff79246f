// The synthesizer and delay host parameters through the plug-in's parameter
// entry: what reaches the voices and the delay, and what the records keep.

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "plugin/HvUniClient.h"
#include "tests/plugin/PluginTestSupport.h"

namespace {

using ParameterCasesSynthTest = testing_support::PluginModelTest;

TEST_F(ParameterCasesSynthTest, PanWaveFeedbackAndMixKeepTheirValues) {
  auto plugin = makePlugin();
  ASSERT_NE(plugin->synthVoices, nullptr);
  SynthInputs& inputs = plugin->synthVoices->inputs;

  plugin->setParameter(18, 0.5f);
  EXPECT_FLOAT_EQ(plugin->record(18).derivedValue(), 0.499f);
  EXPECT_NEAR(inputs.panLeftGain.load(), 0.7078, 1e-4);
  EXPECT_NEAR(inputs.panRightGain.load(), 0.7064, 1e-4);

  plugin->setParameter(19, 0.75f);
  EXPECT_FLOAT_EQ(plugin->record(19).derivedValue(), 0.75f);
  EXPECT_NEAR(inputs.pulseWidth.load(), 0.7f, 1e-6);

  plugin->setParameter(34, 1.0f);
  EXPECT_FLOAT_EQ(plugin->record(34).derivedValue(), 0.9f);
  EXPECT_EQ(plugin->delay.getValue(2), 0.8999999761581421f);

  plugin->setParameter(35, 1.0f);
  EXPECT_FLOAT_EQ(plugin->record(35).derivedValue(), 0.5f);
  plugin->setParameter(32, 1.0f);
  EXPECT_EQ(plugin->delay.getValue(0), 1.0f);
  plugin->setParameter(26, 1.0f);
  EXPECT_NEAR(inputs.filterOutGain.load(), 0.1735f, 1e-4);
}

TEST_F(ParameterCasesSynthTest, ValuesOutsideTheRangeAreStoredAsReceivedAndDeriveFromTheHeldValue) {
  auto plugin = makePlugin();
  SynthInputs& inputs = plugin->synthVoices->inputs;
  const float nan = std::numeric_limits<float>::quiet_NaN();
  for (float v : {-1.0f, 2.0f, nan}) {
    for (int index = 17; index <= 35; ++index) {
      plugin->setParameter(index, v);
      const float stored = plugin->storedValue(index);
      if (std::isnan(v)) {
        EXPECT_TRUE(std::isnan(stored)) << index;
      } else {
        EXPECT_EQ(stored, v) << index;
      }
      EXPECT_TRUE(std::isfinite(plugin->record(index).derivedValue())) << index << " " << v;
    }
    const float held = v > 0.5f ? 1.0f : 0.0f;
    EXPECT_FLOAT_EQ(plugin->record(18).derivedValue(), held * 0.999f) << v;
    EXPECT_FLOAT_EQ(plugin->record(35).derivedValue(), held * 0.5f) << v;
    EXPECT_TRUE(std::isfinite(inputs.panLeftGain.load()));
    EXPECT_TRUE(std::isfinite(inputs.filterOutGain.load()));
  }
}

TEST_F(ParameterCasesSynthTest, TheSynthesizerSwitchFollowsIndex513AndItsFrontSwitch) {
  auto plugin = makePlugin();
  SynthInputs& inputs = plugin->synthVoices->inputs;
  plugin->setParameter(513, 0.0f);
  EXPECT_EQ(inputs.synthOn.load(), 0.0f);
  plugin->setParameter(513, 0.4995f);
  EXPECT_EQ(inputs.synthOn.load(), 1.0f);
  plugin->setParameter(571, 0.0f);
  EXPECT_EQ(inputs.synthOn.load(), 0.0f);
  plugin->setParameter(571, 1.0f);
  EXPECT_EQ(inputs.synthOn.load(), 1.0f);
}

}  // namespace
