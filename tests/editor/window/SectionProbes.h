#pragma once
// What the sequencer page's tests share: the info texts expected where the
// mouse rests, a menu's current entry, and the rig playing as the host
// program's render plays (E1 held), so the pattern shown is the one played.

#include <initializer_list>
#include <string>

#include "tests/support/EditorRig.h"

namespace editor_window_tests {

/** The info line's text expected with the mouse resting on (x, y). */
struct InfoAt {
  CCoord x, y;
  const char* text;
};

/** Expects each text with the mouse resting on its point, in order. */
void expectInfoTexts(testing_support::EditorRig& rig, std::initializer_list<InfoAt> cases);

/** The current entry's text of the option menu `control`. */
std::string menuText(HvControl* control);

/** Starts the host's transport with E1 held and lets the engine run a while. */
void playHoldingE1(testing_support::EditorRig& rig);

}  // namespace editor_window_tests
