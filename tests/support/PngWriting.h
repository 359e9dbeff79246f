#pragma once
// PNG files written in memory with libpng, for tests of the bitmap reader
// and of bitmaps: any colour type and bit depth, with a palette and a
// transparency chunk where the type takes them.

#include <cstdint>
#include <string>
#include <vector>

#include "platform/gui/vstgui/RgbaImage.h"

namespace testing_support {

/** What to write: rows of samples as libpng takes them (packed below 8 bits, big-endian at 16). */
struct PngPicture {
  int width = 0;
  int height = 0;
  int colourType = 6;  ///< libpng's PNG_COLOR_TYPE_... (6 = RGBA)
  int bitDepth = 8;
  std::vector<std::vector<std::uint8_t>> rows;
  std::vector<std::uint8_t> palette;       ///< red, green, blue per entry
  std::vector<std::uint8_t> paletteAlpha;  ///< tRNS alphas of the first entries
  bool interlaced = false;
};

/** The bytes of a PNG file of the picture. */
std::vector<unsigned char> encodePng(const PngPicture& picture);
/** The bytes of an 8-bit RGBA PNG file of the image. */
std::vector<unsigned char> encodeRgbaPng(const RgbaImage& image);

}  // namespace testing_support
