// A pixel block is the memory of a cairo image surface without alpha, whose
// byte order on little-endian machines is blue, green, red, unused.

#include "platform/gui/vstgui/PixelBlock.h"

#include <cstring>

static_assert(__BYTE_ORDER__ == __ORDER_LITTLE_ENDIAN__, "pixel blocks are laid out blue, green, red, alpha");

PixelBlock::PixelBlock(int width, int height) : width_(width), height_(height) {
  if (width <= 0 || height <= 0) return;
  if (cairo_format_stride_for_width(CAIRO_FORMAT_RGB24, width) != width * 4) return;
  surface_ = cairo_image_surface_create(CAIRO_FORMAT_RGB24, width, height);
  if (cairo_surface_status(surface_) != CAIRO_STATUS_SUCCESS) {
    cairo_surface_destroy(surface_);
    surface_ = nullptr;
    return;
  }
  cairo_surface_flush(surface_);
  pixels_ = reinterpret_cast<std::uint32_t*>(cairo_image_surface_get_data(surface_));
  std::memset(pixels_, 0, static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 4);
}

PixelBlock::~PixelBlock() {
  if (surface_ != nullptr) cairo_surface_destroy(surface_);
}

void PixelBlock::copyInto(CDrawContext* context, const CRect& destination, const CPoint& source) {
  if (context == nullptr || surface_ == nullptr) return;
  cairo_surface_mark_dirty(surface_);
  context->paintSurface(surface_, destination, source, 1.0, true);
}
