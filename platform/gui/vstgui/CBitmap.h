#pragma once
// A bitmap of the GUI toolkit stand-in: a picture in straight 8-bit RGBA,
// from the module's embedded PNG resources or made in memory. It draws a
// part of itself, from a source offset, into a destination rectangle of a
// draw context: opaque pixels as they are, translucent ones composited by
// their alpha; parts outside the bitmap, the clip or the surface are left
// out. Reference counted (remember/forget). User-interface thread.

#include <cairo.h>

#include "platform/gui/vstgui/CDrawContext.h"
#include "platform/gui/vstgui/CReferenceCounter.h"
#include "platform/gui/vstgui/RgbaImage.h"

/** The key colour drawTransparent leaves out: (255, 0, 255). */
inline constexpr CColor kBitmapKeyColor{255, 0, 255, 255};

/** A bitmap; an empty one (0 x 0) draws nothing. */
class CBitmap : public CReferenceCounter {
 public:
  /**
   * The module's bitmap `resourceId` (1000..1124), read from its embedded
   * PNG; an id without a resource, or bytes the reader refuses, give an empty
   * bitmap and one line on stderr with the id and the reason.
   */
  explicit CBitmap(long resourceId);
  /** A plain black, opaque bitmap of width x height (none for a size of 0 or less). */
  CBitmap(CCoord width, CCoord height);
  /** A bitmap of the picture's pixels. */
  explicit CBitmap(RgbaImage picture);
  ~CBitmap() override;

  CCoord getWidth() const { return picture_.width; }
  CCoord getHeight() const { return picture_.height; }
  /** True when the bitmap holds pixels. */
  bool isLoaded() const { return !picture_.isEmpty(); }
  /** The straight pixels. */
  const RgbaImage& picture() const { return picture_; }

  /** Draws the part from `offset` into `destination`, composited by the pixels' alpha. */
  void draw(CDrawContext* context, const CRect& destination, const CPoint& offset = CPoint());
  /** As draw, leaving out the pixels of the key colour. */
  void drawTransparent(CDrawContext* context, const CRect& destination, const CPoint& offset = CPoint());
  /** As draw, every pixel's alpha scaled by alpha / 255. */
  void drawAlphaBlend(CDrawContext* context, const CRect& destination, const CPoint& offset = CPoint(),
                      unsigned char alpha = 128);

 private:
  cairo_surface_t* surface();
  cairo_surface_t* keyedSurface();

  RgbaImage picture_;
  cairo_surface_t* surface_ = nullptr;       // premultiplied, built once on first draw
  cairo_surface_t* keyedSurface_ = nullptr;  // the same without the key colour
};
