// The follow-ups of the global, transport and performance parameters:
// pitch and MIDI output, gate, velocity gate, retrigger, modulation switches,
// targets and the track selector.

#include <gtest/gtest.h>

#include <limits>

#include "plugin/HvUniClient.h"
#include "plugin/display/PluginEditor.h"
#include "tests/plugin/PluginTestSupport.h"

namespace {

using testing_support::PluginModelTest;
constexpr float kNaN = std::numeric_limits<float>::quiet_NaN();

class GlobalSettingCases : public PluginModelTest {
 protected:
  void SetUp() override {
    PluginModelTest::SetUp();
    plugin = makePlugin();
  }
  float value(int index) { return plugin->record(index).derivedValue(); }
  std::unique_ptr<HvUniClient> plugin;
};

TEST_F(GlobalSettingCases, PitchAndOutputValues) {
  struct Case {
    int index;
    float v;
    float expected;
  };
  const Case cases[] = {
      {0, 0.0f, 36.0f}, {0, 0.5f, 60.0f},  {0, 1.0f, 84.0f},  {0, kNaN, 36.0f},  {0, -3.0f, 36.0f},
      {1, 0.97091824f, 33.0f}, {1, 1.0f, 33.0f},
      {2, 0.2f, -24.0f}, {2, 1.0f, 12.0f}, {2, 0.0f, -36.0f},
      {3, 0.5f, 0.0f},  {3, 1.0f, 12.0f},  {3, 0.0f, -12.0f},
      {10, 1.0f, 8.0f}, {10, 0.0f, 2.0f},
  };
  for (const Case& c : cases) {
    plugin->setParameter(c.index, c.v);
    EXPECT_EQ(value(c.index), c.expected) << c.index << " @ " << c.v;
  }
  plugin->setParameter(1, 0.97091824f);
  EXPECT_EQ(plugin->stepSettings.scale.load(), 33);
  EXPECT_EQ(plugin->stepSettings.stepRowStart.load(), 1617.0f);
  EXPECT_EQ(plugin->stepSettings.rollRowStart.load(), 1815.0f);
  EXPECT_TRUE(plugin->stepSettings.pitchDisplayStale.load());
}

TEST_F(GlobalSettingCases, GateValues) {
  plugin->setParameter(6, 0.5f);
  EXPECT_FLOAT_EQ(value(6), 0.49975f);
  EXPECT_FLOAT_EQ(plugin->stepSettings.gateDisplay.load(), 0.9995f);
  plugin->setParameter(6, 1.0f);
  EXPECT_FLOAT_EQ(plugin->stepSettings.gateDisplay.load(), 3.9985f);

  const std::pair<float, float> multipliers[] = {{0.0f, 0.125f}, {0.5f, 1.0f}, {1.0f, 8.0f}, {1.2f, 8.0f},
                                                 {-1.0f, 0.125f}, {kNaN, 0.125f}};
  for (const auto& [v, factor] : multipliers) {
    plugin->setParameter(36, v);
    EXPECT_EQ(plugin->stepSettings.gateMultiplier.load(), factor) << v;
  }
}

TEST_F(GlobalSettingCases, VelocityGateThresholdFollowsBothParameters) {
  plugin->setParameter(8, 0.5f);
  EXPECT_FLOAT_EQ(value(8), 0.5f);
  plugin->setParameter(7, 0.0f);
  EXPECT_EQ(plugin->stepSettings.velocityThreshold.load(), 0.0f);
  plugin->setParameter(7, 0.5f);
  EXPECT_FLOAT_EQ(plugin->stepSettings.velocityThreshold.load(), 0.5f);
  plugin->setParameter(8, 1.0f);
  EXPECT_FLOAT_EQ(plugin->stepSettings.velocityThreshold.load(), 0.9f);
}

TEST_F(GlobalSettingCases, RetriggerAlternatesItsBaseAndDrawsAtEachSwitchOn) {
  plugin->setParameter(13, 0.0f);
  EXPECT_EQ(plugin->sequencer.retriggerMagnitude.load(), 4.0f);
  plugin->setParameter(13, 0.5f);
  EXPECT_EQ(plugin->stepSettings.retriggerBase.load(), 3.0f);
  EXPECT_NEAR(plugin->sequencer.retriggerMagnitude.load(), 3.2435, 1e-4);
  plugin->setParameter(13, 1.0f);  // on again without an off: nothing new
  EXPECT_EQ(plugin->stepSettings.retriggerBase.load(), 3.0f);
  plugin->setParameter(13, 0.0f);
  plugin->setParameter(13, 0.5f);
  EXPECT_EQ(plugin->stepSettings.retriggerBase.load(), 4.0f);
}

TEST_F(GlobalSettingCases, TrackGatesNeedTheirOwnAndTheAllModulationsSwitch) {
  ModulationSwitches& switches = plugin->modulationSwitches;
  plugin->setParameter(37, 0.0f);
  plugin->setParameter(40, 0.5f);  // track 3 on
  EXPECT_EQ(switches.trackGates[2].load(), 0.0f);
  plugin->setParameter(37, 0.5f);
  EXPECT_EQ(switches.trackGates[2].load(), 1.0f);
  EXPECT_EQ(switches.gateArray[2].load(), 1.0f);
  EXPECT_EQ(switches.gateCopy[2].load(), 1.0f);
  EXPECT_EQ(switches.internalGates[2].load(), 0.0f);  // its internal switch is off
  plugin->setParameter(304, 0.5f);
  plugin->setParameter(40, 0.5f);
  EXPECT_EQ(switches.internalGates[2].load(), 1.0f);
  plugin->setParameter(37, 0.0f);
  EXPECT_EQ(switches.internalGates[2].load(), 0.0f);
}

TEST_F(GlobalSettingCases, TargetsAndTheTrackSelector) {
  plugin->setParameter(50, 0.9935977f);
  EXPECT_EQ(plugin->modulationSwitches.targets[2].load(), 129.0f);
  plugin->setParameter(55, 1.0f);
  EXPECT_EQ(plugin->modulationSwitches.targets[7].load(), 129.0f);

  plugin->setParameter(367, 0.0f);
  plugin->setParameter(80, 0.3f);
  EXPECT_EQ(plugin->record(46).integerValue(), 10);
  plugin->setParameter(367, 1.0f);
  plugin->setParameter(80, 0.3f);
  EXPECT_EQ(plugin->record(46).integerValue(), 2);
}

}  // namespace
