#include "tests/apps/pelkor-host/WindowPictures.h"

#include <cairo.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>

namespace window_pictures {

Picture readPng(const std::string& path) {
  Picture picture;
  cairo_surface_t* surface = cairo_image_surface_create_from_png(path.c_str());
  if (cairo_surface_status(surface) == CAIRO_STATUS_SUCCESS) {
    picture.width = cairo_image_surface_get_width(surface);
    picture.height = cairo_image_surface_get_height(surface);
    const unsigned char* data = cairo_image_surface_get_data(surface);
    const int stride = cairo_image_surface_get_stride(surface);
    for (int y = 0; y < picture.height; ++y) {
      const auto* row = reinterpret_cast<const std::uint32_t*>(data + static_cast<std::ptrdiff_t>(y) * stride);
      for (int x = 0; x < picture.width; ++x) {
        picture.pixels.push_back(CColor{static_cast<std::uint8_t>(row[x] >> 16), static_cast<std::uint8_t>(row[x] >> 8),
                                        static_cast<std::uint8_t>(row[x]), 255});
      }
    }
  }
  cairo_surface_destroy(surface);
  return picture;
}

bool showsBitmap(const Picture& picture, int x, int y, const CBitmap& bitmap) {
  return showsFrame(picture, x, y, bitmap, 0, bitmap.picture().height);
}

bool showsFrame(const Picture& picture, int x, int y, const CBitmap& strip, int frame, int frameHeight) {
  const RgbaImage& image = strip.picture();
  const int top = frame * frameHeight;
  if (image.isEmpty() || frame < 0 || frameHeight <= 0 || top + frameHeight > image.height ||
      x + image.width > picture.width || y + frameHeight > picture.height) {
    return false;
  }
  for (int j = 0; j < frameHeight; ++j) {
    for (int i = 0; i < image.width; ++i) {
      const CColor want = image.at(i, top + j);
      if (want.alpha != 255) continue;
      const CColor got = picture.at(x + i, y + j);
      if (std::abs(got.red - want.red) > 2 || std::abs(got.green - want.green) > 2 || std::abs(got.blue - want.blue) > 2) {
        return false;
      }
    }
  }
  return true;
}

int largestDifference(const Picture& a, const Picture& b, int left, int top, int right, int bottom) {
  int largest = 0;
  for (int y = top; y < bottom; ++y) {
    for (int x = left; x < right; ++x) {
      const CColor p = a.at(x, y);
      const CColor q = b.at(x, y);
      largest = std::max({largest, std::abs(p.red - q.red), std::abs(p.green - q.green), std::abs(p.blue - q.blue)});
    }
  }
  return largest;
}

}  // namespace window_pictures
