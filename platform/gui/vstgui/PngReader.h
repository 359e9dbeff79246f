#pragma once
// Reads PNG bytes (the module's embedded bitmaps) with libpng into straight
// 8-bit RGBA: palette, grey and 16-bit images are converted, transparency
// chunks become alpha. Bounded: it reads only the bytes it is given, refuses
// pictures wider or taller than kMaxPngSide, and reports truncated or corrupt
// data instead of returning part of a picture. Any thread.

#include <cstddef>
#include <string>

#include "platform/gui/vstgui/RgbaImage.h"

/** The largest width and height the reader accepts. */
inline constexpr int kMaxPngSide = 16384;

/** The reader's answer: the picture, or an empty one and the reason. */
struct PngReadResult {
  bool ok = false;
  RgbaImage image;
  std::string error;  ///< why the bytes were refused; empty when ok
};

/** Decodes `size` bytes at `data` (null or 0 bytes are refused). */
PngReadResult readPng(const unsigned char* data, std::size_t size);
