// The root key, the scale menu, the note-name and pitch-lock rows, the pitch lane and its switches.

#include <array>

#include "editor/WindowBuilder.h"
#include "editor/window/MenuLooks.h"
#include "editor/window/PitchLevelHeights.h"
#include "editor/window/SectionControls.h"
#include "editor/window/WindowSectionBuilders.h"
#include "widgets/controls/HvDisplay.h"
#include "widgets/controls/HvOptionMenu.h"
#include "widgets/views/HvBtnLineView.h"

using namespace window_sections;

namespace {

constexpr std::array<const char*, 34> kScaleNames{
    "Chromatic ",       "Major",           "Dorian",          "Phrygian",         "Lydian",
    "Mixolydian",       "Aeolian",         "Locrian",         "General Bebop",    "Harmonic Minor",
    "Melodic Minor",    "Major Pentatonic", "Minor Pentatonic", "Augmented",       "Blues",
    "Diminished",       "JazzMinor",       "Whole Tone",      "Bebop ",           "Minor Bebop ",
    "Arabian ",         "Balinese ",       "Enigmatic ",      "Gypsy ",           "Hindu ",
    "Hngarian Minor ",  "Hungarian Major ", "Japanese ",       "Jewish ",          "Neapolitan Major",
    "Neapolitan Minor", "Oriental ",       "Persian ",        "Spanish 8 tone"};

constexpr CColor kMenuBlack{0, 0, 0, 255};
constexpr CColor kMenuOutline{128, 128, 128, 255};

constexpr LaneColours kPitchColours{{0, 51, 50, 255}, {127, 127, 127, 255}, {0, 0, 255, 255}, {0, 255, 0, 255},
                                    {64, 127, 86, 255}};
constexpr LaneColours kNoteNameColours{{0, 51, 50, 255}, {127, 127, 127, 255}, {0, 0, 255, 255}, {0, 255, 0, 255},
                                       {0, 0, 0, 255}};

HvOptionMenu* scaleMenu(WindowBuilder& b) {
  auto* menu = new HvOptionMenu(CRect(68, 100, 144, 112), &b.editor(), 1, b.frame(), nullptr, HvMenuStyle::kShowCurrent);
  for (const char* name : kScaleNames) menu->addEntry(name);
  menu->setColors(kMenuListGrey, kMenuListGrey, kMenuBlack, kMenuBlack, kMenuOutline, kMenuBlack);
  menu->setPopupOffset(66, 0);
  setPopupLook(b, *menu);
  menu->setFaceFont(b.pictureFont(0));
  menu->setValue(0.794388f);
  menu->setBoundValue(derivedValueOf(b, 1));
  return menu;
}

}  // namespace

void buildPitchLaneHead(WindowBuilder& b) {
  HvUniClient& plugin = *b.plugin();
  HvKnob* rootKey = b.place(boundKnob(b, CRect(26, 65, 45, 140), 0, 1063, 75, 49, 0.5f, 0.5f, 0.5f), 0, true);
  rootKey->setEqualBins(true);

  HvTableView* noteNames = laneView(b, CRect(172, 124, 748, 135), 382, &plugin.trackAndDisplayLanes.pitchDisplayLane,
                                    1087, 12, kNoteNameColours);
  b.place(noteNames, 0);

  HvOptionMenu* scale = b.place(scaleMenu(b), 0, true);
  b.attachInfo(scale, b.infoText(nullptr, 384, "scale selector"), true);
  b.controls().setStepperMenu(1, scale);
  HvButton* previous = b.place(stateButton(b, CRect(56, 100, 67, 111), 385, 1115, kPushButton), 0);
  HvButton* next = b.place(stateButton(b, CRect(140, 100, 151, 111), 386, 1116, kPushButton), 0);
  b.controls().setStepperButton(385, previous);
  b.controls().setStepperButton(386, next);

  b.place(stateButton(b, CRect(844, 148, 888, 169), 387, 1089, kToggleButton), 3, true);

  auto* lockRow = new HvBtnLineView(CRect(172, 135, 748, 144), &b.editor(), 388, b.frame());
  lockRow->setLine(&plugin.sequencerLanes.pitchLockLane, b.bitmap(1040), nullptr);
  b.place(lockRow, 0, true);
  b.controls().setLaneView(388, lockRow);
}

void buildPitchLaneBody(WindowBuilder& b) {
  HvUniClient& plugin = *b.plugin();
  b.place(stateButton(b, CRect(62, 119, 106, 140), 396, 1098, kToggleButton, 1), 0);
  HvTableView* pitchLane = laneView(b, CRect(172, 59, 748, 124), 397, &plugin.sequencerLanes.pitchLane, 1060, 25, kPitchColours);
  pitchLane->setLevelHeights(&pitchLevelHeights());
  b.place(pitchLane, 0, true);
  b.controls().setLaneView(397, pitchLane);
}

void buildPitchLaneInfo(WindowBuilder& b) {
  b.infoText(placedControl(b, 396), 405, "recording mode");
  b.infoText(placedControl(b, 0), 406, "rootkey selector");
  b.attachInfo(placedControl(b, 397), b.infoText(nullptr, 407, "pitch sequencer"), true);
  b.attachInfo(placedControl(b, 388), b.infoText(nullptr, 408, "pitch lock sequencer"), true);
}
