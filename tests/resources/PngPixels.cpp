// Decodes PNG bytes through libpng's simplified reading interface.

#include "tests/resources/PngPixels.h"

#include <png.h>

#include <algorithm>
#include <cmath>
#include <cstring>

PngPixels decodePng(const unsigned char* data, std::size_t size) {
  PngPixels result;
  png_image image;
  std::memset(&image, 0, sizeof image);
  image.version = PNG_IMAGE_VERSION;
  if (data == nullptr || png_image_begin_read_from_memory(&image, data, size) == 0) return result;
  image.format = PNG_FORMAT_RGBA;
  std::vector<Rgba> pixels(static_cast<std::size_t>(image.width) * image.height);
  if (png_image_finish_read(&image, nullptr, pixels.data(), 0, nullptr) == 0) {
    png_image_free(&image);
    return result;
  }
  result.width = static_cast<int>(image.width);
  result.height = static_cast<int>(image.height);
  result.pixels = std::move(pixels);
  return result;
}

PngHeader readPngHeader(ResourceBytes bytes) {
  // Signature (8), IHDR length and type (8), width and height (8), then depth and colour type.
  if (bytes.data == nullptr || bytes.size < 26 || std::memcmp(bytes.data + 12, "IHDR", 4) != 0) return {};
  return {bytes.data[25], bytes.data[24]};
}

namespace {

double relativeLuminance(Rgba c) {
  auto linear = [](int channel) {
    const double v = channel / 255.0;
    return v <= 0.03928 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4);
  };
  return 0.2126 * linear(c.red) + 0.7152 * linear(c.green) + 0.0722 * linear(c.blue);
}

}  // namespace

double contrastRatio(Rgba a, Rgba b) {
  const double la = relativeLuminance(a);
  const double lb = relativeLuminance(b);
  return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}
