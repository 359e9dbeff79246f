#pragma once
// Test helper: decodes PNG bytes with libpng into straight 8-bit RGBA rows,
// and reads the header's colour type and bit depth.

#include <cstdint>
#include <string>
#include <vector>

#include "resources/BitmapResources.h"

struct Rgba {
  std::uint8_t red, green, blue, alpha;
};

inline bool operator==(Rgba a, Rgba b) {
  return a.red == b.red && a.green == b.green && a.blue == b.blue && a.alpha == b.alpha;
}

/** A decoded picture; empty (0 × 0) when the bytes could not be read. */
struct PngPixels {
  int width = 0;
  int height = 0;
  std::vector<Rgba> pixels;  // row by row, top first

  Rgba at(int x, int y) const { return pixels[static_cast<std::size_t>(y) * width + x]; }
  bool empty() const { return pixels.empty(); }
};

/** Decodes `size` bytes at `data`. */
PngPixels decodePng(const unsigned char* data, std::size_t size);
inline PngPixels decodePng(ResourceBytes bytes) { return decodePng(bytes.data, bytes.size); }
inline PngPixels decodePng(const std::string& bytes) {
  return decodePng(reinterpret_cast<const unsigned char*>(bytes.data()), bytes.size());
}

/** Contrast ratio 1..21 of two colours (relative luminance as the web's accessibility guidelines define it). */
double contrastRatio(Rgba a, Rgba b);

/** Colour type and bit depth from a PNG header; -1 each when the bytes are no PNG. */
struct PngHeader {
  int colourType = -1;  // 2 RGB, 6 RGBA
  int bitDepth = -1;
};
PngHeader readPngHeader(ResourceBytes bytes);
