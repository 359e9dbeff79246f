#pragma once
// What the settings page's cases derive beside the key maps' own settings:
// the octave values and label under the on-screen keyboard, the on-screen
// key's roles in both keyboard modes, and the MIDI file's length. The
// parameter entry writes them from any thread; the editor reads them.

#include <array>
#include <atomic>

/** The three roles of one key; −1 where the key has none. */
struct KeyRoles {
  std::atomic<float> key{-1.0f};
  std::atomic<float> transposition{-1.0f};  ///< key − 60 from key 60 on
  std::atomic<float> functionKey{-1.0f};    ///< 0..7 for keys 52..59 (and keys 0..7 themselves)
  std::atomic<float> patternKey{-1.0f};     ///< 0..15 for keys 36..51 (and keys 0..15 themselves)
  std::array<std::atomic<float>, 3> differences{};  ///< key − 60, key − 52, key − 36

  /** Derives the roles of key `k`. */
  void assign(float k);
};

struct KeyboardSettingValues {
  /** shift + 24; the octave index 0..4; index + 1; index + 3. */
  std::array<std::atomic<float>, 4> octaveValues{};
  /** The frame the octave display under the on-screen keyboard shows. */
  std::atomic<float> octaveLabel{0.0f};
  /** The on-screen key's roles for the split keyboard (the key itself) and the fully assigned one (two octaves up). */
  KeyRoles splitRoles;
  KeyRoles fullRoles;
  /** The MIDI file's length in bars, as the editor shows it and as the export would take it. */
  std::atomic<float> midiFileBarsShown{0.0f};
  std::atomic<float> midiFileBars{0.0f};
};
