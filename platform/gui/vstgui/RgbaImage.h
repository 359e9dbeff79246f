#pragma once
// A picture in memory as the bitmaps keep it: straight (not premultiplied)
// 8-bit red, green, blue, alpha per pixel, rows from top to bottom.

#include <cstdint>
#include <vector>

#include "platform/gui/vstgui/CColor.h"

/** Straight RGBA pixels; width x height x 4 bytes. A plain value. */
struct RgbaImage {
  int width = 0;
  int height = 0;
  std::vector<std::uint8_t> pixels;

  /** A picture of the size, every pixel `colour`. */
  static RgbaImage filled(int width, int height, CColor colour);

  bool isEmpty() const { return width <= 0 || height <= 0; }
  /** The pixel at (x, y), which must lie inside. */
  CColor at(int x, int y) const;
  /** Writes the pixel at (x, y), which must lie inside. */
  void set(int x, int y, CColor colour);
};
