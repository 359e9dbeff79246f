// The key overlay of keyboard mode 0, the MIDI input's key-sync menu with its arrows, and the octave indicator.

#include <array>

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

constexpr std::array<const char*, 6> kKeySyncs{"OFF", "1 / 16", "1 / 8", "1 / 4", "1 / 2", "1 / 1"};

}  // namespace

void buildKeyOverlay(WindowBuilder& b) { placeKeyOverlay(b, 489, 1021, 0, 10); }

void buildKeySync(WindowBuilder& b) {
  HvOptionMenu* menu = stripMenu(b, CRect(5, 644, 49, 665), 493, 1093, 21, CColor{0, 0, 0, 255},
                                 CColor{127, 150, 152, 255}, CPoint(42, -42), kKeySyncs);
  b.place(menu, 0);
  b.controls().setStepperMenu(493, menu);
  b.infoText(menu, 494, "Midi Input Keysync");
  b.controls().setStepperButton(495, b.place(stateButton(b, CRect(1, 649, 12, 660), 495, 1115, kPushButton), 0));
  b.controls().setStepperButton(496, b.place(stateButton(b, CRect(37, 649, 48, 660), 496, 1116, kPushButton), 0));

  auto* octave = new HvDisplay(34, 683, 55, 690, &b.editor(), 497, b.frame(), nullptr, false);
  octave->setFrameBitmap(b.bitmap(1118));
  HvBoundValue label;
  if (b.plugin() != nullptr) label.bind(&b.plugin()->keyboardSettings.octaveLabel);
  octave->bindValue(label, 1.0f, 0.0f, true);
  octave->setMouseEnabled(false);
  octave->setFrames(11, 7);
  octave->setTextFont(b.defaultFont(), 12, CColor{73, 212, 0, 255});
  b.place(octave, 0);
}
