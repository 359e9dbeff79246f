// The top bar's about buttons and preset arrows, the MIDI-learn context menu, the synthesizer switch, the activity lamp and four info displays of controls made elsewhere.

#include "editor/HvUniClientEditor.h"
#include "editor/WindowBuilder.h"
#include "editor/window/SectionControls.h"
#include "editor/window/WindowSectionBuilders.h"
#include "plugin/HvUniClient.h"
#include "widgets/controls/HvButton.h"
#include "widgets/controls/HvDisplay.h"
#include "widgets/controls/HvOptionMenu.h"

using namespace window_sections;

namespace {

constexpr CColor kLampText{73, 212, 0, 255};

/** The MIDI-learn menu opens as it is: nothing to prepare. */
bool openMidiLearnMenu(HvOptionMenu*, void*) { return true; }

void placeMidiLearnMenu(WindowBuilder& b) {
  auto* menu = new HvOptionMenu(CRect(241, 38, 296, 49), &b.editor(), 563, b.frame(), nullptr, HvMenuStyle::kNoFace);
  menu->setBackground(b.bitmap(1028));
  menu->setColors(CColor{54, 54, 57, 255}, CColor{54, 54, 57, 255}, CColor{0, 0, 0, 255}, CColor{0, 0, 0, 255},
                  CColor{255, 255, 0, 255}, CColor{0, 0, 0, 255});
  setWindowMenuLook(b, menu);
  menu->addEntry("Midi Learn", 0, false);
  menu->addEntry("Clear", 1, false);
  menu->setValue(0.0f);
  menu->setBeforeOpenCallback(&openMidiLearnMenu, &b.editor());
  b.controls().midiLearnMenu = b.place(menu, 0);
}

}  // namespace

void buildLampAndAbout(WindowBuilder& b) {
  auto* lamp = new HvDisplay(949, 96, 960, 107, &b.editor(), 546, b.frame(), nullptr, false);
  lamp->setFrameBitmap(b.bitmap(1096));
  lamp->setFrames(2, 11);
  HvBoundValue activity;
  if (b.plugin() != nullptr) activity.bind(&b.plugin()->activityValue);
  lamp->bindValue(activity, 1.0f, 0.0f, false);
  lamp->setTextFont(b.defaultFont(), 12, kLampText);
  b.place(lamp, 3);
  b.place(boundButton(b, CRect(829, 16, 952, 43), 547, 1001, kPushButton, HvBoundValue()), 0);
}

void buildTopBarInfo(WindowBuilder& b) {
  b.infoText(placedControl(b, 2), 552, "midi output octave shift");
  HvDisplay* transpose =
      b.infoValue(placedControl(b, 3), 553, derivedValueOf(b, 3), "midi output transpose  ", " semitones");
  transpose->setMouseEnabled(false);
  b.infoText(placedControl(b, 463), 554, "roll sequencer");
}

void buildTopBarRest(WindowBuilder& b) {
  struct Arrow {
    long tag;
    CRect rect;
    long bitmap;
    int group;
  };
  for (const Arrow& a : {Arrow{557, CRect(286, 19, 318, 41), 1123, 0}, Arrow{558, CRect(499, 19, 531, 41), 1122, 0},
                         Arrow{559, CRect(841, 63, 852, 74), 1115, 2}, Arrow{560, CRect(934, 63, 945, 74), 1116, 2}}) {
    b.controls().setStepperButton(a.tag, b.place(stateButton(b, a.rect, a.tag, a.bitmap, kPushButton), a.group));
  }
  // The hidden switch's text: it never shows.
  b.infoText(placedControl(b, 513), 561, "synthesizer on/off");
  b.infoText(placedControl(b, 547), 562, "open about screen");
  placeMidiLearnMenu(b);
  HvButton* about = b.place(boundButton(b, CRect(50, 19, 186, 40), 565, 1031, kPushButton, HvBoundValue()), 0);
  b.infoText(placedControl(b, 558), 566, "next preset");
  b.infoText(placedControl(b, 557), 567, "previous preset");
  b.infoText(placedControl(b, 560), 568, "next preset");
  b.infoText(placedControl(b, 559), 569, "previous preset");
  b.infoText(about, 570, "open aboutscreen");
  HvButton* synth = stateButton(b, CRect(964, 56, 987, 79), 571, 1102, kToggleButton, 1);
  synth->setStateCount(2);
  b.place(synth, 2);
}
