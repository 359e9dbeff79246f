// The settings page's input and output controls, the manual link, and the switch between the settings and synthesizer pages.

#include "editor/HvUniClientEditor.h"
#include "editor/WindowBuilder.h"
#include "editor/window/SectionControls.h"
#include "editor/window/WindowSectionBuilders.h"
#include "plugin/HvUniClient.h"
#include "widgets/controls/HvButton.h"
#include "widgets/controls/HvDisplay.h"
#include "widgets/controls/HvKnob.h"
#include "widgets/controls/HvLocalLink.h"
#include "widgets/controls/HvOptionMenu.h"

using namespace window_sections;

namespace {

constexpr int kSettingsPage = 3;
constexpr CColor kIndicatorText{73, 212, 0, 255};

/** A stepped knob of the settings page over `strip` (frames of 21 pixels) on the stored value of `tag`. */
HvKnob* placeSteppedKnob(WindowBuilder& b, const CRect& r, long tag, long strip, int frames, float initial) {
  auto* knob = new HvKnob(r.left, r.top, r.right, r.bottom, &b.editor(), tag, b.frame(), b.bitmap(strip), 21, frames,
                          1.0f);
  knob->setEqualBins(true);
  knob->bindValue(storedValueOf(b, tag), 1.0f, 0.0f);
  knob->setValue(initial);
  knob->setDefaultValue(0.5f);
  return b.place(knob, kSettingsPage, true);
}

}  // namespace

void buildSettingsInput(WindowBuilder& b) {
  b.place(stateButton(b, CRect(844, 207, 945, 228), 486, 1100, kToggleButton), kSettingsPage);
  placeSteppedKnob(b, CRect(843, 118, 887, 139), 487, 1097, 5, 0.5f);
}

void buildSettingsDisplays(WindowBuilder& b) {
  b.infoText(placedControl(b, 486), 490, "trigger source", kSettingsPage);
  b.infoText(placedControl(b, 487), 491, "midi input octave shift");
  auto* indicator = new HvDisplay(834, 96, 845, 107, &b.editor(), 492, b.frame(), nullptr, false);
  indicator->setFrameBitmap(b.bitmap(1096));
  HvBoundValue held;
  if (b.plugin() != nullptr) held.bind(&b.plugin()->noteInputIndicator);
  indicator->bindValue(held, 1.0f, 0.0f, true);
  indicator->setMouseEnabled(false);
  indicator->setFrames(2, 11);
  indicator->setTextFont(b.defaultFont(), 12, kIndicatorText);
  b.place(indicator, kSettingsPage);
}

void buildPageSwitchAndOutput(WindowBuilder& b) {
  HvButton* pages = b.place(stateButton(b, CRect(763, 231, 790, 256), 517, 1044, kToggleButton, 1), 0);
  placeHiddenPageMenu(b, CRect(882, 298, 922, 318), 518, 2);
  b.infoText(pages, 520, "switch between settings and synth");
  placeSteppedKnob(b, CRect(901, 118, 945, 139), 2, 1097, 5, 0.499998f);
  placeSteppedKnob(b, CRect(901, 148, 945, 169), 3, 1119, 25, 0.5f);
  // The manual's folder under the install path; it opens on a release inside.
  auto* manual = new HvLocalLink(862, 69, 926, 84, &b.editor(), 521, b.frame(), nullptr, true);
  manual->setBackground(b.bitmap(1090));
  manual->setAltBitmap(b.bitmap(1090), false);
  manual->setBackColor(CColor{0, 0, 0, 255});
  b.place(manual, kSettingsPage);
}
