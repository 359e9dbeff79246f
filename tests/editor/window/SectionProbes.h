#pragma once
// What the sequencer page's tests share: the info texts expected where the
// mouse rests, a menu's current entry, and the rig playing as the host
// program's render plays (E1 held), so the pattern shown is the one played.

#include <initializer_list>
#include <string>

#include "tests/support/EditorRig.h"

namespace editor_window_tests {

/**
 * How far a menu's value may lie from the decimal product index x (1/n +
 * 0.00001): the 32-bit product may round to either neighbour (0.50003001 is
 * sent as 0.50003004 when both factors are floats).
 */
inline constexpr float kProductRounding = 1e-7f;

/** The info line's text expected with the mouse resting on (x, y). */
struct InfoAt {
  CCoord x, y;
  const char* text;
};

/** Expects each text with the mouse resting on its point, in order. */
void expectInfoTexts(testing_support::EditorRig& rig, std::initializer_list<InfoAt> cases);

/** The current entry's text of the option menu `control`. */
std::string menuText(HvControl* control);

/** True when every pixel of `rect` shows the window's background bitmap (within a small tolerance). */
bool showsBackground(testing_support::EditorRig& rig, const CRect& rect);

/** Starts the host's transport with E1 held and lets the engine run a while. */
void playHoldingE1(testing_support::EditorRig& rig);

}  // namespace editor_window_tests
