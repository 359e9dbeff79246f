#pragma once
// The five list lanes under the main lanes (octave, pitch bend, chord, roll,
// random): a row of step cells over the plug-in's list line and the grid of
// choices a click opens. User-interface thread, inside the editor's open.

#include "editor/WindowBuilder.h"
#include "platform/gui/vstgui/CRect.h"

class HvListLine;

namespace window_sections {

/** A list lane's look: its cells, the grid's place and its bitmaps. */
struct ListLaneLook {
  long tag;
  CRect rect;
  long cells;        ///< the cell strip
  int menuOffsetY;   ///< of the grid's top from the press
  int menuOffsetX;   ///< of the grid's left from the press; 0: centred and kept over the lane
  int columns, rows;
  long grid, current, hover;  ///< the grid's bitmaps
};

/** Places the lane view of `line` with `look` (learnable, main layer) and enters it as a lane view. */
HvControl* placeListLane(WindowBuilder& b, HvListLine& line, const ListLaneLook& look);

}  // namespace window_sections
