// The transport block: play, trigger mode, step resolution with its arrows,
// swing, the action knobs' texts and the internal-modulation switches.

#include <gtest/gtest.h>

#include <string>

#include "tests/editor/window/SectionProbes.h"
#include "tests/support/EditorRig.h"
#include "widgets/controls/HvOptionMenu.h"

namespace editor_window_tests {
namespace {

using testing_support::EditorRig;

TEST(Transport, PlaySendsItsStateUnscaledAndLights) {
  EditorRig rig;
  rig.idle(2);
  const CRect play(834, 592, 955, 631);
  rig.click(894, 611);
  rig.idle(2);
  EXPECT_EQ(rig.plugin().storedValue(319), 1.0f);
  EXPECT_EQ(rig.frameShownIn(play, 1007, 39), 1);
  rig.click(894, 611);
  rig.idle(2);
  EXPECT_EQ(rig.plugin().storedValue(319), 0.0f);
  EXPECT_EQ(rig.frameShownIn(play, 1007, 39), 0);
}

TEST(Transport, TriggerModeStepsThroughItsThreeStates) {
  EditorRig rig;
  rig.idle(2);
  const CRect trigger(844, 237, 945, 258);
  EXPECT_EQ(rig.frameShownIn(trigger, 1099, 21), 0);
  const float sent[] = {0.33333334f, 0.6666667f, 0.0f};
  for (int i = 0; i < 3; ++i) {
    rig.click(894, 247);
    rig.idle(2);
    EXPECT_EQ(rig.plugin().storedValue(325), sent[i]) << i;
    EXPECT_EQ(rig.frameShownIn(trigger, 1099, 21), (i + 1) % 3) << i;
  }
}

TEST(Transport, TheStepResolutionArrowsStepTheMenuOnly) {
  EditorRig rig;
  rig.idle(2);
  HvControl* menu = rig.controlOf(330);
  ASSERT_NE(menu, nullptr);
  const CRect face(844, 297, 888, 318);
  EXPECT_EQ(rig.frameShownIn(face, 1094, 21), 7);
  EXPECT_EQ(menuText(menu), "1 / 16");
  rig.click(881, 307);
  rig.idle(2);
  EXPECT_NEAR(rig.plugin().storedValue(330), 0.80008f, kProductRounding);
  EXPECT_EQ(rig.plugin().record(330).integerValue(), 8);
  EXPECT_EQ(rig.frameShownIn(face, 1094, 21), 8);
  rig.plugin().setParameter(330, 0.0f);
  rig.idle(2);
  ASSERT_EQ(menuText(menu), "1 / 1");
  rig.click(845, 307);
  rig.idle(2);
  EXPECT_EQ(menuText(menu), "1 / 32");
  EXPECT_EQ(rig.plugin().storedValue(332), 0.0f);
  EXPECT_EQ(rig.plugin().storedValue(333), 0.0f);
}

TEST(Transport, SwingDraggedRightShowsItsFrameAndText) {
  EditorRig rig;
  rig.plugin().setParameter(4, 0.0f);
  rig.idle(2);
  rig.press(850, 337);
  rig.move(900, 337);
  rig.release(900, 337);
  rig.idle(2);
  EXPECT_FLOAT_EQ(rig.plugin().storedValue(4), 0.5f);
  EXPECT_EQ(rig.frameShownIn(CRect(844, 327, 945, 348), 1091, 21), 39);
  EXPECT_EQ(rig.infoLineAt(900, 337), "swing amount  50.00 %");
}

TEST(Transport, TheActionKnobsShowTheEnginesValues) {
  EditorRig rig;
  rig.idle(2);
  rig.plugin().setParameter(12, 0.0f);
  EXPECT_EQ(rig.infoLineAt(975, 450), "Slowdown Rate  0.50 %");
  rig.plugin().setParameter(10, 0.0f);
  EXPECT_EQ(rig.infoLineAt(813, 450), "looper     2  Steps");
  rig.plugin().setParameter(10, 1.0f);
  EXPECT_EQ(rig.infoLineAt(813, 451), "looper     8  Steps");
}

TEST(Transport, OnlyTheShownTracksInternalModulationButtonTakesTheMouse) {
  EditorRig rig;
  rig.idle(2);
  const CRect button(135, 562, 150, 577);
  rig.click(142, 569);
  rig.idle(2);
  EXPECT_EQ(rig.plugin().storedValue(302), 0.5f);
  EXPECT_EQ(rig.plugin().storedValue(303), 0.0f);
  EXPECT_EQ(rig.frameShownIn(button, 1041, 15), 1);
  rig.plugin().setParameter(46, 1.0f / 16.0f + 0.001f);  // track 2
  rig.idle(2);
  rig.click(142, 569);
  rig.idle(2);
  EXPECT_EQ(rig.plugin().storedValue(302), 0.5f);
  EXPECT_EQ(rig.plugin().storedValue(303), 0.5f);
  EXPECT_FALSE(rig.controlOf(302)->isVisibleOnPage());
  EXPECT_EQ(rig.frameShownIn(button, 1041, 15), 1);
}

TEST(Transport, InfoTextsShowWhileTheMouseRests) {
  EditorRig rig;
  rig.idle(2);
  expectInfoTexts(rig, {
      {142, 569, "internal modulation On/Off"},
      {36, 578, "all modulations off"},
      {894, 611, "play button"},
      {860, 505, "retrigger action"},
      {930, 455, "slowdown action"},
      {860, 455, "looper action"},
      {894, 247, "trigger mode"},
      {930, 505, "half speed action"},
      {866, 307, "sequencer speed / resolution of one step"},
      {860, 556, "manual Step action"},
      {930, 556, "mute action"},
  });
  // The settings page's controls show theirs only while their page is shown.
  rig.plugin().setParameter(518, 0.0f);  // the synthesizer page
  rig.idle(2);
  EXPECT_EQ(rig.infoLineAt(894, 248), "");
  EXPECT_EQ(rig.infoLineAt(866, 308), "");
}

}  // namespace
}  // namespace editor_window_tests
