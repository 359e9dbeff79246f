// Pixel read-back of cairo image surfaces (ARGB32 premultiplied or RGB24).

#include "tests/support/SurfaceProbes.h"

#include <cstdlib>
#include <string>

namespace testing_support {

CColor surfacePixel(cairo_surface_t* surface, int x, int y) {
  cairo_surface_flush(surface);
  if (x < 0 || y < 0 || x >= cairo_image_surface_get_width(surface) || y >= cairo_image_surface_get_height(surface)) {
    return kBlackCColor;
  }
  const unsigned char* row =
      cairo_image_surface_get_data(surface) + static_cast<std::ptrdiff_t>(y) * cairo_image_surface_get_stride(surface);
  const std::uint32_t word = reinterpret_cast<const std::uint32_t*>(row)[x];
  const auto channel = [&](int shift) { return static_cast<std::uint8_t>(word >> shift); };
  if (cairo_image_surface_get_format(surface) != CAIRO_FORMAT_ARGB32) {
    return CColor{channel(16), channel(8), channel(0), 255};
  }
  const std::uint8_t alpha = channel(24);
  if (alpha == 0) return CColor{0, 0, 0, 0};
  const auto unscale = [&](int shift) { return static_cast<std::uint8_t>((channel(shift) * 255 + alpha / 2) / alpha); };
  return CColor{unscale(16), unscale(8), unscale(0), alpha};
}

CColor meanColour(cairo_surface_t* surface, const CRect& rect) {
  CRect area = rect;
  area.bound(CRect(0, 0, cairo_image_surface_get_width(surface), cairo_image_surface_get_height(surface)));
  if (area.isEmpty()) return kBlackCColor;
  long sums[3] = {0, 0, 0};
  for (CCoord y = area.top; y < area.bottom; ++y) {
    for (CCoord x = area.left; x < area.right; ++x) {
      const CColor c = surfacePixel(surface, static_cast<int>(x), static_cast<int>(y));
      sums[0] += c.red;
      sums[1] += c.green;
      sums[2] += c.blue;
    }
  }
  const long count = area.width() * area.height();
  const auto mean = [&](long sum) { return static_cast<std::uint8_t>((sum + count / 2) / count); };
  return CColor{mean(sums[0]), mean(sums[1]), mean(sums[2]), 255};
}

bool nearColour(CColor a, CColor b, int tolerance) {
  return std::abs(a.red - b.red) <= tolerance && std::abs(a.green - b.green) <= tolerance &&
         std::abs(a.blue - b.blue) <= tolerance;
}

CRect inkBounds(cairo_surface_t* surface, const CRect& within, CColor background) {
  CRect bounds;
  for (CCoord y = within.top; y < within.bottom; ++y) {
    for (CCoord x = within.left; x < within.right; ++x) {
      const CColor c = surfacePixel(surface, static_cast<int>(x), static_cast<int>(y));
      if (nearColour(c, background, 0)) continue;
      bounds.unite(CRect(x, y, x + 1, y + 1));
    }
  }
  return bounds;
}

std::vector<char> rowPattern(cairo_surface_t* surface, int y, int x0, int x1, CColor ink) {
  std::vector<char> pattern;
  for (int x = x0; x < x1; ++x) pattern.push_back(nearColour(surfacePixel(surface, x, y), ink, 0) ? 'X' : '.');
  return pattern;
}

cairo_surface_t* makeSurface(int width, int height, CColor colour) {
  cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_RGB24, width, height);
  fillSurface(surface, colour);
  return surface;
}

void fillSurface(cairo_surface_t* surface, CColor colour) {
  cairo_t* cr = cairo_create(surface);
  cairo_set_source_rgb(cr, colour.red / 255.0, colour.green / 255.0, colour.blue / 255.0);
  cairo_set_operator(cr, CAIRO_OPERATOR_SOURCE);
  cairo_paint(cr);
  cairo_destroy(cr);
  cairo_surface_flush(surface);
}

}  // namespace testing_support
