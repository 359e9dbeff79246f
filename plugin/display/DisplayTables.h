#pragma once
// The editor's displays of what the engine plays: the note display (the
// pitch class of each step), the gate display (each step's gate curve), and
// the display fields beside them (cursors, pattern, keyboard highlights),
// with the working values the display refresh computes through. The tables
// are built with the track lanes; their shape and first rows are set here.

#include <array>

class HvTableXY;

/** Steps of a display table. */
inline constexpr int kDisplaySteps = 32;
/** Positions of a keyboard display: notes 36..84 of key map 0, 60..108 of key map 1. */
inline constexpr int kKeyboardPositions = 49;
/** The value a highlighted keyboard position adds to its base. */
inline constexpr float kKeyHighlight = 2401.0f;

/** The note display: 0..11, integer values, copy key 3208, no lane key; its first row, row position 0. */
void configurePitchDisplayLane(HvTableXY& table);
/** The gate display: 0..40, integer values, copy key 3257, no lane key; its first row, row position 0. */
void configureGateDisplayLane(HvTableXY& table);

/** A cursor: the position as a fraction of its view and in the view's pixels. */
struct DisplayCursor {
  float fraction = 0.0f;
  float x = 0.0f;
};

/**
 * The display fields and the refresh's working values. Written and read only
 * on the user-interface side (the refresh, the pitch part the parameter entry
 * runs off the audio thread), under the plug-in's display lock.
 */
struct EditorDisplayArrays {
  EditorDisplayArrays();

  float patternLockOffset = 0.0f;  ///< 16 while the pattern lock is set, else 0
  float patternShown = 0.0f;       ///< the pattern 0..15, raised by the lock offset
  DisplayCursor pitchCursor;       ///< `mainStep` over the 576-pixel lane view
  DisplayCursor velocityCursor;
  DisplayCursor gateCursor;
  DisplayCursor performanceCursor;
  DisplayCursor slotCursor;        ///< the pattern sequencer's slot over the 145-pixel pattern view

  /** Keyboard display 1 (key map 0, notes 36..84): the highlights and base + highlight. */
  std::array<float, kKeyboardPositions> keyHighlights{};
  std::array<float, kKeyboardPositions> keyboardShown{};
  /** Keyboard display 2 (key map 1's transposition keys 60..108). */
  std::array<float, kKeyboardPositions> transposeHighlights{};
  std::array<float, kKeyboardPositions> transposeKeyboardShown{};
  /** What a held slot's action key writes into keyboard display 1. */
  std::array<float, 4> slotHighlightValues{};

  // The pitch part, per step.
  std::array<float, kDisplaySteps> stepOffsets{};     ///< 12 on a locked step, else T_s
  std::array<float, kDisplaySteps> shiftedPitches{};  ///< pitch lane value + step offset + 12
  std::array<float, kDisplaySteps> pitchBase{};       ///< root + 12 (locked) or root + T_t, + 48
  std::array<float, kDisplaySteps> scaledPitches{};   ///< the scale's offset for the shifted degree
  std::array<float, kDisplaySteps> pitchClasses{};    ///< 0..11
  std::array<float, kDisplaySteps> pitchShown{};      ///< the class + 1 last written; −1 until then
  // The gate part, per step.
  std::array<float, kDisplaySteps> gateCurve{};  ///< the squared gate lane value
  std::array<float, kDisplaySteps> gateShown{};  ///< the curve + 1 last written; −1 until then
};
