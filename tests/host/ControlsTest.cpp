#include <gtest/gtest.h>

#include "host/HvRTASWrapperPluginControl.h"
#include "tests/host/AdapterFixture.h"

namespace adapter_tests {
namespace {

using Controls = AdapterTest;

TEST_F(Controls, InitialisationGivesTheBypassFortySixParameterControlsAndBothNodes) {
  RtasHostedProcess* hosted = stereo();
  ASSERT_EQ(hosted->controlCount(), 47);
  auto* bypass = dynamic_cast<CPluginControl_OnOff*>(hosted->control(1));
  ASSERT_NE(bypass, nullptr);
  EXPECT_EQ(bypass->getControlId(), static_cast<long>(fourCharCode("bypa")));
  EXPECT_EQ(bypass->names(), "Master Bypass\nMastrByp\nMByp\nByp");
  EXPECT_EQ(bypass->getDefaultValue(), CPluginControl_OnOff::kOff);
  EXPECT_EQ(hosted->valueText(1, CPluginControl_OnOff::kOn, 31).text, "On");
  EXPECT_EQ(wrapperOf(hosted)->getMasterBypassControl(), 1);
  for (long c = 2; c <= 47; ++c) {
    auto* control = dynamic_cast<HvRTASWrapperPluginControl*>(hosted->control(c));
    ASSERT_NE(control, nullptr) << c;
    EXPECT_EQ(control->getControlId(), c);
    EXPECT_EQ(control->parameterIndex(), c - 2);
    EXPECT_EQ(control->getDefaultValue(), 0);
    control->setDefaultValue(12345);
    EXPECT_EQ(control->getDefaultValue(), 0) << "ignored";
    EXPECT_TRUE(control->acceptsCharacter('x'));
    EXPECT_EQ(control->getOrientation(), 0);
    EXPECT_EQ(control->getDisplayGroup(), 0);
    EXPECT_TRUE(control->isVisibleToHost());
    EXPECT_TRUE(control->isAutomatable());
  }
  const std::vector<MidiNodeInfo> nodes = hosted->midiNodes();
  ASSERT_EQ(nodes.size(), 2u);
  EXPECT_EQ(nodes[0].name, "Pelkor");
  EXPECT_FALSE(nodes[0].output);
  EXPECT_TRUE(nodes[0].active);
  EXPECT_EQ(nodes[1].name, "Pelkor MIDI");
  EXPECT_TRUE(nodes[1].output);
  EXPECT_TRUE(nodes[1].active);
  EXPECT_EQ(wrapperOf(hosted)->midiOutputNode()->bufferPackets(), 8192);
  EXPECT_EQ(wrapperOf(hosted)->midiOutputNode()->channelMask(), 65535);
  EXPECT_NE(wrapperOf(hosted)->transport(), nullptr);
  EXPECT_TRUE(probeOf(hosted)->parameterCalls.empty()) << "the controls take the plug-in's values, not the reverse";
}

TEST_F(Controls, FailedMidiRegistrationLeavesNoNodesAndFailedActivationNoOutputNode) {
  host->failNextMidiRegistrations(1);
  RtasHostedProcess* bare = stereo();
  EXPECT_EQ(bare->controlCount(), 47) << "the controls come regardless";
  EXPECT_TRUE(bare->midiNodes().empty());
  EXPECT_EQ(wrapperOf(bare)->transport(), nullptr);
  EXPECT_EQ(bare->deliverMidi(makeMidiPacket(0x90, 60, 100)), 0);

  host->failNextOutputNodeActivations(1);
  RtasHostedProcess* noOutput = stereo();
  ASSERT_EQ(noOutput->midiNodes().size(), 1u);
  EXPECT_EQ(noOutput->midiNodes()[0].name, "Pelkor");
  EXPECT_NE(wrapperOf(noOutput)->transport(), nullptr);
}

TEST_F(Controls, TheHostsChangesReachTheParameterOfTheControl) {
  RtasHostedProcess* hosted = stereo();
  ProbeClient* probe = probeOf(hosted);
  probe->parameterCalls.clear();
  host->clearControlLog();
  EXPECT_EQ(hosted->setControl(12, 0), kRtasNoError);
  EXPECT_EQ(hosted->setControl(2, INT32_MIN), kRtasNoError);
  EXPECT_EQ(hosted->setControl(47, INT32_MAX), kRtasNoError);
  EXPECT_EQ(hosted->setControl(1, CPluginControl_OnOff::kOn), kRtasNoError);
  EXPECT_EQ(hosted->setControl(48, 0), kRtasErrorBadControl);
  EXPECT_EQ(hosted->setControl(0, 0), kRtasErrorBadControl);
  EXPECT_EQ(hosted->setControl(-5, 0), kRtasErrorBadControl);
  const std::vector<std::pair<VstInt32, float>> expected{{10, 0.5f}, {0, 0.0f}, {45, 1.0f}};
  EXPECT_EQ(probe->parameterCalls, expected) << "neither the bypass nor control 48 reach setParameter";
  EXPECT_EQ(hosted->controlValue(12), 0);
  EXPECT_EQ(hosted->controlValue(1), CPluginControl_OnOff::kOn);
  EXPECT_EQ(hosted->controlLog().size(), 4u) << "the library stored and reported each change";
}

TEST_F(Controls, ControlsShowThePlugInsValuesAfterInitialisation) {
  useRealPlugIn();
  RtasHostedProcess* hosted = stereo();
  for (long c = 2; c <= 47; ++c) {
    const float value = wrapperOf(hosted)->parameterValue(c - 2);
    EXPECT_EQ(hosted->controlValue(c), pluginToControlValue(value)) << c;
  }
  EXPECT_NE(hosted->controlValue(2), INT32_MIN) << "Root_Key stands in the middle, not at the library's start";
}

TEST_F(Controls, NamesComeFromThePlugInCutToTheLimitAndTerminated) {
  RtasHostedProcess* hosted = stereo();
  EXPECT_EQ(hosted->controlName(2, 31).text, "Parameter_0");
  EXPECT_EQ(hosted->controlName(47, 31).text, "Parameter_45");
  for (long limit : {0L, 1L, 3L, 11L}) {
    const HostText name = hosted->controlName(2, limit);
    EXPECT_EQ(name.text, std::string("Parameter_0").substr(0, static_cast<std::size_t>(limit))) << limit;
    EXPECT_TRUE(name.terminated);
    EXPECT_TRUE(name.guardsIntact);
  }
  EXPECT_EQ(hosted->controlName(1, 31).text, "Master Bypass");
  EXPECT_EQ(hosted->controlName(1, 8).text, "MastrByp");
}

TEST_F(Controls, ValueTextsOfSwitchesAndContinuousParameters) {
  RtasHostedProcess* hosted = stereo();
  long switchControl = 0;
  long continuous = 0;
  for (long c = 2; c <= 47; ++c) {
    auto* control = dynamic_cast<HvRTASWrapperPluginControl*>(hosted->control(c));
    if (control->isSwitch() && switchControl == 0) switchControl = c;
    if (!control->isSwitch() && continuous == 0) continuous = c;
  }
  ASSERT_NE(switchControl, 0);
  ASSERT_NE(continuous, 0);
  EXPECT_EQ(hosted->control(switchControl)->getNumSteps(), 2);
  EXPECT_EQ(hosted->control(continuous)->getNumSteps(), -1);

  struct Case {
    long control;
    std::int32_t value;
    long limit;
    const char* text;
  };
  const Case cases[] = {
      {switchControl, INT32_MIN, 31, "Off"},    {switchControl, INT32_MIN + 1, 31, "On"},
      {switchControl, 0, 31, "On"},             {switchControl, INT32_MAX, 31, "On"},
      {continuous, 0, 8, "50.00 %"},            {continuous, 0, 7, "50"},
      {continuous, INT32_MAX, 31, "100.00 %"},  {continuous, INT32_MAX, 7, "99"},
      {continuous, INT32_MIN, 31, "0.00 %"},    {continuous, 0, 1, "5"},
      {continuous, INT32_MAX, 8, "100.00 %"},   {switchControl, INT32_MIN, 2, "Of"},
  };
  for (const Case& c : cases) {
    const HostText text = hosted->valueText(c.control, c.value, c.limit);
    EXPECT_EQ(text.text, c.text) << c.control << " " << c.value << " " << c.limit;
    EXPECT_TRUE(text.guardsIntact) << "never beyond the limit and its zero";
  }
}

TEST_F(Controls, TypedTextsBecomeControlValues) {
  RtasHostedProcess* hosted = stereo();
  struct Case {
    const char* text;
    std::int32_t value;
  };
  for (const Case& c : {Case{"0.25", -1073741824}, Case{"abc", INT32_MIN}, Case{"7", INT32_MAX}, Case{"", INT32_MIN},
                        Case{"0.5 dB", 0}, Case{"-3", INT32_MIN}, Case{"nan", INT32_MIN}, Case{"inf", INT32_MIN},
                        Case{"1e999", INT32_MIN}}) {
    EXPECT_EQ(hosted->parseText(5, c.text), c.value) << c.text;
  }
}

}  // namespace
}  // namespace adapter_tests
