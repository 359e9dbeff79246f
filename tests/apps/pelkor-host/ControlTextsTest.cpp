// How pelkor-host finds a control by what a person types, and what it
// shows of a control's values: the plug-in's own reading of the value.

#include <gtest/gtest.h>

#include "apps/pelkor-host/ControlNames.h"
#include "apps/pelkor-host/ControlTexts.h"

namespace pelkor_host {
namespace {

TEST(ControlNames, NumbersNamesInAnyCaseAndUniqueStartsFindTheirControl) {
  const std::vector<std::string> names = {"Master Bypass", "Root_Key", "Scale", "Synth_Level", "Synth_Pan",
                                          "SynthAttack", "Midi_Out_Transpo_"};
  struct Case {
    const char* typed;
    long control;
    const char* failure;  // a part of the reason
  };
  const Case cases[] = {
      {"2", 2, ""},
      {"7", 7, ""},
      {"root_key", 2, ""},
      {"SCALE", 3, ""},
      {"Midi_Out_Transpo", 7, ""},  // the start of one name only
      {"master bypass", 1, ""},
      {"8", 0, "no control 8 (1 to 7)"},
      {"0", 0, "no control 0"},
      {"Synth", 0, "'Synth' is ambiguous: Synth_Level (4), Synth_Pan (5), SynthAttack (6)"},
      {"Synth_", 0, "ambiguous: Synth_Level (4), Synth_Pan (5)"},
      {"Rot_Key", 0, "no control 'Rot_Key'; nearest: Root_Key, "},
      {"", 0, "no control ''"},
  };
  for (const Case& c : cases) {
    const ControlMatch match = findControl(names, c.typed);
    EXPECT_EQ(match.control, c.control) << c.typed;
    EXPECT_NE(match.failure.find(c.failure), std::string::npos) << c.typed << ": " << match.failure;
    EXPECT_EQ(match.failure.empty(), c.control != 0) << c.typed;
  }
}

TEST(ControlTexts, RangesReadTheValueAsThePlugInDoes) {
  struct Case {
    long control;
    bool isSwitch;
    double value;
    const char* text;
  };
  const Case cases[] = {
      {1, true, 0.0, "Off"},           {1, true, 0.5, "Off"},  // the bypass is on above the middle
      {1, true, 1.0, "On"},            {7, true, 0.49, "Off"},  // a plug-in switch from 0.5
      {7, true, 0.5, "On"},            {2, false, 0.0, "C1"},
      {2, false, 0.5, "C3"},           {2, false, 1.0, "C5"},
      {3, false, 0.0, "Chromatic"},    {3, false, 1.0, "Spanish 8 tone"},
      {4, false, 0.0, "-36 semitones"}, {4, false, 1.0, "+12 semitones"},
      {5, false, 0.5, "0 semitones"},  {12, false, 1.0, "8 steps"},
      {6, false, 0.555, "55 %"},       {23, false, 0.5, "125 ms"},
      {23, false, 1.0, "1.00 s"},      {23, false, 0.0, "0 ms"},
      {27, false, 0.0, "45 Hz"},
      {20, false, 0.5, "Center"},      {34, false, 0.0, "1/16 notes"},
      {34, false, 1.0, "16/16 notes"}, {38, false, 0.5, "x1"},
      {38, false, 1.0, "x8"},          {36, false, 1.0, "90.00 %"},
      {19, false, 0.25, "25.00 %"},
  };
  for (const Case& c : cases) EXPECT_EQ(controlValueText(c.control, c.value, c.isSwitch), c.text) << c.control << " " << c.value;
}

TEST(ControlTexts, EachStepsValueSelectsItAndTheStepsCoverTheRange) {
  struct Case {
    long control;
    bool isSwitch;
    std::size_t steps;
    const char* first;
    const char* last;
  };
  const Case cases[] = {{2, false, 49, "C1", "C5"},          {3, false, 34, "Chromatic", "Spanish 8 tone"},
                        {4, false, 5, "-36 semitones", "+12 semitones"},
                        {5, false, 25, "-12 semitones", "+12 semitones"},
                        {12, false, 7, "2 steps", "8 steps"}, {34, false, 16, "1/16 notes", "16/16 notes"},
                        {38, false, 15, "x0.125", "x8"},      {40, true, 2, "Off", "On"},
                        {1, true, 2, "Off", "On"}};
  for (const Case& c : cases) {
    const std::vector<ControlStep> steps = controlSteps(c.control, c.isSwitch);
    ASSERT_EQ(steps.size(), c.steps) << c.control;
    EXPECT_EQ(steps.front().text, c.first) << c.control;
    EXPECT_EQ(steps.back().text, c.last) << c.control;
    for (std::size_t i = 0; i < steps.size(); ++i) {
      EXPECT_EQ(controlValueText(c.control, steps[i].value, c.isSwitch), steps[i].text) << c.control << " step " << i;
      if (i > 0) {
        EXPECT_GT(steps[i].value, steps[i - 1].value) << c.control;
      }
    }
  }
  EXPECT_EQ(controlSteps(2, false)[24].value, 0.5) << "C3 at the middle, as the default";
  EXPECT_EQ(controlSteps(2, false)[26].text, "D3");
  EXPECT_EQ(controlSteps(38, false).back().value, 1.0) << "the last factor only at 1";
  EXPECT_TRUE(controlSteps(19, false).empty()) << "a level has no steps";
}

}  // namespace
}  // namespace pelkor_host
