// The right-hand pages and the top bar: the switch between the synthesizer
// and settings pages, the synthesizer's knobs and their value texts, the
// settings page's input, indicator and manual link, the about screen with
// its controls, the MIDI-learn menu and the synthesizer switch.

#include <gtest/gtest.h>

#include <array>
#include <memory>
#include <string>
#include <vector>

#include "foundation/LibraryGlobals.h"
#include "foundation/RegistryKey.h"
#include "platform/win/ShellExecute.h"
#include "tests/editor/window/WindowSectionRig.h"
#include "tests/support/EmptySettings.h"
#include "tests/support/ScratchSettingsFolder.h"
#include "tests/support/ScriptedInteraction.h"
#include "tests/support/VstEventList.h"
#include "widgets/controls/HvDisplay.h"
#include "widgets/controls/HvKnob.h"
#include "widgets/controls/HvOptionMenu.h"
#include "widgets/controls/HvViewContainer.h"

namespace editor_tests {
namespace {

constexpr CRect kLamp(949, 96, 960, 107);
constexpr CRect kNoteIndicator(834, 96, 845, 107);

class PagesAndTopBar : public ::testing::Test {
 protected:
  WindowSectionRig w;
  bool shown(long tag) {
    HvControl* c = w.control(tag);
    return c != nullptr && c->isVisibleOnPage();
  }
  /** The text `displayTag` shows after the mouse rested on (x, y). */
  std::string hoverText(CCoord x, CCoord y, long displayTag) {
    w.rig().move(x, y);
    w.rig().idle(4);
    auto* display = w.as<HvDisplay>(displayTag);
    return display != nullptr && display->isVisibleOnPage() ? display->valueText() : "<hidden>";
  }
  void toSynthPage() {
    w.rig().click(776, 243);
    w.rig().idle();
    ASSERT_TRUE(shown(17));
  }
  void midiIn(std::uint8_t status, std::uint8_t data1, std::uint8_t data2) {
    testing_support::VstEventList list;
    list.midi(status, data1, data2);
    w.client().processEvents(list.events());
    w.rig().idle(2);
  }
};

TEST_F(PagesAndTopBar, ThePageSwitchAlternatesTheSynthesizerAndSettingsPages) {
  for (int click = 0; click < 4; ++click) {
    SCOPED_TRACE(click);
    const bool synth = click % 2 == 1;
    EXPECT_EQ(shown(516), synth) << "the panel";
    for (long tag = 17; tag <= 35; ++tag) EXPECT_EQ(shown(tag), synth) << tag;
    EXPECT_EQ(shown(515), synth);
    for (long tag : {486L, 487L, 2L, 3L, 521L, 546L, 492L}) EXPECT_EQ(shown(tag), !synth) << tag;
    EXPECT_TRUE(shown(517));
    w.rig().click(776, 243);
    w.rig().idle();
  }
  EXPECT_FALSE(shown(513)) << "the hidden switch is never drawn";
}

TEST_F(PagesAndTopBar, SynthesizerValueTextsFollowThePlugIn) {
  toSynthPage();
  w.client().setParameter(18, 0.5f);
  EXPECT_EQ(hoverText(872, 110, 470), "Synth Pan  Center");
  w.client().setParameter(18, 0.0f);
  EXPECT_EQ(hoverText(872, 110, 470), "Synth Pan  L100");
  w.client().setParameter(32, 1.0f);
  EXPECT_EQ(hoverText(826, 331, 482), "Delay Left    16   /16 notes");
  w.client().setParameter(17, 0.5f);
  EXPECT_EQ(hoverText(826, 110, 467), "Synth Level  50.00 %");
}

TEST_F(PagesAndTopBar, DraggingTheFeedbackKnobToTheTopShowsNinetyPercentAndPostsItsHostControl) {
  toSynthPage();
  w.client().recording = true;
  w.rig().move(917, 331);
  w.rig().idle(3);
  w.rig().drag(CPoint(917, 331), CPoint(917, 200));
  w.rig().move(917, 331);
  w.rig().idle(4);
  EXPECT_EQ(w.stored(34), 1.0f);
  ASSERT_FALSE(w.client().calls.empty());
  EXPECT_EQ(w.client().calls.back(), (ParameterCall{true, 34, 1.0f}));
  EXPECT_EQ(w.as<HvDisplay>(484)->valueText(), "Delay Feedback  90.00 %");
}

TEST_F(PagesAndTopBar, TheResetGestureGivesEachKnobItsDefault) {
  toSynthPage();
  for (long tag = 17; tag <= 35; ++tag) w.client().setParameter(static_cast<VstInt32>(tag), 0.25f);
  w.rig().idle();
  for (long tag = 17; tag <= 35; ++tag) {
    SCOPED_TRACE(tag);
    const CRect r = w.control(tag)->getViewSize();
    w.rig().click(r.left + 20, r.top + 20, kLButton | kControl);
    const float expected = tag == 23 || tag == 30 ? 1.0f : (tag == 17 || tag == 18 ? 0.5f : 0.0f);
    EXPECT_EQ(w.stored(static_cast<int>(tag)), expected);
  }
}

TEST_F(PagesAndTopBar, TheSynthesizerSwitchForwardsOnlyAChange) {
  w.client().recording = true;
  w.client().setParameter(571, 0.0f);
  w.client().setParameter(571, 0.0f);
  int forwarded = 0;
  for (const ParameterCall& call : w.client().calls) forwarded += call.index == 513 ? 1 : 0;
  EXPECT_EQ(forwarded, 1);
  EXPECT_EQ(w.derived(513), 0.0f);
}

TEST_F(PagesAndTopBar, TheLampAndTheNoteIndicatorShowTheirValues) {
  EXPECT_EQ(w.rig().frameShownIn(kLamp, 1096), 0);
  w.client().activityValue.store(1.0f);
  w.rig().idle();
  EXPECT_EQ(w.rig().frameShownIn(kLamp, 1096), 1);

  midiIn(0x90, 0x3C, 0x64);
  EXPECT_EQ(w.rig().frameShownIn(kNoteIndicator, 1096), 1) << "a held note lights it";
  midiIn(0x80, 0x3C, 0x00);
  EXPECT_EQ(w.rig().frameShownIn(kNoteIndicator, 1096), 0);
}

TEST_F(PagesAndTopBar, AControlClickOnTheInputOctaveKnobGivesItsMiddle) {
  w.client().setParameter(487, 0.0f);
  w.rig().idle();
  EXPECT_EQ(w.rig().frameShownIn(CRect(34, 683, 55, 690), 1118, 7), 1);
  w.rig().click(865, 128, kLButton | kControl);
  w.rig().idle();
  EXPECT_EQ(w.stored(487), 0.5f);
  EXPECT_EQ(w.rig().frameShownIn(CRect(34, 683, 55, 690), 1118, 7), 3) << "octave index 2 in keyboard mode 0";
}

TEST_F(PagesAndTopBar, TheAboutButtonOpensTheScreenOnItsRelease) {
  HvViewContainer* about = w.editor().controls().aboutScreen;
  w.rig().press(890, 30);
  EXPECT_EQ(w.frame()->getPopupView(), nullptr) << "not on the press";
  w.rig().release(890, 30);
  EXPECT_EQ(w.frame()->getPopupView(), about);
  w.rig().idle();
  EXPECT_EQ(w.rig().frameShownIn(CRect(365, 223, 665, 523), 1124), 0);
  w.rig().click(600, 300);  // on the screen, on none of its controls
  EXPECT_EQ(w.frame()->getPopupView(), nullptr);
}

TEST(AboutScreenControls, TheSwitchesWriteTheirSettingAtOnceAndTheSaveButtonAsksOnce) {
  testing_support::ScratchSettingsFolder settings;
  testing_support::startWithEmptySettings();
  WindowSectionRig w;
  testing_support::ScriptedInteraction ui;
  w.editor().showAboutScreen();
  w.rig().idle();
  EXPECT_EQ(w.client().ignoreProgramChange.load(), 1.0f);
  w.rig().click(380, 459);
  int stored = -1;
  EXPECT_TRUE(RegistryKey(getProductName().c_str()).readDword("ignorePrgChange", &stored));
  EXPECT_EQ(stored, 0);
  EXPECT_EQ(w.client().ignoreProgramChange.load(), 0.0f);

  w.rig().press(480, 380);
  EXPECT_EQ(ui.selections.size(), 1u) << "the press asks";
  w.rig().release(480, 380);
  EXPECT_EQ(ui.selections.size(), 1u) << "the release does not";
}

TEST_F(PagesAndTopBar, ARightClickOnALearnableControlOpensTheMidiLearnMenuThere) {
  HvControl* menu = w.editor().controls().midiLearnMenu;
  ASSERT_NE(menu, nullptr);
  EXPECT_EQ(menu->getTag(), 563);
  EXPECT_FALSE(menu->isVisibleOnPage());
  auto* learn = dynamic_cast<HvOptionMenu*>(menu);
  ASSERT_NE(learn, nullptr);
  char text[32];
  ASSERT_TRUE(learn->getEntry(0, text, sizeof text));
  EXPECT_STREQ(text, "Midi Learn");
  ASSERT_TRUE(learn->getEntry(1, text, sizeof text));
  EXPECT_STREQ(text, "Clear");

  w.rig().click(35, 500, kRButton);
  EXPECT_TRUE(learn->isOpen());
  EXPECT_EQ(menu->getContextTag(), 80);
  EXPECT_EQ(learn->getListRect().left, 36) << "at the click";
  learn->closePopup();
  for (const CPoint& p : {CPoint(890, 30), CPoint(300, 30), CPoint(68, 517)}) {
    w.rig().click(p.x, p.y, kRButton);
    EXPECT_FALSE(learn->isOpen()) << p.x << "," << p.y;
  }
}

TEST_F(PagesAndTopBar, MidiLearnBindsAControllerAndClearUnbindsIt) {
  auto* learn = dynamic_cast<HvOptionMenu*>(w.editor().controls().midiLearnMenu);
  ASSERT_NE(learn, nullptr);
  const auto choose = [&](float entry) {
    w.rig().click(35, 500, kRButton);  // the selector knob
    ASSERT_TRUE(learn->isOpen());
    learn->setValue(entry);
    w.editor().valueChanged(learn);
    learn->closePopup();
  };
  choose(0.0f);  // "Midi Learn"
  midiIn(0xB0, 0x10, 0x7F);
  EXPECT_EQ(w.stored(80), 1.0f);
  choose(1.0f);  // "Clear"
  midiIn(0xB0, 0x10, 0x00);
  EXPECT_EQ(w.stored(80), 1.0f) << "no binding left";
}

TEST(ManualLink, OpensTheManualFolderOnAReleaseInside) {
  testing_support::ScratchSettingsFolder settings;
  testing_support::startWithEmptySettings();
  testing_support::writeSetting("installpath", "/opt/pelkor");
  WindowSectionRig w;
  win::clearShellExecuteCalls();
  w.rig().press(890, 76);
  w.rig().release(890, 76);
  ASSERT_EQ(win::shellExecuteCalls().size(), 1u);
  EXPECT_EQ(win::shellExecuteCalls()[0].file, "/opt/pelkor/Manual/");
  w.rig().press(890, 76);
  w.rig().release(890, 120);
  EXPECT_EQ(win::shellExecuteCalls().size(), 1u) << "released outside";
}

}  // namespace
}  // namespace editor_tests
