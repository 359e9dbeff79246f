#pragma once
// Drawing a control's one-line texts: with its bitmap font when it has one,
// else in its font, size and text colour. User-interface thread.

#include "widgets/base/HvControl.h"

/**
 * Draws `text` in `rect` for `control`: with its picture font centred for
 * alignment 1 and left otherwise (vertically centred, not shortened); else
 * in its font at its font size and text colour, by the toolkit alignment
 * (0 left, 1 centre, 2 right), without filling. Answers the text's width
 * in the font (0 when the picture font drew it).
 */
CCoord drawControlText(HvControl& control, CDrawContext* context, const CRect& rect, const char* text, int align);

/**
 * Draws `text` with the context's current font and colour: alignment 0
 * left, 1 centred, 2 centred when narrower than the rectangle and left
 * otherwise; never opaque.
 */
void drawTextAligned(CDrawContext* context, const char* text, const CRect& rect, int align);
