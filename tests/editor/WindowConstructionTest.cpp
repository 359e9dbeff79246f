// The window's construction through test sections: the about screen, the
// step cursors, info displays on the info line, stepper buttons re-wired to
// their menu, the MIDI-learn menu on the learnable controls, and the late
// views above everything else.

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "editor/WindowBuilder.h"
#include "host/AdapterIdentity.h"
#include "platform/rtas/HostConnection.h"
#include "plugin/HvUniClient.h"
#include "tests/editor/EditorTestSupport.h"
#include "tests/support/EditorRig.h"
#include "tests/support/ProgramRun.h"
#include "tests/support/SmfReader.h"
#include "tests/support/TempDir.h"
#include "widgets/controls/HvButton.h"
#include "widgets/controls/HvDisplay.h"
#include "widgets/controls/HvImage.h"
#include "widgets/controls/HvKnob.h"
#include "widgets/controls/HvOptionMenu.h"
#include "widgets/controls/HvViewContainer.h"

namespace editor_tests {
namespace {

using testing_support::EditorRig;

constexpr CRect kTestButton(100, 600, 130, 620);
constexpr CRect kHiddenPageButton(140, 600, 170, 620);
constexpr CRect kTestKnob(300, 560, 341, 601);
constexpr CRect kMenu(400, 600, 444, 621);
constexpr CRect kPrevious(390, 605, 401, 616);
constexpr CRect kNext(445, 605, 456, 616);
constexpr CRect kInfoLine(537, 24, 747, 35);

HvButton* button(WindowBuilder& b, const CRect& r, long tag) {
  auto* made = new HvButton(r.left, r.top, r.right, r.bottom, &b.editor(), tag, b.frame(), nullptr, 0, 0);
  made->setBackground(b.bitmap(1037));
  return made;
}

// A button with an info display on the main layer, another on the
// synthesizer page (hidden at first) with its own.
void hoverSection(WindowBuilder& b) {
  HvButton* shown = b.place(button(b, kTestButton, 5), 0, true);
  b.infoText(shown, 9001, "shown page");
  HvButton* hidden = b.place(button(b, kHiddenPageButton, 7), 2);
  b.infoText(hidden, 9002, "hidden page", 2);
}

// The knob of tag 0 on the plug-in's root key, learnable; the MIDI-learn menu.
void knobSection(WindowBuilder& b) {
  const CRect& r = kTestKnob;
  auto* knob = new HvKnob(r.left, r.top, r.right, r.bottom, &b.editor(), 0, b.frame(), b.bitmap(1103), 41, 127, 1.0f);
  knob->bindValue(HvBoundValue(b.plugin()->descriptorOf(0)->valuePointer), 1.0f, 0.0f);
  b.place(knob, 0, true);
  auto* menu = new HvOptionMenu(CRect(0, 0, 44, 18), &b.editor(), 563, b.frame(), nullptr, HvMenuStyle::kNoFace);
  menu->addEntry("Midi Learn");
  menu->addEntry("Clear");
  b.place(menu, 0);
  b.controls().midiLearnMenu = menu;
}

// The step-resolution menu with its two stepper buttons.
void stepperSection(WindowBuilder& b) {
  auto* menu = new HvOptionMenu(kMenu, &b.editor(), 330, b.frame(), nullptr, HvMenuStyle::kShowCurrent);
  for (const char* entry : {"1 / 1", "1 / 2", "1 / 2 T", "1 / 4", "1 / 4 T", "1 / 8 ", "1 / 8 T", "1 / 16",
                            "1 / 16 T", "1 / 32"}) {
    menu->addEntry(entry);
  }
  b.place(menu, 0);
  b.controls().setStepperMenu(330, menu);
  b.controls().setStepperButton(332, b.place(button(b, kPrevious, 332), 0));
  b.controls().setStepperButton(333, b.place(button(b, kNext, 333), 0));
}

constexpr std::array<WindowSection, 1> kHoverSections{&hoverSection};
constexpr std::array<WindowSection, 1> kKnobSections{&knobSection};
constexpr std::array<WindowSection, 1> kStepperSections{&stepperSection};

HvControl* viewWithTag(const HvFrame* frame, long tag) {
  for (long i = 0; i < frame->getNbViews(); ++i) {
    auto* control = dynamic_cast<HvControl*>(frame->getView(i));
    if (control != nullptr && control->getTag() == tag) return control;
  }
  return nullptr;
}

long indexOf(const HvFrame* frame, const CView* view) {
  for (long i = 0; i < frame->getNbViews(); ++i) {
    if (frame->getView(i) == view) return i;
  }
  return -1;
}

TEST(AboutScreen, OpensInPlaceAsAModalPopupAndAClickOnItHidesIt) {
  EditorRig rig(noSections());
  HvViewContainer* about = rig.editor().controls().aboutScreen;
  ASSERT_NE(about, nullptr);
  EXPECT_EQ(about->getTag(), HvUniClientEditor::kAboutScreenTag);
  EXPECT_EQ(about->getViewSize(), CRect(365, 223, 665, 523));
  EXPECT_FALSE(about->isVisibleOnPage());
  EXPECT_EQ(rig.plugin().canDo("hasAboutScreen"), 1);

  rig.editor().showAboutScreen();
  EXPECT_EQ(rig.frame()->getPopupView(), about);
  EXPECT_EQ(about->getPopupMode(), 3);
  rig.idle();
  EXPECT_EQ(rig.frameShownIn(CRect(365, 223, 665, 523), 1124), 0) << "its picture, on top";

  rig.click(500, 400);
  EXPECT_EQ(rig.frame()->getPopupView(), nullptr);
  EXPECT_FALSE(about->isVisibleOnPage());

  rig.editor().close();
  EXPECT_EQ(rig.plugin().canDo("hasAboutScreen"), 0);
  rig.editor().showAboutScreen();  // nothing to show
  EXPECT_EQ(rig.editor().controls().aboutScreen, nullptr);
}

TEST(AboutScreen, TheAboutButtonsOpenItOnTheRelease) {
  EditorRig rig(noSections());
  for (long tag : {547L, 565L}) {
    SCOPED_TRACE(tag);
    auto* aboutButton = new ReportingControl(&rig.editor(), tag, rig.frame());
    aboutButton->report(1.0f);
    EXPECT_EQ(rig.frame()->getPopupView(), nullptr);
    aboutButton->report(0.0f);
    EXPECT_EQ(rig.frame()->getPopupView(), rig.editor().controls().aboutScreen);
    EXPECT_EQ(aboutButton->redraws, 2);
    rig.editor().controls().aboutScreen->closePopup();
    aboutButton->forget();
  }
}

TEST(StepCursors, FollowThePluginAfterAnIdleAndHiddenTracksAreNotDrawn) {
  EditorRig rig(noSections());
  for (long tag : {261L, 266L, 271L, 276L, 281L, 286L, 291L, 296L, 350L, 362L, 498L, 503L, 508L}) {
    const HvControl* cursor = viewWithTag(rig.frame(), tag);
    ASSERT_NE(cursor, nullptr) << tag;
    EXPECT_EQ(cursor->getViewSize().width(), 17);
    EXPECT_EQ(cursor->getViewSize().height(), 1);
  }
  // Play the default pattern until the sequencer stands on step 5.
  rig.host().setPlaying(true);
  const MidiPacket keyE1 = makeMidiPacket(0x90, 40, 100);
  rig.hosted().deliverMidi(keyE1);
  int cycles = 0;
  while (rig.plugin().displaySources.read().pitchStep != 5.0f && cycles++ < 4000) rig.host().runCycle(32);
  ASSERT_EQ(rig.plugin().displaySources.read().pitchStep, 5.0f);
  rig.hosted().idleView();
  const HvControl* sequencer = viewWithTag(rig.frame(), 362);
  EXPECT_EQ(sequencer->getViewSize(), CRect(262, 54, 279, 55));
  EXPECT_EQ(rig.frameShownIn(CRect(262, 54, 279, 55), 1085), 0);

  // With every track's page hidden, none of the eight track cursors is drawn.
  const CRect trackCursor = viewWithTag(rig.frame(), 261)->getViewSize();
  EXPECT_EQ(rig.frameShownIn(trackCursor, 1085), 0) << "track 1's, on its page";
  const CColor drawn = rig.meanColour(trackCursor);
  rig.editor().visibleGroups().clearFlag(20);
  rig.editor().requestRedraw();
  rig.hosted().idleView();
  EXPECT_NE(rig.meanColour(trackCursor), drawn);
}

TEST(PanelImage, TheSynthesizerPanelIsOnItsPage) {
  EditorRig rig(noSections());
  const HvControl* panel = viewWithTag(rig.frame(), 516);
  ASSERT_NE(panel, nullptr);
  EXPECT_EQ(panel->getViewSize(), CRect(789, 49, 995, 370));
  EXPECT_EQ(panel->getGroupNumber(), 2);
  rig.plugin().setParameter(518, 0.0f);
  rig.idle();
  EXPECT_EQ(rig.frameShownIn(CRect(789, 49, 995, 370), 1101), 0);
}

TEST(InfoDisplays, ShowOnTheThirdPassAfterTheMouseEntersAndHideOnTheThirdAfterItLeaves) {
  EditorRig rig{WindowSectionList(kHoverSections)};
  HvFrame* frame = rig.frame();
  auto* shown = dynamic_cast<HvDisplay*>(viewWithTag(frame, 9001));
  auto* hidden = dynamic_cast<HvDisplay*>(viewWithTag(frame, 9002));
  ASSERT_NE(shown, nullptr);
  ASSERT_NE(hidden, nullptr);
  EXPECT_EQ(shown->getViewSize(), kInfoLine);
  EXPECT_EQ(shown->getText(), "shown page");
  EXPECT_EQ(indexOf(frame, shown), frame->getNbViews() - 2) << "the info displays come last";
  EXPECT_GT(indexOf(frame, shown), indexOf(frame, viewWithTag(frame, 362))) << "above the cursors";
  rig.idle(3);
  const CColor quiet = rig.meanColour(kInfoLine);

  rig.move(110, 610);
  for (int pass = 1; pass <= 3; ++pass) {
    rig.idle();
    EXPECT_EQ(shown->isVisibleOnPage(), pass == 3) << pass;
  }
  EXPECT_NE(rig.meanColour(kInfoLine), quiet) << "drawn on the info line";
  rig.move(110, 680);
  for (int pass = 1; pass <= 3; ++pass) {
    rig.idle();
    EXPECT_EQ(shown->isVisibleOnPage(), pass < 3) << pass;
  }

  rig.move(150, 610);  // over the synthesizer page's button, on a hidden page
  rig.idle(6);
  EXPECT_FALSE(hidden->isVisibleOnPage());
  EXPECT_TRUE(rig.regionIs(kInfoLine, quiet));
}

TEST(StepperButtons, StepTheirMenuOnTheReleaseAndNeverReachTheDispatch) {
  EditorRig rig(WindowSectionList{kStepperSections}, &recordingClientFactory());
  auto& client = dynamic_cast<RecordingClient&>(rig.plugin());
  auto* menu = dynamic_cast<HvOptionMenu*>(viewWithTag(rig.frame(), 330));
  ASSERT_NE(menu, nullptr);
  const StepperPair& pair = rig.editor().controls().steppers[2];
  ASSERT_EQ(pair.menu, menu);
  EXPECT_EQ(pair.previous->getTag(), kMenuPreviousTag);
  EXPECT_EQ(pair.next->getTag(), kMenuNextTag);
  EXPECT_EQ(pair.next->getListener(), menu);
  rig.idle();
  const long before = menu->getCurrent(nullptr, 0);

  client.recording = true;
  rig.press(450, 610);
  EXPECT_EQ(menu->getCurrent(nullptr, 0), before) << "a press alone changes nothing";
  rig.release(450, 610);
  client.recording = false;
  EXPECT_EQ(menu->getCurrent(nullptr, 0), before + 1);
  ASSERT_FALSE(client.calls.empty());
  EXPECT_EQ(client.calls[0], (ParameterCall{false, 330, static_cast<float>(before + 1) * 0.10001f}));
  for (const ParameterCall& call : client.calls) {
    EXPECT_NE(call.index, 332);
    EXPECT_NE(call.index, 333);
  }
}

TEST(MidiLearnMenu, ARightClickOnALearnableControlOpensItThere) {
  EditorRig rig{WindowSectionList(kKnobSections)};
  HvControl* menu = rig.editor().controls().midiLearnMenu;
  ASSERT_NE(menu, nullptr);
  EXPECT_FALSE(menu->isVisibleOnPage()) << "hidden until opened";
  rig.idle();
  rig.click(320, 580, kRButton);
  EXPECT_TRUE(dynamic_cast<HvOptionMenu*>(menu)->isOpen());
  EXPECT_EQ(menu->getContextTag(), 0);
}

TEST(WholePath, AKnobDraggedUpReachesTheHostAsAnEdit) {
  EditorRig rig{WindowSectionList(kKnobSections)};
  // E1 held selects the default pattern, the one the root key then edits.
  rig.host().setPlaying(true);
  rig.hosted().deliverMidi(makeMidiPacket(0x90, 40, 100));
  rig.idle(200);
  HostConnection::get().clearControlLog();
  const float before = rig.plugin().getParameter(0);
  rig.drag(CPoint(320, 580), CPoint(320, 540));
  const float after = rig.plugin().getParameter(0);
  EXPECT_NEAR(after, before + 0.4f, 0.02f);
  // The drag's begin and end of edit touch and release host control 2
  // around it; each automated value in between is posted as its own touch,
  // send and release.
  const auto log = HostConnection::get().controlLog();
  ASSERT_GE(log.size(), 5u);
  EXPECT_EQ(log.front().event, ControlEvent::touch);
  EXPECT_EQ(log.back().event, ControlEvent::release);
  int sends = 0;
  for (const ControlLogEntry& entry : log) {
    EXPECT_EQ(entry.control, 2);
    EXPECT_NE(entry.event, ControlEvent::changed);
    if (entry.event == ControlEvent::send) ++sends;
  }
  EXPECT_GE(sends, 39) << "about one per pixel";

  // The saved session renders the default pattern at the new root.
  testing_support::TempDir folder;
  ASSERT_EQ(rig.hosted().saveChunkToFile(kSessionChunkId, folder.file("session.bin")), "");
  const auto notesOf = [&folder](const std::vector<std::string>& extra) {
    std::vector<std::string> arguments{"render", "--quiet", "--seconds", "2", "--midi", "out.mid"};
    arguments.insert(arguments.end(), extra.begin(), extra.end());
    const testing_support::ProgramRun run = testing_support::runProgram(PELKOR_HOST_PROGRAM, folder, arguments);
    EXPECT_EQ(run.status, 0) << run.err;
    std::vector<std::pair<std::uint32_t, std::uint32_t>> notes;  // tick, key
    if (const auto midi = testing_support::parseSmf(testing_support::readFile(folder.file("out.mid")))) {
      for (const auto& track : midi->tracks) {
        for (const auto& m : testing_support::channelMessages(track)) {
          if ((m[1] & 0xF0) == 0x90 && m[3] != 0) notes.emplace_back(m[0], m[2]);
        }
      }
    }
    return notes;
  };
  const auto plain = notesOf({});
  const auto moved = notesOf({"--session-in", "session.bin"});
  ASSERT_FALSE(plain.empty());
  ASSERT_EQ(moved.size(), plain.size());
  const auto root = [](float v) { return 36 + std::min(static_cast<int>(49.0f * v), 48); };
  const int shift = root(after) - root(before);
  EXPECT_GT(shift, 0);
  for (std::size_t i = 0; i < plain.size(); ++i) {
    EXPECT_EQ(moved[i].first, plain[i].first) << i;
    EXPECT_EQ(static_cast<int>(moved[i].second), static_cast<int>(plain[i].second) + shift) << i;
  }
}

}  // namespace
}  // namespace editor_tests
