#pragma once
// A block of 32-bit pixels in memory that code writes directly: rows top to
// bottom, row y starting at pixel y x width, each pixel's bytes blue, green,
// red, alpha. It is copied plain into a draw context (the alpha byte is not
// used). User-interface thread.

#include <cairo.h>

#include <cstdint>

#include "platform/gui/vstgui/CDrawContext.h"

/** A pixel block; one of 0 x 0, or one that could not be made, has no pixels. */
class PixelBlock {
 public:
  /** A width x height block of zero pixels (none for a size of 0 or less). */
  PixelBlock(int width, int height);
  ~PixelBlock();
  PixelBlock(const PixelBlock&) = delete;
  PixelBlock& operator=(const PixelBlock&) = delete;

  /** The pixels, null when there are none. */
  std::uint32_t* pixels() { return pixels_; }
  const std::uint32_t* pixels() const { return pixels_; }
  int width() const { return pixels_ ? width_ : 0; }
  int height() const { return pixels_ ? height_ : 0; }

  /**
   * Copies the block's pixels from `source` on into `destination` of the
   * context (moved by its origin), as they are and opaque; what lies outside
   * the block, the clip or the surface is left out.
   */
  void copyInto(CDrawContext* context, const CRect& destination, const CPoint& source);

 private:
  int width_;
  int height_;
  cairo_surface_t* surface_ = nullptr;
  std::uint32_t* pixels_ = nullptr;
};
