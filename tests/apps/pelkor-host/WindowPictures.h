#pragma once
// Pictures of the editor's window for the host program's tests: a PNG the
// program wrote, or a window captured from the display, and checks against
// the window's bitmaps.

#include <string>
#include <vector>

#include "platform/gui/vstgui/CBitmap.h"
#include "platform/gui/vstgui/CColor.h"

namespace window_pictures {

struct Picture {
  int width = 0;
  int height = 0;
  std::vector<CColor> pixels;  ///< row by row
  CColor at(int x, int y) const { return pixels[static_cast<std::size_t>(y) * width + x]; }
};

/** The PNG file at `path`; an empty picture when it cannot be read. */
Picture readPng(const std::string& path);

/** True when the picture shows `bitmap` at (x, y): every opaque pixel within 2 per channel. */
bool showsBitmap(const Picture& picture, int x, int y, const CBitmap& bitmap);
/** The same for frame `frame` of a strip of frames `frameHeight` high. */
bool showsFrame(const Picture& picture, int x, int y, const CBitmap& strip, int frame, int frameHeight);

/** The largest channel difference between `a` and `b` inside (left, top, right, bottom). */
int largestDifference(const Picture& a, const Picture& b, int left, int top, int right, int bottom);

}  // namespace window_pictures
