// The follow-ups of the settings page: trigger source, input octave, key
// sync, recording, keyboard mode, the on-screen keyboard, the random range
// and the MIDI file's length. The key maps' state belongs to the control
// tick: these cases only store the settings the maps read and ask the next
// tick to recompute them.

#include <array>

#include "plugin/HvUniClient.h"
#include "plugin/values/ParameterMath.h"

namespace {

constexpr auto kRelaxed = std::memory_order_relaxed;
constexpr float kNoKey = -1.0f;

/** Grid points per quarter note of each key-sync choice (OFF is told apart by its choice). */
constexpr std::array<float, 6> kKeySyncGrid{1.0f, 4.0f, 2.0f, 1.0f, 0.5f, 0.25f};
/** The MIDI file's lengths in bars. */
constexpr std::array<float, 14> kMidiFileBars{1, 2, 3, 4, 5, 6, 7, 8, 12, 16, 24, 32, 48, 64};

/** The key the fully assigned keyboard's top key stands for while held. */
constexpr float kTopKey = 84.0f;

}  // namespace

void KeyRoles::assign(float k) {
  key.store(k, kRelaxed);
  transposition.store(k >= 60.0f ? k - 60.0f : kNoKey, kRelaxed);
  const float f = k >= 52.0f ? k - 52.0f : k;
  functionKey.store(f < 8.0f ? f : kNoKey, kRelaxed);
  const float p = k >= 36.0f ? k - 36.0f : k;
  patternKey.store(p < 16.0f ? p : kNoKey, kRelaxed);
  differences[0].store(k - 60.0f, kRelaxed);
  differences[1].store(k - 52.0f, kRelaxed);
  differences[2].store(k - 36.0f, kRelaxed);
}

void HvUniClient::settingsCase(int index, float value) {
  KeySettings& keys = sequencer.keys.settings;
  TranspositionRouting& routing = derivedValues.routing;
  switch (index) {
    case 486:  // trigger source
      updateKeyboardTriggers();
      break;
    case 487: {  // input octave shift: 12n − 24 semitones
      const float shift = 12.0f * record(487).derivedValue() - 24.0f;
      record(487).storeDerived(shift, truncToInt(shift));
      keys.inputOctave.store(shift, kRelaxed);
      const float octave = (shift + 24.0f) * 0.0833333358f;
      keyboardSettings.octaveValues[0].store(shift + 24.0f, kRelaxed);
      keyboardSettings.octaveValues[1].store(octave, kRelaxed);
      keyboardSettings.octaveValues[2].store(octave + 1.0f, kRelaxed);
      keyboardSettings.octaveValues[3].store(octave + 3.0f, kRelaxed);
      updateOctaveLabel();
      break;
    }
    case 493: {  // key sync
      const int choice = clampIndex(record(493).derivedValue() + 1e-7f, static_cast<int>(kKeySyncGrid.size()));
      keys.keySyncGrid.store(kKeySyncGrid[static_cast<size_t>(choice)], kRelaxed);
      keys.keySyncOn.store(choice > 0 ? 1.0f : 0.0f, kRelaxed);
      break;
    }
    case 548:  // the fully assigned keyboard's top key: its area's x
      keyboardAreaValues.values[MouseAreaValues::kX] = value;
      updateKeyRoles();
      break;
    case 551:  // the on-screen keyboard's key, −1 when released
      updateKeyRoles();
      break;
    case 555:  // recording closes both trigger gates
      routing.recording.store(record(555).derivedValue(), kRelaxed);
      updateKeyboardTriggers();
      break;
    case 572:
    case 575:  // random range
      runGlobalLaneCommands();
      (index == 572 ? system.randomLow : system.randomHigh).store(value, std::memory_order_relaxed);
      return;
    case 578:  // keyboard mode
      switchPage(index, value);
      routing.keyboardMode.store(record(578).derivedValue(), kRelaxed);
      updateOctaveLabel();
      break;
    case 581: {  // MIDI file length
      const float bars = kMidiFileBars[static_cast<size_t>(clampIndex(record(581).derivedValue(), 14))];
      keyboardSettings.midiFileBarsShown.store(bars, kRelaxed);
      keyboardSettings.midiFileBars.store(bars, kRelaxed);
      return;
    }
    default:
      return;
  }
  // The key maps follow at the next control tick.
  sequencer.requestRecompute();
}

void HvUniClient::updateKeyboardTriggers() {
  // Both maps' trigger gates are (1 − recording) × trigger switch; the
  // control tick forms them from the switch and the recording setting.
  sequencer.keys.settings.triggerSource.store(record(486).derivedValue(), kRelaxed);
}

void HvUniClient::updateOctaveLabel() {
  // The split keyboard's transposition keys start one octave above the
  // index, the fully assigned keyboard's three.
  const size_t entry = derivedValues.routing.keyboardMode.load(kRelaxed) > 0.0f ? 3 : 2;
  keyboardSettings.octaveLabel.store(keyboardSettings.octaveValues[entry].load(kRelaxed), kRelaxed);
}

void HvUniClient::updateKeyRoles() {
  const bool topKeyHeld = keyboardAreaValues.values[MouseAreaValues::kLeftButton] > 0.0f;
  const float key = topKeyHeld ? kTopKey : record(551).normalisedValue();
  keyboardSettings.splitRoles.assign(key);
  keyboardSettings.fullRoles.assign(key + 24.0f);
  sequencer.keys.setOnScreenKey(key);
}
