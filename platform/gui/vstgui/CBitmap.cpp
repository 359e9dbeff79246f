// Bitmaps keep straight pixels (exact colours of translucent pixels survive)
// and build cairo's premultiplied surface from them once.

#include "platform/gui/vstgui/CBitmap.h"

#include <cstdint>
#include <cstdio>
#include <utility>

#include "platform/gui/vstgui/PngReader.h"
#include "resources/BitmapResources.h"

namespace {

cairo_surface_t* premultipliedSurface(const RgbaImage& picture, bool withoutKey) {
  cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, picture.width, picture.height);
  if (cairo_surface_status(surface) != CAIRO_STATUS_SUCCESS) return surface;
  cairo_surface_flush(surface);
  unsigned char* data = cairo_image_surface_get_data(surface);
  const int stride = cairo_image_surface_get_stride(surface);
  for (int y = 0; y < picture.height; ++y) {
    auto* row = reinterpret_cast<std::uint32_t*>(data + static_cast<std::ptrdiff_t>(y) * stride);
    for (int x = 0; x < picture.width; ++x) {
      const CColor c = picture.at(x, y);
      if (withoutKey && c.red == kBitmapKeyColor.red && c.green == kBitmapKeyColor.green &&
          c.blue == kBitmapKeyColor.blue) {
        row[x] = 0;
        continue;
      }
      const auto scale = [&](std::uint8_t channel) -> std::uint32_t { return (channel * c.alpha + 127) / 255; };
      row[x] = (std::uint32_t{c.alpha} << 24) | (scale(c.red) << 16) | (scale(c.green) << 8) | scale(c.blue);
    }
  }
  cairo_surface_mark_dirty(surface);
  return surface;
}

}  // namespace

CBitmap::CBitmap(long resourceId) {
  const ResourceBytes bytes =
      resourceId >= 0 && resourceId <= 0x7FFFFFFF ? findBitmapResource(static_cast<int>(resourceId)) : ResourceBytes{};
  if (bytes.data == nullptr) {
    std::fprintf(stderr, "bitmap %ld: no such resource\n", resourceId);
    return;
  }
  PngReadResult read = readPng(bytes.data, bytes.size);
  if (!read.ok) {
    std::fprintf(stderr, "bitmap %ld: %s\n", resourceId, read.error.c_str());
    return;
  }
  picture_ = std::move(read.image);
}

CBitmap::CBitmap(CCoord width, CCoord height)
    : picture_(RgbaImage::filled(static_cast<int>(width), static_cast<int>(height), kBlackCColor)) {}

CBitmap::CBitmap(RgbaImage picture) : picture_(std::move(picture)) {
  if (picture_.isEmpty()) picture_ = RgbaImage();
}

CBitmap::~CBitmap() {
  if (surface_ != nullptr) cairo_surface_destroy(surface_);
  if (keyedSurface_ != nullptr) cairo_surface_destroy(keyedSurface_);
}

cairo_surface_t* CBitmap::surface() {
  if (surface_ == nullptr && isLoaded()) surface_ = premultipliedSurface(picture_, false);
  return surface_;
}

cairo_surface_t* CBitmap::keyedSurface() {
  if (keyedSurface_ == nullptr && isLoaded()) keyedSurface_ = premultipliedSurface(picture_, true);
  return keyedSurface_;
}

void CBitmap::draw(CDrawContext* context, const CRect& destination, const CPoint& offset) {
  if (context == nullptr || !isLoaded()) return;
  context->paintSurface(surface(), destination, offset, 1.0, false);
}

void CBitmap::drawTransparent(CDrawContext* context, const CRect& destination, const CPoint& offset) {
  if (context == nullptr || !isLoaded()) return;
  context->paintSurface(keyedSurface(), destination, offset, 1.0, false);
}

void CBitmap::drawAlphaBlend(CDrawContext* context, const CRect& destination, const CPoint& offset,
                             unsigned char alpha) {
  if (context == nullptr || !isLoaded()) return;
  context->paintSurface(surface(), destination, offset, alpha / 255.0, false);
}
