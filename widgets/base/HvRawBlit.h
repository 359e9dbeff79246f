#pragma once
// A block of 32-bit pixels in memory with pixel, line and fill operations and
// a plain copy into a draw context: the surface curve renderers draw into.
// A pixel word holds blue, green, red, alpha from its low byte up (the byte
// order in memory); row y starts at pixel y x width. Every operation checks
// its coordinates: what lies outside the block is not written.
// User-interface thread.

#include <cstdint>
#include <memory>

#include "platform/gui/vstgui/CColor.h"
#include "platform/gui/vstgui/CDrawContext.h"
#include "platform/gui/vstgui/PixelBlock.h"

/** The pixel block with its drawing operations. */
class HvRawBlit {
 public:
  /** A block of width x height (none while either is 0). */
  HvRawBlit(int width, int height);
  virtual ~HvRawBlit();
  HvRawBlit(const HvRawBlit&) = delete;
  HvRawBlit& operator=(const HvRawBlit&) = delete;

  /** Makes the block again at the stored size (content lost); pixels stay null when it cannot be made. */
  void createBitmap();
  /** A new block when the size differs (content lost). */
  void resize(int width, int height);
  /** The pixel word of the four channels. */
  static std::uint32_t makePixel(std::uint8_t red, std::uint8_t green, std::uint8_t blue, std::uint8_t alpha);
  /** The pixel at (x, y); 0 outside. */
  std::uint32_t getPixel(int x, int y) const;
  /** Writes (x, y); nothing outside. */
  void setPixel(int x, int y, CColor colour);
  /** Every pixel. */
  void fill(CColor colour);
  /** Pixels xFrom .. xTo - 1 of row y. */
  void drawHorizontalLine(int y, int xFrom, int xTo, CColor colour);
  /** Pixels yFrom .. yTo - 1 of column x. */
  void drawVerticalLine(int x, int yFrom, int yTo, CColor colour);
  /** Blue, green and red become old x (1 - a) + new x a, truncated (a within 0..1); alpha stays. */
  void blendPixel(int x, int y, CColor colour, float a);
  /** A one-pixel line without its far end. */
  void drawLine(CPoint from, CPoint to, CColor colour);
  /** The same line, blended. */
  void blendLine(CPoint from, CPoint to, CColor colour, float a);
  /** Every pixel's blue, green and red become other x a + own x (1 - a), over the pixels both blocks have. */
  void blendWith(const HvRawBlit* other, float a);
  /** Copies the block from `source` on into `destination` of the context (moved by its origin), plain. */
  void blitTo(CDrawContext* context, CRect destination, CPoint source);

  std::uint32_t* pixels = nullptr;  ///< owned by the block; null when there is none
  std::int32_t width = 0;
  std::int32_t height = 0;
  std::int32_t pixelCount = 0;
  std::unique_ptr<PixelBlock> bitmapHandle;

 private:
  bool inside(int x, int y) const { return pixels != nullptr && x >= 0 && y >= 0 && x < width && y < height; }
  template <typename Plot>
  void walkLine(CPoint from, CPoint to, bool nearestWhenSteep, Plot plot);
};
