// Encodes a cairo image surface as PNG bytes in memory. cairo keeps pixels
// as native 32-bit words with premultiplied alpha; PNG rows want straight
// red, green, blue (and alpha) bytes.

#include "resources/artwork/PngEncoding.h"

#include <png.h>

#include <cstdint>
#include <cstring>
#include <stdexcept>
#include <vector>

namespace {

void appendBytes(png_structp png, png_bytep data, png_size_t length) {
  static_cast<std::string*>(png_get_io_ptr(png))->append(reinterpret_cast<const char*>(data), length);
}

std::vector<png_byte> straightRow(const std::uint32_t* words, int width, PngChannels channels) {
  const int stride = channels == PngChannels::Rgba ? 4 : 3;
  std::vector<png_byte> row(static_cast<std::size_t>(width) * stride);
  for (int x = 0; x < width; ++x) {
    const std::uint32_t word = words[x];
    const unsigned alpha = channels == PngChannels::Rgba ? word >> 24 : 255;
    unsigned colour[3] = {(word >> 16) & 0xff, (word >> 8) & 0xff, word & 0xff};
    if (alpha != 255) {
      for (unsigned& c : colour) c = alpha == 0 ? 0 : (c * 255 + alpha / 2) / alpha;
    }
    png_byte* out = &row[static_cast<std::size_t>(x) * stride];
    for (int c = 0; c < 3; ++c) out[c] = static_cast<png_byte>(colour[c] > 255 ? 255 : colour[c]);
    if (stride == 4) out[3] = static_cast<png_byte>(alpha);
  }
  return row;
}

}  // namespace

std::string encodePng(cairo_surface_t* surface, PngChannels channels) {
  cairo_surface_flush(surface);
  const int width = cairo_image_surface_get_width(surface);
  const int height = cairo_image_surface_get_height(surface);
  const int stride = cairo_image_surface_get_stride(surface);
  const unsigned char* data = cairo_image_surface_get_data(surface);
  if (data == nullptr) throw std::runtime_error("PNG encoding: no image surface");

  std::vector<std::vector<png_byte>> rows;
  rows.reserve(static_cast<std::size_t>(height));
  for (int y = 0; y < height; ++y) {
    rows.push_back(straightRow(reinterpret_cast<const std::uint32_t*>(data + static_cast<std::ptrdiff_t>(y) * stride),
                               width, channels));
  }
  std::vector<png_bytep> rowPointers;
  for (auto& row : rows) rowPointers.push_back(row.data());

  std::string bytes;
  png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
  png_infop info = png != nullptr ? png_create_info_struct(png) : nullptr;
  if (info == nullptr) {
    png_destroy_write_struct(&png, nullptr);
    throw std::runtime_error("PNG encoding: out of memory");
  }
  if (setjmp(png_jmpbuf(png))) {
    png_destroy_write_struct(&png, &info);
    throw std::runtime_error("PNG encoding failed");
  }
  png_set_write_fn(png, &bytes, appendBytes, nullptr);
  png_set_compression_level(png, 9);
  png_set_IHDR(png, info, static_cast<png_uint_32>(width), static_cast<png_uint_32>(height), 8,
               channels == PngChannels::Rgba ? PNG_COLOR_TYPE_RGB_ALPHA : PNG_COLOR_TYPE_RGB, PNG_INTERLACE_NONE,
               PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
  png_set_rows(png, info, rowPointers.data());
  png_write_png(png, info, PNG_TRANSFORM_IDENTITY, nullptr);
  png_destroy_write_struct(&png, &info);
  return bytes;
}
