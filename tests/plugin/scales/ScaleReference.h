#pragma once
// An independent account of the 34 scales for the scale tests: the menu
// texts and pitch classes written out again, and the k-th scale note found
// by listing the scale's notes over many octaves and counting from the root
// (no division), so that a slip in the engine's definitions or its entry
// rule shows up as a difference.

#include <algorithm>
#include <array>
#include <cstdint>
#include <sstream>
#include <vector>

namespace testing_support {

inline constexpr std::array<const char*, 34> kScaleMenuTexts{
    "Chromatic ",       "Major",           "Dorian",           "Phrygian",         "Lydian",
    "Mixolydian",       "Aeolian",         "Locrian",          "General Bebop",    "Harmonic Minor",
    "Melodic Minor",    "Major Pentatonic", "Minor Pentatonic", "Augmented",        "Blues",
    "Diminished",       "JazzMinor",       "Whole Tone",       "Bebop ",           "Minor Bebop ",
    "Arabian ",         "Balinese ",       "Enigmatic ",       "Gypsy ",           "Hindu ",
    "Hngarian Minor ",  "Hungarian Major ", "Japanese ",        "Jewish ",          "Neapolitan Major",
    "Neapolitan Minor", "Oriental ",       "Persian ",         "Spanish 8 tone"};

inline constexpr std::array<const char*, 34> kScalePitchClasses{
    "0 1 2 3 4 5 6 7 8 9 10 11", "0 2 4 5 7 9 11",  "0 2 3 5 7 9 10",  "0 1 3 5 7 8 10",  "0 2 4 6 7 9 11",
    "0 2 4 5 7 9 10",            "0 2 3 5 7 8 10",  "0 1 3 5 6 8 10",  "0 2 4 5 7 8 9 11", "0 2 3 5 7 8 11",
    "0 2 3 5 7 9 11",            "0 2 4 7 9",       "0 3 5 7 10",      "0 3 4 7 8 11",    "0 3 5 6 7 10",
    "0 2 3 5 6 8 9 11",          "0 2 3 5 7 9 11",  "0 2 4 6 8 10",    "0 1 3 5 6 7 8 10", "0 2 3 4 5 7 9 10",
    "0 2 4 5 6 8 10",            "0 1 3 7 8",       "0 1 4 6 8 10 11", "0 1 4 5 7 9 10",  "0 2 4 5 7 8 10",
    "0 2 3 6 7 8 11",            "0 3 4 6 7 9 10",  "0 1 5 7 8",       "0 1 4 5 7 8 10",  "0 1 3 5 7 9 11",
    "0 1 3 5 7 8 11",            "0 1 3 5 6 9 10",  "0 1 4 5 6 8 11",  "0 1 3 4 5 6 8 10"};

/** The pitch classes of `scale` as written above. */
inline std::vector<int> referencePitchClasses(int scale) {
  std::istringstream in(kScalePitchClasses[static_cast<size_t>(scale)]);
  std::vector<int> classes;
  for (int c; in >> c;) classes.push_back(c);
  return classes;
}

/** The k-th note of `scale` from the root (k negative below it), |k| up to 100, in semitones. */
inline int64_t referenceScaleNote(int scale, int k) {
  std::vector<int64_t> notes;
  for (int octave = -20; octave <= 20; ++octave) {
    for (int c : referencePitchClasses(scale)) notes.push_back(12 * octave + c);
  }
  std::sort(notes.begin(), notes.end());
  const auto root = std::find(notes.begin(), notes.end(), 0) - notes.begin();
  return notes[static_cast<size_t>(root + k)];
}

}  // namespace testing_support
