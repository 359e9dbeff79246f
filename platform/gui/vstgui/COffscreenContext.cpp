// Off-screen contexts on opaque cairo image surfaces.

#include "platform/gui/vstgui/COffscreenContext.h"

#include <algorithm>

namespace {

// The context takes its own reference; this one is given back at once.
cairo_surface_t* opaqueSurface(CCoord width, CCoord height) {
  return cairo_image_surface_create(CAIRO_FORMAT_RGB24, static_cast<int>(std::max<CCoord>(1, width)),
                                    static_cast<int>(std::max<CCoord>(1, height)));
}

struct SurfaceHandover {
  cairo_surface_t* surface;
  explicit SurfaceHandover(CCoord width, CCoord height) : surface(opaqueSurface(width, height)) {}
  ~SurfaceHandover() { cairo_surface_destroy(surface); }
};

}  // namespace

COffscreenContext::COffscreenContext(CCoord width, CCoord height, CColor background)
    : CDrawContext(SurfaceHandover(width, height).surface) {
  const CColor fill = getFillColor();
  setFillColor(background);
  fillRect(CRect(0, 0, getSurfaceWidth(), getSurfaceHeight()));
  setFillColor(fill);
}

void COffscreenContext::copyFrom(CDrawContext* context, const CRect& destination, const CPoint& sourceOffset) {
  if (context == nullptr) return;
  cairo_surface_flush(getSurface());
  context->paintSurface(getSurface(), destination, sourceOffset, 1.0, true);
}
