#pragma once
// The 34 scales of the sequencer, as data: the scale menu's text and the
// pitch classes of one octave. Every scale table of the engine (the step and
// roll offset tables, the degree rows, the names) is generated from this one
// list, so a scale is changed here and nowhere else.

#include <array>
#include <cstddef>
#include <cstdint>

/** The number of scales; scale numbers run 0..33. */
inline constexpr int kScaleCount = 34;

/**
 * One scale: its entry in the editor's scale menu (trailing blanks are part
 * of the text) and its `noteCount` pitch classes, semitones above the root,
 * ascending from 0 within one octave. Constant data; any thread.
 */
struct ScaleDefinition {
  const char* menuText;
  int noteCount;
  std::array<int8_t, 12> pitchClasses;
};

/** The scales by scale number, in the order of the scale menu. */
inline constexpr std::array<ScaleDefinition, kScaleCount> scaleDefinitions{{
    {"Chromatic ", 12, {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11}},
    {"Major", 7, {0, 2, 4, 5, 7, 9, 11}},
    {"Dorian", 7, {0, 2, 3, 5, 7, 9, 10}},
    {"Phrygian", 7, {0, 1, 3, 5, 7, 8, 10}},
    {"Lydian", 7, {0, 2, 4, 6, 7, 9, 11}},
    {"Mixolydian", 7, {0, 2, 4, 5, 7, 9, 10}},
    {"Aeolian", 7, {0, 2, 3, 5, 7, 8, 10}},
    {"Locrian", 7, {0, 1, 3, 5, 6, 8, 10}},
    {"General Bebop", 8, {0, 2, 4, 5, 7, 8, 9, 11}},
    {"Harmonic Minor", 7, {0, 2, 3, 5, 7, 8, 11}},
    {"Melodic Minor", 7, {0, 2, 3, 5, 7, 9, 11}},
    {"Major Pentatonic", 5, {0, 2, 4, 7, 9}},
    {"Minor Pentatonic", 5, {0, 3, 5, 7, 10}},
    {"Augmented", 6, {0, 3, 4, 7, 8, 11}},
    {"Blues", 6, {0, 3, 5, 6, 7, 10}},
    {"Diminished", 8, {0, 2, 3, 5, 6, 8, 9, 11}},
    // The same notes as "Melodic Minor"; the menu keeps both.
    {"JazzMinor", 7, {0, 2, 3, 5, 7, 9, 11}},
    {"Whole Tone", 6, {0, 2, 4, 6, 8, 10}},
    {"Bebop ", 8, {0, 1, 3, 5, 6, 7, 8, 10}},
    {"Minor Bebop ", 8, {0, 2, 3, 4, 5, 7, 9, 10}},
    {"Arabian ", 7, {0, 2, 4, 5, 6, 8, 10}},
    {"Balinese ", 5, {0, 1, 3, 7, 8}},
    {"Enigmatic ", 7, {0, 1, 4, 6, 8, 10, 11}},
    {"Gypsy ", 7, {0, 1, 4, 5, 7, 9, 10}},
    {"Hindu ", 7, {0, 2, 4, 5, 7, 8, 10}},
    // Spelled so in the menu and in the name table.
    {"Hngarian Minor ", 7, {0, 2, 3, 6, 7, 8, 11}},
    {"Hungarian Major ", 7, {0, 3, 4, 6, 7, 9, 10}},
    {"Japanese ", 5, {0, 1, 5, 7, 8}},
    {"Jewish ", 7, {0, 1, 4, 5, 7, 8, 10}},
    {"Neapolitan Major", 7, {0, 1, 3, 5, 7, 9, 11}},
    {"Neapolitan Minor", 7, {0, 1, 3, 5, 7, 8, 11}},
    {"Oriental ", 7, {0, 1, 3, 5, 6, 9, 10}},
    {"Persian ", 7, {0, 1, 4, 5, 6, 8, 11}},
    {"Spanish 8 tone", 8, {0, 1, 3, 4, 5, 6, 8, 10}},
}};

/** True when every scale starts at the root and rises strictly within one octave. */
constexpr bool scaleDefinitionsAreWellFormed() {
  for (const ScaleDefinition& scale : scaleDefinitions) {
    if (scale.noteCount < 1 || scale.noteCount > 12 || scale.pitchClasses[0] != 0) return false;
    for (int i = 1; i < scale.noteCount; ++i) {
      if (scale.pitchClasses[i] <= scale.pitchClasses[i - 1] || scale.pitchClasses[i] > 11) return false;
    }
  }
  return true;
}
static_assert(scaleDefinitionsAreWellFormed(), "a scale must rise strictly from 0 within one octave");
