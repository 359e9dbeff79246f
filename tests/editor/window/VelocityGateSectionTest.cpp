// The velocity and gate lanes' section: the gate knobs and their value
// texts, the gate-time multiply slider, the action buttons and the mute row.

#include <gtest/gtest.h>

#include "tests/editor/window/SectionProbes.h"
#include "tests/support/EditorRig.h"
#include "widgets/base/HvControl.h"

namespace editor_window_tests {
namespace {

using testing_support::EditorRig;

TEST(GateControls, ValueTextsShowTheEnginesDerivedValues) {
  EditorRig rig;
  rig.idle(2);
  rig.plugin().setParameter(6, 0.5f);
  EXPECT_EQ(rig.infoLineAt(813, 398), "Gate Time   1.0");
  rig.plugin().setParameter(6, 1.0f);
  EXPECT_EQ(rig.infoLineAt(813, 399), "Gate Time   4.0");
  rig.plugin().setParameter(8, 0.0f);
  EXPECT_EQ(rig.infoLineAt(975, 398), "Velocity Threshold  10.00 %");
  rig.plugin().setParameter(8, 1.0f);
  EXPECT_EQ(rig.infoLineAt(975, 399), "Velocity Threshold  90.00 %");
}

TEST(GateControls, SliderClicksChooseTheMultiplierUnderTheMouse) {
  EditorRig rig;
  rig.idle(2);
  const CRect slider(60, 317, 152, 334);
  const struct {
    CCoord x;
    const char* text;
    int frame;
  } cases[] = {{106, "1.00    gate time multiply", 7},
               {151, "7.00    gate time multiply", 13},
               {152, "8.00    gate time multiply", 14},
               {60, "0.12    gate time multiply", 0}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.x);
    rig.click(c.x, 325);
    rig.idle(2);
    EXPECT_EQ(rig.frameShownIn(slider, 1110, 17), c.frame);
    EXPECT_EQ(rig.infoLineAt(c.x, 325), c.text);
  }
}

TEST(GateControls, AnActionButtonIsLitExactlyWhileHeld) {
  EditorRig rig;
  rig.idle(2);
  const CRect button(834, 380, 885, 427);
  EXPECT_EQ(rig.frameShownIn(button, 1002, 47), 0);
  rig.press(860, 400);
  rig.idle(2);
  EXPECT_EQ(rig.frameShownIn(button, 1002, 47), 1);
  EXPECT_EQ(rig.plugin().storedValue(5), 0.5f);
  rig.release(860, 400);
  rig.idle(2);
  EXPECT_EQ(rig.frameShownIn(button, 1002, 47), 0);
  EXPECT_EQ(rig.plugin().storedValue(5), 0.0f);
}

TEST(GateControls, KnobsOpenOnTheirConstructionValuesUntilTheEngineIsRead) {
  EditorRig rig;
  EXPECT_FLOAT_EQ(rig.controlOf(36)->getDefaultValue(), 0.5f);
  EXPECT_FLOAT_EQ(rig.controlOf(6)->getDefaultValue(), 0.5f);
  EXPECT_FLOAT_EQ(rig.controlOf(8)->getDefaultValue(), 0.0f);
}

TEST(MuteRow, AClickMutesTheStepInTheCurrentPattern) {
  EditorRig rig;
  rig.idle(2);
  const HvBtnLine& mute = rig.plugin().sequencerLanes.muteLane;
  rig.click(172 + 18 * 5 + 9, 241);
  EXPECT_EQ(EditorRig::lineSteps(mute)[5], 1.0f);
  rig.idle(2);
  EXPECT_GT(rig.frameShownIn(CRect(172 + 18 * 5, 235, 190 + 18 * 5, 248), 1043, 13), -1);
}

TEST(VelocityGateSection, InfoTextsShowWhileTheMouseRests) {
  EditorRig rig;
  rig.idle(2);
  expectInfoTexts(rig, {
      {300, 200, "velocity sequencer"}, {300, 310, "gate time sequencer"}, {300, 241, " mute sequencer"},
      {860, 420, "gate time action"},   {930, 420, "velocity gate action"},
  });
  EXPECT_EQ(rig.infoLineAt(300, 356), "") << "the gate-time values have none";
}

}  // namespace
}  // namespace editor_window_tests
