#pragma once
// The face every button of the window shares: raised and dark at rest, lit in
// its accent colour when on or pressed, with a label, an icon or both, the
// ink chosen for contrast with the face.

#include <functional>
#include <string>
#include <vector>

#include "resources/artwork/Draw.h"

/** Draws an icon into a box in an ink. */
using IconPainter = std::function<void(cairo_t*, Box, Rgb)>;

/** What one state of a button shows. */
struct ButtonState {
  std::vector<std::string> lines;  ///< label lines, top to bottom (may be empty)
  IconPainter icon;                ///< drawn left of the label, or centred without one
  bool lit = false;                ///< lit in the accent colour
};

/** Shape and colours of a button. */
struct ButtonLook {
  Rgb accent = palette::kBlue;
  double radius = 3;
  double textSize = 9;
  double iconSize = 0;  ///< 0: the icon takes the face less a margin
  bool ledBar = false;  ///< a lamp bar along the top edge that lights with the face
};

/** The face colour of a state. */
Rgb faceColour(const ButtonLook& look, bool lit);
/** Black or white, whichever contrasts more with `ground`. */
Rgb inkFor(Rgb ground, bool lit);

/** Paints one state into `box` of the current frame. */
void paintButtonState(BitmapCanvas& canvas, Box box, const ButtonLook& look, const ButtonState& state);
/** Paints frame i with states[i] over the whole frame. */
void paintButtonStrip(BitmapCanvas& canvas, const ButtonLook& look, const std::vector<ButtonState>& states);
