// Step 6 of the model build: the MIDI output, global-setting, synthesizer,
// delay and settings records, the list of global settings, the voices' start
// contents, the second preset category, then the first modulation track.
// The records are stored, not dispatched: the first rate and tempo set-up
// applies them.

#include <initializer_list>

#include "plugin/HvUniClient.h"

namespace {

// The delay's normalised start values (the default preset replaces them).
constexpr float kDelayLeft = 0.4398f;
constexpr float kDelayRight = 0.5298f;
constexpr float kDelayFeedback = 0.433f;
constexpr float kDelayMix = 0.3488f;
// The delay's scales, as its two cases apply them.
constexpr float kFeedbackScale = 0.8999999761581421f;
constexpr float kMixScale = 0.5f;

// The modulation targets' start choices (controller numbers over 130 entries).
constexpr float kTargetStarts[8] = {0.0f, 0.0001208f, 0.007643061f, 0.0002416f, 0.000302f, 0.0003624f, 0.0004228f, 0.0f};

}  // namespace

void HvUniClient::initSynthModel() {
  const auto switches = [this](std::initializer_list<int> indices) {
    for (int index : indices) markSwitch(index);
  };

  // MIDI output: one octave down as the knob's middle reads, no transposition.
  initRecord(2, 0.499998f, -12.0001f);
  initRecord(3, 0.5f, 0.0f);
  initRecord(373, 0.5f, 1.0f);  // "audriver"
  switches({374, 375});         // load and save the controller map

  // The two global-setting mirrors, in the order the settings walk them.
  addToSettingList(379, 1);  // "LOCK_ASSIGN": "CC Map Recall isolate"
  markSwitch(379);
  addToSettingList(378, 0);  // "Ignore": "ignorePrgChange"
  markSwitch(378);
  initKeptInRegistry(378, 1.0f);

  // The synthesizer. The engine reads most of these records' normalised
  // values itself; pan and wave keep a scaled value, which starts equal to
  // the normalised one, and a decay of 1 keeps its integer.
  using Start = SynthStartValues;
  initRecord(25, Start::kCutoff, 0.0f);
  initRecord(28, 0.0f, 0.0f);
  initRecord(29, Start::kFilterDecay, 0.0f);
  initRecord(30, 0.0f, 0.0f);
  initRecord(31, 0.0f, 0.0f);
  initRecord(27, Start::kPeak, 0.0f);
  initRecord(26, Start::kResonance, 0.0f);
  initRecord(17, Start::kLevel, 0.0f);
  initRecord(21, 0.0f, 0.0f);
  initRecord(22, Start::kAmpDecay, 0.0f);
  record(22).storeDerived(0.0f, 1);
  initRecord(23, Start::kAmpSustain, 0.0f);
  initRecord(24, 0.0f, 0.0f);
  initRecord(19, Start::kWave, Start::kWave);
  initRecord(20, Start::kDetune, 0.0f);
  if (synthVoices != nullptr) setVoiceStartValues(*synthVoices);
  initRecord(18, Start::kPan, Start::kPan);

  // The delay; feedback and mix start with their scaled values.
  initRecord(32, kDelayLeft, 0.0f);
  initRecord(33, kDelayRight, 0.0f);
  initRecord(34, kDelayFeedback, kDelayFeedback * kFeedbackScale);
  initRecord(35, kDelayMix, kDelayMix * kMixScale);

  switches({547, 560, 559});  // the about screen and the two settings buttons

  presetCategories.push_back(synthPresetsCategory());

  switches({563, 565});  // MIDI learn and the second about button
  markSwitch(571);
  initKeptInRegistry(571, 1.0f);  // "SynthSwitch": on when absent
  initRecord(572, 0.22f, 0.0f);   // the lanes' random range, applied at the first set-up
  initRecord(575, 0.68f, 0.0f);
  markSwitch(585);
  addToResetList(585, 0.0f);  // a global preset starts on the split keyboard
  initRecord(581, 1.0f / 13.0f, 0.0f);  // the MIDI-file length: 2 bars once applied

  // The modulation master switch, the track selector, targets and page buttons.
  markSwitch(37);
  initKeptInRegistry(37, 1.0f);  // "All_Mods_Off": modulation on when absent
  for (int track = 0; track < 8; ++track) initRecord(48 + track, kTargetStarts[track], 0.0f);
  for (int index = 56; index <= 71; ++index) markSwitch(index);

  // The first modulation track: a global preset switches it on first.
  addToResetList(38, 1.0f);
}
