// The transport block: the internal-modulation switches and the switch of
// all modulations, swing, play, the performance actions with their knobs,
// the trigger mode, the step resolution with its arrows, manual step and mute.

#include <array>

#include "editor/ValueTexts.h"
#include "editor/WindowBuilder.h"
#include "editor/window/CommandButtons.h"
#include "editor/window/MenuLooks.h"
#include "editor/window/SectionControls.h"
#include "editor/window/WindowSectionBuilders.h"
#include "widgets/controls/HvDisplay.h"
#include "widgets/controls/HvOptionMenu.h"

using namespace window_sections;

namespace {

constexpr int kSettingsPage = 3;
constexpr int kFirstTrackPage = 20;

constexpr std::array<const char*, 10> kResolutions{"1 / 1",  "1 / 2",  "1 / 2 T", "1 / 4",    "1 / 4 T",
                                                   "1 / 8 ", "1 / 8 T", "1 / 16", "1 / 16 T", "1 / 32"};

constexpr CommandButton kRetrigger{13, {834, 482, 885, 529}, 1008, true, 320, "retrigger action"};
constexpr CommandButton kSlowdown{11, {904, 431, 955, 478}, 1009, true, 322, "slowdown action"};
constexpr CommandButton kLooper{9, {834, 431, 885, 478}, 1004, true, 324, "looper action"};
constexpr CommandButton kHalfSpeed{14, {904, 482, 955, 529}, 1003, true, 326, "half speed action"};
constexpr CommandButton kManualStep{15, {834, 533, 885, 580}, 1005, true, 334, "manual Step action", kToggleButton};
constexpr CommandButton kMute{16, {904, 533, 955, 580}, 1006, true, 340, "mute action"};
constexpr CommandButton kAllModulations{37, {27, 569, 46, 588}, 1117, true, 318, "all modulations off", kToggleButton};
constexpr CommandButton kPlay{319, {834, 592, 955, 631}, 1007, true, 327, "play button", kToggleButton};

void placeAction(WindowBuilder& b, const CommandButton& c) { b.infoText(placeCommandButton(b, c), c.infoTag, c.info); }

/** A knob of an action: it shows the plug-in's value from the start; its default is 0. */
HvKnob* actionKnob(WindowBuilder& b, const CRect& r, long tag) {
  auto* knob = new HvKnob(r.left, r.top, r.right, r.bottom, &b.editor(), tag, b.frame(), b.bitmap(1011), 37, 127, 1.0f);
  knob->bindValue(storedValueOf(b, tag), 1.0f, 0.0f);
  knob->setDefaultValue(0.0f);
  return b.place(knob, 0, true);
}

HvOptionMenu* resolutionMenu(WindowBuilder& b) {
  auto* menu = new HvOptionMenu(CRect(844, 297, 888, 318), &b.editor(), 330, b.frame(), nullptr,
                                HvMenuStyle::kShowCurrent);
  for (const char* entry : kResolutions) menu->addEntry(entry);
  menu->setEntryBitmap(b.bitmap(1094), 21);
  menu->setColors(CColor{0, 0, 0, 255}, CColor{54, 54, 57, 255}, CColor{0, 0, 0, 255}, CColor{0, 0, 0, 255},
                  CColor{127, 150, 152, 255}, CColor{0, 0, 0, 255});
  menu->setBoundValue(derivedValueOf(b, 330));
  menu->setPopupOffset(0, 20);
  setPopupLook(b, *menu);
  menu->setFaceFont(b.pictureFont(0));
  menu->setValue(7.0f);
  return menu;
}

}  // namespace

void buildTransport(WindowBuilder& b) {
  if (b.plugin() == nullptr) return;
  for (int k = 0; k < 8; ++k) {
    HvButton* internal = b.place(stateButton(b, CRect(135, 562, 150, 577), 302 + k, 1041, kToggleButton),
                                 kFirstTrackPage + k);
    b.infoText(internal, 310 + k, "internal modulation On/Off");
  }
  placeAction(b, kAllModulations);

  HvKnob* swing = boundKnob(b, CRect(844, 327, 945, 348), 4, 1091, 21, 79, 1.0f, 0.0f, 0.0f);
  swing->setHorizontal(true);
  b.place(swing, kSettingsPage, true);
  HvDisplay* swingText = b.infoValue(swing, 329, derivedValueOf(b, 4), "swing amount  ", nullptr, &percentValueToText);
  swingText->setNumberFormat(3, 2);

  placeAction(b, kPlay);
  placeAction(b, kRetrigger);
  placeAction(b, kSlowdown);
  HvKnob* rate = actionKnob(b, CRect(957, 431, 994, 468), 12);
  b.infoValue(rate, 321, derivedValueOf(b, 12), "Slowdown Rate  ", nullptr, &percentValueToText)
      ->setNumberFormat(3, 2);
  placeAction(b, kLooper);
  HvKnob* length = actionKnob(b, CRect(795, 431, 832, 468), 10);
  length->setEqualBins(true);
  b.infoValue(length, 323, derivedValueOf(b, 10), "looper  ", "  Steps")->setNumberFormat(3, 0);

  HvButton* trigger = stateButton(b, CRect(844, 237, 945, 258), 325, 1099, kToggleButton);
  trigger->setStateCount(3);
  b.infoText(b.place(trigger, kSettingsPage), 328, "trigger mode");
  placeAction(b, kHalfSpeed);

  HvOptionMenu* resolution = b.place(resolutionMenu(b), kSettingsPage, true);
  b.infoText(resolution, 331, "sequencer speed / resolution of one step");
  b.controls().setStepperMenu(330, resolution);
  b.controls().setStepperButton(332, b.place(stateButton(b, CRect(840, 302, 851, 313), 332, 1115, kPushButton),
                                             kSettingsPage));
  b.controls().setStepperButton(333, b.place(stateButton(b, CRect(876, 302, 887, 313), 333, 1116, kPushButton),
                                             kSettingsPage));
  placeAction(b, kManualStep);
}

void buildMuteAction(WindowBuilder& b) {
  if (b.plugin() == nullptr) return;
  placeAction(b, kMute);
}
