// The on-screen keyboard with its mouse area, the recording switch, the key overlay of keyboard mode 1, the keyboard-mode switches, and the MIDI file's length knob and drag-out button.

#include "editor/HvUniClientEditor.h"
#include "editor/WindowBuilder.h"
#include "editor/window/SectionControls.h"
#include "editor/window/WindowSectionBuilders.h"
#include "plugin/HvUniClient.h"
#include "widgets/controls/HvButton.h"
#include "widgets/controls/HvDisplay.h"
#include "widgets/controls/HvKnob.h"
#include "widgets/controls/HvMouseArea.h"
#include "widgets/views/HvKeyboardView.h"
#include "widgets/views/HvPolyObjectView.h"

using namespace window_sections;

namespace {

constexpr CRect kKeyStrip(55, 628, 753, 646);
constexpr long kDragOutTag = 1000002;

// The note of the keyboard's leftmost key; the view has no octave buttons to change it.
float gFirstKey = 36.0f;

}  // namespace

void buildKeyboard(WindowBuilder& b) {
  auto* area = new HvMouseArea(728, 646, 752, 695, &b.editor(), 548, b.frame());
  area->setClampPosition(true);
  b.controls().keyboardArea = b.place(area, 0);
  HvDisplay* keysInfo = b.infoText(nullptr, 549, "fully assigned keyboard");
  b.infoText(area, 550, "fully assigned keyboard");
  auto* keys = new HvKeyboardView(55, 646, 727, 695, &b.editor(), 551, b.frame());
  keys->setKeyBitmaps(1, 4, b.bitmap(1018), b.bitmap(1014), b.bitmap(1014), b.bitmap(1015), nullptr, false, 0, 0, 1, 1,
                      1, nullptr);
  keys->setOctaveOffset(&gFirstKey);
  keys->setListenerMode(true);
  // No note record: the keys show nothing of the engine, the overlays do.
  keys->setFrozen(true);
  b.place(keys, 0);
  b.attachInfo(keys, keysInfo);
}

void buildRecording(WindowBuilder& b) {
  HvButton* recording = b.place(stateButton(b, CRect(106, 122, 149, 137), 555, 1109, kToggleButton), 0, true);
  b.infoText(recording, 556, "activate recording");
}

void buildMidiFileAndKeyboardMode(WindowBuilder& b) {
  placeKeyOverlay(b, 577, 1107, 1, 11)->setEditable(false);
  HvButton* mode = stateButton(b, kKeyStrip, 578, 1106, kToggleButton);
  mode->setStateCount(2);
  b.frame()->addView(mode);
  mode->setVisible(false);

  HvButton* dragOut = b.place(boundButton(b, CRect(7, 304, 51, 331), kDragOutTag, 1113, kPushButton, HvBoundValue()), 0);
  auto* length = new HvKnob(14, 333, 45, 346, &b.editor(), 581, b.frame(), b.bitmap(1112), 13, 14, 1.0f);
  length->bindValue(storedValueOf(b, 581), 1.0f, 0.0f);
  length->setValue(0.076923f);
  length->setDefaultValue(0.5f);
  b.place(length, 0);
  b.infoText(dragOut, 582, "drag midi file from here");
  HvBoundValue bars;
  if (b.plugin() != nullptr) bars.bind(&b.plugin()->keyboardSettings.midiFileBarsShown);
  b.infoValue(length, 583, bars, nullptr, "    bars midi file length");
  b.infoText(mode, 584, "change keyboard mode here");

  HvButton* modeSwitch = stateButton(b, kKeyStrip, 585, 1106, kToggleButton);
  modeSwitch->setStateCount(2);
  b.place(modeSwitch, 0, true);
}
