// Straight RGBA pictures: the pixels CBitmap keeps and the PNG reader gives.

#include "platform/gui/vstgui/RgbaImage.h"

#include <cstddef>

RgbaImage RgbaImage::filled(int width, int height, CColor colour) {
  RgbaImage image;
  if (width <= 0 || height <= 0) return image;
  image.width = width;
  image.height = height;
  image.pixels.resize(static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 4);
  for (std::size_t i = 0; i < image.pixels.size(); i += 4) {
    image.pixels[i] = colour.red;
    image.pixels[i + 1] = colour.green;
    image.pixels[i + 2] = colour.blue;
    image.pixels[i + 3] = colour.alpha;
  }
  return image;
}

CColor RgbaImage::at(int x, int y) const {
  const std::uint8_t* p = &pixels[(static_cast<std::size_t>(y) * static_cast<std::size_t>(width) + x) * 4];
  return CColor{p[0], p[1], p[2], p[3]};
}

void RgbaImage::set(int x, int y, CColor colour) {
  std::uint8_t* p = &pixels[(static_cast<std::size_t>(y) * static_cast<std::size_t>(width) + x) * 4];
  p[0] = colour.red;
  p[1] = colour.green;
  p[2] = colour.blue;
  p[3] = colour.alpha;
}
