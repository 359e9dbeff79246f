// The keyboard view: key geometry, velocity, listener reports, note
// requests through the shared record with a small consumer, octave buttons,
// drawing of held notes and the idle watch.

#include <gtest/gtest.h>

#include "tests/support/ScriptedInteraction.h"
#include "tests/widgets/views/ViewTestSupport.h"
#include "widgets/views/HvKeyboardView.h"
#include "widgets/views/KeyboardNoteState.h"

namespace {

using testing_support::WidgetRig;
using view_test::BitmapHolder;

// The engine's side of the record: takes the requests and sounds or silences the notes.
void consume(KeyboardNoteState& state) {
  if (const int off = state.noteOffRequest.load(std::memory_order_acquire); off >= 0) {
    state.heldNotes.clearFlag(off);
    state.noteOffRequest.store(-1);
  }
  if (const int on = state.noteOnRequest.load(std::memory_order_acquire); on >= 0) {
    state.heldNotes.setFlag(on);
    state.noteOnRequest.store(-1);
  }
}

class KeyboardView : public ::testing::Test {
 protected:
  // The window's keyboard: white keys 24 x 49 (bitmap 24 x 98, one layer), four octaves.
  HvKeyboardView* addKeyboard(KeyboardNoteState* state, bool legato = false) {
    auto* view = rig.add(new HvKeyboardView(100, 600, 200, 620, &listener, 551, rig.frame));
    view->setKeyBitmaps(1, 4, white.bitmap, white.bitmap, white.bitmap, black.bitmap, state, legato, 0, 0, 1, 1, 1,
                        nullptr);
    view->setOctaveOffset(&offset);
    return view;
  }
  CCoord whiteX(int octave, int whiteKey) const { return 100 + 24 * (7 * octave + whiteKey) + 4; }

  WidgetRig rig;
  view_test::RecordingListener listener;
  BitmapHolder white{view_test::numberedBitmap(24, 49, 2)};
  BitmapHolder black{view_test::numberedBitmap(14, 30, 2)};
  float offset = 36.0f;
};

TEST_F(KeyboardView, BlackKeysSitAtTheirOctavePlaces) {
  BitmapHolder narrow(new CBitmap(12, 40));
  BitmapHolder narrowBlack(new CBitmap(7, 48));
  auto* view = rig.add(new HvKeyboardView(0, 0, 10, 10, nullptr, 1, rig.frame));
  view->setKeyBitmaps(2, 3, narrow.bitmap, narrow.bitmap, narrow.bitmap, narrowBlack.bitmap, nullptr, false, 0, 0, 0,
                      0, 0, nullptr);
  const CCoord lefts[] = {7, 21, 42, 54, 66};
  for (int i = 0; i < 5; ++i) EXPECT_EQ(view->blackKeyRect(i), CRect(lefts[i], 0, lefts[i] + 7, 12)) << i;
  EXPECT_EQ(view->getViewSize(), CRect(0, 0, 252, 10));
}

TEST_F(KeyboardView, TheWindowsKeysMakeItSixHundredSeventyTwoByFortyNine) {
  HvKeyboardView* view = addKeyboard(nullptr);
  EXPECT_EQ(view->getViewSize(), CRect(100, 600, 772, 649));
  EXPECT_EQ(view->getMouseableArea(), view->getViewSize());
}

TEST_F(KeyboardView, ListenerModeReportsTheKeyOnceWhileGlidingAndMinusOneAtTheRelease) {
  HvKeyboardView* view = addKeyboard(nullptr);
  view->setListenerMode(true);
  rig.press(whiteX(0, 0), 640);
  rig.move(whiteX(0, 0) + 5, 645);  // the same key: no report
  rig.move(whiteX(0, 1), 645);
  rig.move(whiteX(1, 0), 645);
  rig.release(whiteX(1, 0), 645);
  EXPECT_EQ(listener.values, (std::vector<float>{36.0f, 38.0f, 48.0f, -1.0f}));
  EXPECT_EQ(view->getHeldKey(), -1);
}

TEST_F(KeyboardView, VelocityRisesFromTheTopOfTheKeyToItsBottom) {
  KeyboardNoteState state;
  addKeyboard(&state);
  const CCoord y[] = {600, 649, 624};
  const int expected[] = {27, 127, 75};
  for (int i = 0; i < 3; ++i) {
    rig.press(whiteX(0, 0), y[i]);
    EXPECT_EQ(state.noteOnVelocity.load(), expected[i]) << y[i];
    rig.release(whiteX(0, 0), y[i]);
    state.noteOnRequest.store(-1);
    state.noteOffRequest.store(-1);
  }
}

TEST_F(KeyboardView, TheRightButtonLatchesASilentNoteAndReleasesASoundingOne) {
  KeyboardNoteState state;
  addKeyboard(&state);
  rig.click(whiteX(0, 2), 640, kRButton);  // E 40
  EXPECT_EQ(state.noteOnRequest.load(), 40);
  consume(state);
  EXPECT_TRUE(state.heldNotes.testFlag(40)) << "still sounding after the release";
  rig.click(whiteX(0, 2), 640, kRButton);
  EXPECT_EQ(state.noteOffRequest.load(), 40);
  EXPECT_EQ(state.noteOnRequest.load(), -1);
}

TEST_F(KeyboardView, GlidingReleasesTheOldNoteBeforeStartingTheNewOne) {
  KeyboardNoteState state;
  offset = 48.0f;
  addKeyboard(&state);
  rig.press(whiteX(1, 0), 640);  // 60
  EXPECT_EQ(state.noteOnRequest.load(), 60);
  consume(state);
  rig.move(whiteX(1, 1), 640);  // 62 while 60 sounds
  EXPECT_EQ(state.noteOffRequest.load(), 60);
  EXPECT_EQ(state.noteOnRequest.load(), -1);
  rig.move(whiteX(1, 1) + 3, 640);  // the note-off is still pending: nothing is overwritten
  EXPECT_EQ(state.noteOffRequest.load(), 60);
  EXPECT_EQ(state.noteOnRequest.load(), -1);
  consume(state);
  rig.move(whiteX(1, 1) + 5, 640);
  EXPECT_EQ(state.noteOnRequest.load(), 62);
  rig.release(whiteX(1, 1) + 5, 640);
  EXPECT_EQ(state.noteOnRequest.load(), -1) << "the pending note-on is withdrawn";
  EXPECT_EQ(state.noteOffRequest.load(), 62);
}

TEST_F(KeyboardView, NoNoteOutsideTheMidiRangeIsPlayedOrDrawn) {
  KeyboardNoteState state;
  offset = 108.0f;  // the third octave would start at 132
  addKeyboard(&state);
  EXPECT_EQ(rig.press(whiteX(2, 0), 640), kMouseDownEventHandledButDontNeedMovedOrUpEvents);
  rig.release(whiteX(2, 0), 640);
  EXPECT_EQ(state.noteOnRequest.load(), -1);
  rig.press(whiteX(1, 4), 640);  // G 127
  EXPECT_EQ(state.noteOnRequest.load(), 127);
  rig.release(whiteX(1, 4), 640);
  rig.idle();
  EXPECT_TRUE(rig.regionIs(CRect(100 + 24 * 12, 635, 100 + 24 * 28, 649), kBlackCColor, 0)) << "129 and above";
  EXPECT_EQ(rig.frameShownIn(CRect(100 + 24 * 11, 635, 100 + 24 * 12, 649), *white.bitmap, 49), 0);
}

TEST_F(KeyboardView, TheNoteSinkHearsEveryPlayedNote) {
  struct Sink : HvKeyboardNoteSink {
    void playNote(int note, int velocity, bool rightButton) override {
      played.push_back(std::to_string(note) + "/" + std::to_string(velocity) + (rightButton ? " right" : ""));
    }
    std::vector<std::string> played;
  } sink;
  HvKeyboardView* view = addKeyboard(nullptr);
  view->setNoteSink(&sink);
  rig.click(whiteX(0, 0), 600);
  rig.click(whiteX(0, 1), 649, kRButton);
  EXPECT_EQ(sink.played, (std::vector<std::string>{"36/27", "38/127 right"}));
}

TEST_F(KeyboardView, OctaveButtonsStayInsideTheKeyRange) {
  testing_support::ScriptedInteraction boxes;
  HvKeyboardView* view = addKeyboard(nullptr);
  HvControl up(CRect(0, 0, 5, 5), nullptr, HvKeyboardView::kTagOctaveUp, rig.frame, nullptr);
  HvControl down(CRect(0, 0, 5, 5), nullptr, HvKeyboardView::kTagOctaveDown, rig.frame, nullptr);
  up.setValue(1.0f);
  down.setValue(1.0f);
  offset = 60.0f;
  view->valueChanged(&up);
  EXPECT_FLOAT_EQ(offset, 72.0f);
  view->valueChanged(&up);
  EXPECT_FLOAT_EQ(offset, 72.0f) << "4 x 12 + 72 + 12 = 132";
  offset = 24.0f;
  view->valueChanged(&down);
  EXPECT_FLOAT_EQ(offset, 12.0f);
  view->valueChanged(&down);
  EXPECT_FLOAT_EQ(offset, 12.0f) << "12 − 12 = 0 is not above 0";
  up.setValue(0.0f);
  view->valueChanged(&up);
  EXPECT_FLOAT_EQ(offset, 12.0f);
  EXPECT_TRUE(boxes.boxes.empty());
  HvControl other(CRect(0, 0, 5, 5), nullptr, 77, rig.frame, nullptr);
  other.setValue(1.0f);
  view->valueChanged(&other);
  ASSERT_EQ(boxes.boxes.size(), 1u);
  EXPECT_EQ(boxes.boxes[0].text, "unknown value in HvKeyboardView::valueChanged : val:");
}

TEST_F(KeyboardView, HeldNotesShowTheirStateAndLegatoFrames) {
  KeyboardNoteState state;
  BitmapHolder legatoKeys(view_test::numberedBitmap(24, 65, 3));
  auto* view = rig.add(new HvKeyboardView(100, 600, 200, 620, nullptr, 551, rig.frame));
  view->setKeyBitmaps(1, 4, legatoKeys.bitmap, legatoKeys.bitmap, legatoKeys.bitmap, black.bitmap, &state, true, 0,
                      0, 1, 1, 1, nullptr);
  view->setOctaveOffset(&offset);
  ASSERT_EQ(view->getViewSize().height(), 65);  // 195 / 1 / 3
  state.heldNotes.setFlag(36);
  state.heldNotes.setFlag(38);
  state.heldNotes.setFlag(49);  // C# of the second octave
  state.noteFrames[43] = 2;     // G
  rig.idle();
  auto whiteFrame = [&](int index) {
    return rig.frameShownIn(CRect(100 + 24 * index, 640, 124 + 24 * index, 665), *legatoKeys.bitmap, 65);
  };
  EXPECT_EQ(whiteFrame(0), 1) << "C held";
  EXPECT_EQ(whiteFrame(1), 2) << "D held next to a held key";
  EXPECT_EQ(whiteFrame(2), 0) << "E silent";
  EXPECT_EQ(whiteFrame(4), 2) << "G's frame offset";
  const CRect cSharp = view->blackKeyRect(0);
  EXPECT_EQ(rig.frameShownIn(CRect(100 + 168 + cSharp.left, 600, 100 + 168 + cSharp.right, 630), *black.bitmap, 30),
            1);

  view->idle(nullptr);
  EXPECT_FALSE(view->isDirty()) << "nothing changed since the drawing";
  state.heldNotes.setFlag(40);
  view->idle(nullptr);
  EXPECT_TRUE(view->isDirty());
  rig.idle();
  view->idle(nullptr);
  EXPECT_FALSE(view->isDirty());
  offset = 48.0f;
  view->idle(nullptr);
  EXPECT_TRUE(view->isDirty());
}

}  // namespace
