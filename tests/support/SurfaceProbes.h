#pragma once
// Reading back what was drawn: pixels, mean colours and the bounds of what
// differs from a background, on a cairo image surface or a headless window.
// Tests compare colours with a tolerance, never whole golden images.

#include <cairo.h>

#include <cstdint>
#include <vector>

#include "platform/gui/vstgui/CColor.h"
#include "platform/gui/vstgui/CRect.h"

namespace testing_support {

/** The straight colour of pixel (x, y) of an image surface; black outside. */
CColor surfacePixel(cairo_surface_t* surface, int x, int y);
/** The mean colour (alpha ignored) of the rectangle's pixels inside the surface, rounded. */
CColor meanColour(cairo_surface_t* surface, const CRect& rect);
/** True when every channel differs by at most `tolerance`. */
bool nearColour(CColor a, CColor b, int tolerance);
/** The smallest rectangle holding every pixel of `within` that differs from `background`; empty when none. */
CRect inkBounds(cairo_surface_t* surface, const CRect& within, CColor background);
/** The pixels of row y from x0 to x1 - 1, as 'X' for `ink` and '.' for anything else. */
std::vector<char> rowPattern(cairo_surface_t* surface, int y, int x0, int x1, CColor ink);
/** A new opaque surface of the size, filled with `colour`; the caller destroys it. */
cairo_surface_t* makeSurface(int width, int height, CColor colour);
/** Fills the whole surface with `colour`. */
void fillSurface(cairo_surface_t* surface, CColor colour);

}  // namespace testing_support
