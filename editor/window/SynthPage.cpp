// The synthesizer and delay page: the nineteen knobs of host parameters 17 to 35 with their value texts, and the hidden synthesizer switch.

#include <array>

#include "editor/HvUniClientEditor.h"
#include "editor/ValueTexts.h"
#include "editor/WindowBuilder.h"
#include "editor/window/SectionControls.h"
#include "editor/window/WindowSectionBuilders.h"
#include "widgets/controls/HvButton.h"
#include "widgets/controls/HvDisplay.h"
#include "widgets/controls/HvKnob.h"

using namespace window_sections;

namespace {

constexpr int kSynthPage = 2;
constexpr long kKnobStrip = 1103;

/** What a knob's value text shows. */
enum class Shown { parameter, derived, leftDelay, rightDelay };

struct SynthKnob {
  long tag;
  long left;
  long top;
  float defaultValue;
  float initialValue;
  long infoTag;
  const char* label;
  Shown shown;
  HvValueToText convert;  ///< null: the number with `unit`
  const char* unit;
};

// In construction order: the synthesizer's knobs, then (after their value
// texts) the delay's.
constexpr std::array<SynthKnob, 15> kSynthKnobs{{
    {21, 806, 139, 0.0f, 0.0f, 471, "Synth Attack  ", Shown::parameter, &percentValueToText, nullptr},
    {23, 897, 139, 1.0f, 0.3299f, 473, "Synth Sustain  ", Shown::parameter, &percentValueToText, nullptr},
    {24, 942, 139, 0.0f, 0.0f, 474, "Synth Release  ", Shown::parameter, &percentValueToText, nullptr},
    {22, 852, 139, 0.0f, 1.0f, 472, "Synth Decay  ", Shown::parameter, &percentValueToText, nullptr},
    {25, 806, 201, 0.0f, 0.5499f, 468, "Filter Cutoff  ", Shown::parameter, &percentValueToText, nullptr},
    {26, 852, 201, 0.0f, 0.5898f, 469, "Synth Resonance  ", Shown::parameter, &percentValueToText, nullptr},
    {27, 897, 201, 0.0f, 0.6599f, 480, "Filter Peak  ", Shown::parameter, &percentValueToText, nullptr},
    {28, 806, 249, 0.0f, 0.0f, 476, "Filter Attack  ", Shown::parameter, &percentValueToText, nullptr},
    {29, 852, 249, 0.0f, 0.9799f, 477, "Filter Decay  ", Shown::parameter, &percentValueToText, nullptr},
    {17, 806, 90, 0.5f, 0.5299f, 467, "Synth Level  ", Shown::parameter, &percentValueToText, nullptr},
    {19, 897, 90, 0.0f, 0.89f, 475, "Synth Wave  ", Shown::derived, &percentValueToText, nullptr},
    {18, 852, 90, 0.5f, 0.4879f, 470, "Synth Pan  ", Shown::derived, &panValueToText, nullptr},
    {20, 942, 90, 0.0f, 0.4698f, 481, "Synth Detune  ", Shown::parameter, &percentValueToText, nullptr},
    {30, 897, 249, 1.0f, 0.0f, 478, "Filter Sustain  ", Shown::parameter, &percentValueToText, nullptr},
    {31, 942, 249, 0.0f, 0.0f, 479, "Filter Release  ", Shown::parameter, &percentValueToText, nullptr},
}};

constexpr std::array<SynthKnob, 4> kDelayKnobs{{
    {32, 806, 311, 0.0f, 0.4398f, 482, "Delay Left  ", Shown::leftDelay, nullptr, "   /16 notes"},
    {33, 852, 311, 0.0f, 0.5298f, 483, "Delay Right  ", Shown::rightDelay, nullptr, "  /16 notes"},
    {34, 897, 311, 0.0f, 0.433f, 484, "Delay Feedback  ", Shown::derived, &percentValueToText, nullptr},
    {35, 942, 311, 0.0f, 0.3488f, 485, "Delay MIX  ", Shown::derived, &percentValueToText, nullptr},
}};

HvKnob* placeKnob(WindowBuilder& b, const SynthKnob& k) {
  auto* knob = new HvKnob(k.left, k.top, k.left + 41, k.top + 41, &b.editor(), k.tag, b.frame(), b.bitmap(kKnobStrip),
                          41, 127, 1.0f);
  knob->bindValue(storedValueOf(b, k.tag), 1.0f, 0.0f);
  knob->setValue(k.initialValue);
  knob->setDefaultValue(k.defaultValue);
  return b.place(knob, kSynthPage, true);
}

void makeValueText(WindowBuilder& b, HvKnob* knob, const SynthKnob& k) {
  HvBoundValue shown;
  switch (k.shown) {
    case Shown::parameter: shown = storedValueOf(b, k.tag); break;
    case Shown::derived: shown = derivedValueOf(b, k.tag); break;
    case Shown::leftDelay: shown.bind(b.editor().delaySixteenths(0)); break;
    case Shown::rightDelay: shown.bind(b.editor().delaySixteenths(1)); break;
  }
  HvDisplay* display = b.infoValue(nullptr, k.infoTag, shown, k.label, k.unit, k.convert);
  if (k.convert != nullptr) display->setNearestFrame(true);
  b.attachInfo(knob, display);
}

/** Knobs and their value texts: all knobs first, then the texts in tag order. */
template <std::size_t N>
void buildKnobs(WindowBuilder& b, const std::array<SynthKnob, N>& knobs) {
  std::array<HvKnob*, N> made{};
  for (std::size_t i = 0; i < N; ++i) made[i] = placeKnob(b, knobs[i]);
  for (long tag = 467; tag <= 485; ++tag) {
    for (std::size_t i = 0; i < N; ++i) {
      if (knobs[i].infoTag == tag) makeValueText(b, made[i], knobs[i]);
    }
  }
}

}  // namespace

void buildSynthKnobs(WindowBuilder& b) {
  buildKnobs(b, kSynthKnobs);
  buildKnobs(b, kDelayKnobs);
}

void buildSynthSwitch(WindowBuilder& b) {
  // The switch the plug-in keeps the synthesizer's state in; the user's is 571.
  HvButton* hidden = stateButton(b, CRect(964, 56, 987, 79), 513, 1102, kToggleButton, 1);
  hidden->setStateCount(2);
  b.frame()->addView(hidden);
  hidden->setVisible(false);
}
