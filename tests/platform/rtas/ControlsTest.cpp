#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "tests/platform/rtas/ModuleFixture.h"

namespace fake {
namespace {

using Controls = ModuleFixture;

TEST(ControlConversions, MapTheWholeSignedRangeOntoZeroToOne) {
  EXPECT_EQ(controlToPluginValue(INT32_MIN), 0.0);
  EXPECT_EQ(controlToPluginValue(0), 0.5);
  EXPECT_LT(controlToPluginValue(INT32_MAX), 1.0);
  EXPECT_EQ(controlToPluginValue(INT32_MAX), 1.0 - 0x1p-32);
  EXPECT_NEAR(controlToPluginValue(INT32_MAX) * 100.0, 99.99999997, 1e-8);

  struct Case {
    double value;
    std::int32_t control;
  };
  const double nan = std::numeric_limits<double>::quiet_NaN();
  const double inf = std::numeric_limits<double>::infinity();
  for (const Case& c : {Case{0.0, INT32_MIN}, Case{0.5, 0}, Case{1.0, INT32_MAX}, Case{0.25, -1073741824},
                        Case{-3.0, INT32_MIN}, Case{7.0, INT32_MAX}, Case{nan, INT32_MIN}, Case{inf, INT32_MAX},
                        Case{-inf, INT32_MIN}}) {
    EXPECT_EQ(pluginToControlValue(c.value), c.control) << "value " << c.value;
  }
}

TEST_F(Controls, AreNumberedFromOneInTheOrderAdded) {
  FakeProcess* process = makeProcess();
  ASSERT_EQ(process->getNumControls(), 3);
  EXPECT_EQ(process->getControl(0), nullptr);
  EXPECT_EQ(process->getControl(4), nullptr);
  EXPECT_EQ(process->getControl(1)->getControlId(), static_cast<long>(fourCharCode("bypa")));
  EXPECT_EQ(process->getControl(2)->getControlId(), 2);
  EXPECT_EQ(process->getControl(3)->getControlId(), 3);
  EXPECT_EQ(process->getMasterBypassControl(), 1);
  EXPECT_EQ(process->addControl(nullptr), 0);
}

TEST_F(Controls, StartAtTheBottomOfTheRangeUntilSomethingSetsThem) {
  FakeProcess* process = makeProcess();
  for (long c = 1; c <= process->getNumControls(); ++c) {
    std::int32_t value = 1;
    ASSERT_EQ(process->getControlValue(c, &value), kRtasNoError);
    EXPECT_EQ(value, INT32_MIN) << "control " << c;
  }
  std::int32_t value = 0;
  EXPECT_EQ(process->getControlValue(9, &value), kRtasErrorBadControl);
}

TEST(PluginControl, BaseDefaults) {
  CPluginControl control(7, "Resonance\nReso\nRs");
  EXPECT_EQ(control.getControlId(), 7);
  EXPECT_EQ(control.value(), INT32_MIN);
  EXPECT_EQ(control.getDefaultValue(), INT32_MIN);
  control.setDefaultValue(5);
  EXPECT_EQ(control.getDefaultValue(), 5);
  EXPECT_EQ(control.getNumSteps(), -1);
  EXPECT_EQ(control.getOrientation(), 0);
  EXPECT_EQ(control.getDisplayGroup(), 0);
  EXPECT_TRUE(control.isVisibleToHost());
  EXPECT_TRUE(control.isAutomatable());
  EXPECT_EQ(control.convertStringToValue("-12abc"), -12);
  EXPECT_EQ(control.convertStringToValue("x"), 0);
  EXPECT_EQ(control.convertStringToValue("99999999999"), INT32_MAX);
  EXPECT_TRUE(control.acceptsCharacter('5'));
  EXPECT_FALSE(control.acceptsCharacter('x'));

  char text[16];
  control.getName(text, 5, 0);
  EXPECT_STREQ(text, "Reso");
  control.getName(text, 15, 0);
  EXPECT_STREQ(text, "Resonance");
  control.getValueString(text, 15, -42);
  EXPECT_STREQ(text, "-42");
  control.getValueString(text, 2, -42);
  EXPECT_STREQ(text, "-4");
}

TEST(PluginControl, OnOffShowsOnAndOffAndTakesItsOwnTexts) {
  CPluginControl_OnOff bypass(fourCharCode("bypa"), "Master Bypass\nMastrByp\nMByp\nByp", false, true);
  EXPECT_EQ(bypass.getNumSteps(), 2);
  EXPECT_EQ(bypass.getDefaultValue(), CPluginControl_OnOff::kOff);
  EXPECT_EQ(bypass.value(), INT32_MIN);
  EXPECT_TRUE(bypass.isAutomatable());
  char text[8];
  for (std::int32_t value : {INT32_MIN, -1, 0}) {
    bypass.getValueString(text, 7, value);
    EXPECT_STREQ(text, "Off") << value;
  }
  for (std::int32_t value : {1, INT32_MAX}) {
    bypass.getValueString(text, 7, value);
    EXPECT_STREQ(text, "On") << value;
  }
  EXPECT_EQ(bypass.convertStringToValue("on"), CPluginControl_OnOff::kOn);
  EXPECT_EQ(bypass.convertStringToValue("1"), CPluginControl_OnOff::kOn);
  EXPECT_EQ(bypass.convertStringToValue("Off"), CPluginControl_OnOff::kOff);
  EXPECT_EQ(bypass.convertStringToValue("maybe"), CPluginControl_OnOff::kOff);

  CPluginControl_OnOff mute(2, "Mute", true, false, "Live", "Muted");
  EXPECT_EQ(mute.getDefaultValue(), CPluginControl_OnOff::kOn);
  EXPECT_FALSE(mute.isAutomatable()) << "the fourth argument";
  mute.getValueString(text, 7, 1);
  EXPECT_STREQ(text, "Muted");
  mute.getValueString(text, 7, INT32_MIN);
  EXPECT_STREQ(text, "Live");
  EXPECT_EQ(mute.convertStringToValue("muted"), CPluginControl_OnOff::kOn);
}

TEST_F(Controls, TheLibrarysOwnSetControlValueStoresAndInformsTheHost) {
  FakeProcess* process = makeProcess();
  EXPECT_EQ(process->CProcess::setControlValue(2, 1234), kRtasNoError);
  EXPECT_EQ(process->getControl(2)->value(), 1234);
  EXPECT_TRUE(process->setControlCalls.empty()) << "the library's own handling calls no override";
  EXPECT_EQ(process->CProcess::setControlValue(4, 1), kRtasErrorBadControl);
  EXPECT_EQ(HostConnection::get().controlLog(),
            (std::vector<ControlLogEntry>{{process, ControlEvent::changed, 2, 1234}}));
}

TEST_F(Controls, APostWithHostDispatchTouchesSendsAndReleases) {
  FakeProcess* process = makeProcess();
  ASSERT_TRUE(HostConnection::get().hostDispatch());
  EXPECT_EQ(process->postControlChange(3, INT32_MAX), kRtasNoError);
  EXPECT_EQ(process->touchControl(2), kRtasNoError);
  EXPECT_EQ(process->releaseControl(2), kRtasNoError);
  EXPECT_EQ(HostConnection::get().controlLog(), (std::vector<ControlLogEntry>{
                                                    {process, ControlEvent::touch, 3, 0},
                                                    {process, ControlEvent::send, 3, INT32_MAX},
                                                    {process, ControlEvent::release, 3, 0},
                                                    {process, ControlEvent::touch, 2, 0},
                                                    {process, ControlEvent::release, 2, 0},
                                                }));
  EXPECT_EQ(process->getControl(3)->value(), INT32_MAX) << "the host holds the sent value";
  EXPECT_TRUE(process->setControlCalls.empty()) << "the change came from the plug-in: nothing comes back";
  EXPECT_EQ(process->postControlChange(4, 0), kRtasErrorBadControl);
  EXPECT_EQ(process->touchControl(0), kRtasErrorBadControl);
  EXPECT_EQ(HostConnection::get().controlLog().size(), 5u);
}

TEST_F(Controls, TheControlLogKeepsItsNewestEntriesOnly) {
  FakeProcess* process = makeProcess();
  const long posts = static_cast<long>(HostConnection::kControlLogEntries) / 3 + 10;
  for (long i = 0; i < posts; ++i) process->postControlChange(2, static_cast<std::int32_t>(i));
  const std::vector<ControlLogEntry> log = HostConnection::get().controlLog();
  ASSERT_EQ(log.size(), HostConnection::kControlLogEntries);
  EXPECT_EQ(log.back(), (ControlLogEntry{process, ControlEvent::release, 2, 0}));
  EXPECT_EQ(log[log.size() - 2], (ControlLogEntry{process, ControlEvent::send, 2, static_cast<std::int32_t>(posts - 1)}));
}

TEST_F(Controls, WithoutHostDispatchAPostSetsTheControlThroughSetControlValue) {
  FakeProcess* process = makeProcess();
  HostConnection::get().setHostDispatch(false);
  EXPECT_EQ(process->postControlChange(2, -77), kRtasNoError);
  EXPECT_EQ(process->setControlCalls, std::vector<long>{2});
  EXPECT_EQ(process->getControl(2)->value(), -77);
  EXPECT_EQ(process->touchControl(2), kRtasErrorNoHostDispatch);
  EXPECT_EQ(process->releaseControl(2), kRtasErrorNoHostDispatch);
  EXPECT_EQ(HostConnection::get().controlLog(),
            (std::vector<ControlLogEntry>{{process, ControlEvent::changed, 2, -77}}));
}

}  // namespace
}  // namespace fake
