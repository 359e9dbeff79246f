// libpng's classic interface over a bounded memory source. libpng reports
// errors by longjmp, so everything it may jump across is plain data: the
// C++ result is built only after the decode has finished.

#include "platform/gui/vstgui/PngReader.h"

#include <png.h>

#include <csetjmp>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace {

struct Decode {
  const unsigned char* data;
  std::size_t size;
  std::size_t position;
  unsigned char* pixels;  // malloc'ed by decode(), freed by the caller
  png_bytep* rows;        // malloc'ed and freed by decode()
  png_uint_32 width;
  png_uint_32 height;
  char error[160];
};

void setError(Decode* state, const char* message) {
  std::snprintf(state->error, sizeof state->error, "%s", message);
}

void readBytes(png_structp png, png_bytep out, png_size_t count) {
  auto* state = static_cast<Decode*>(png_get_io_ptr(png));
  if (count > state->size - state->position) {
    setError(state, "truncated PNG data");
    png_longjmp(png, 1);
  }
  std::memcpy(out, state->data + state->position, count);
  state->position += count;
}

void onError(png_structp png, png_const_charp message) {
  auto* state = static_cast<Decode*>(png_get_error_ptr(png));
  if (state->error[0] == '\0') {
    std::snprintf(state->error, sizeof state->error, "corrupt PNG data (%s)", message ? message : "unknown");
  }
  png_longjmp(png, 1);
}

void onWarning(png_structp, png_const_charp) {}

std::uint32_t bigEndian32(const unsigned char* p) {
  return (std::uint32_t{p[0]} << 24) | (std::uint32_t{p[1]} << 16) | (std::uint32_t{p[2]} << 8) | p[3];
}

// The size check comes before libpng sees the bytes, so the refusal names the
// reason; the header chunk must follow the signature in every PNG.
const char* checkHeader(const unsigned char* data, std::size_t size) {
  if (size < 8 || png_sig_cmp(data, 0, 8) != 0) return "not PNG data";
  if (size < 33) return "truncated PNG data";
  if (bigEndian32(data + 8) != 13 || std::memcmp(data + 12, "IHDR", 4) != 0) return "corrupt PNG data (no header)";
  const std::uint32_t width = bigEndian32(data + 16);
  const std::uint32_t height = bigEndian32(data + 20);
  if (width > static_cast<std::uint32_t>(kMaxPngSide) || height > static_cast<std::uint32_t>(kMaxPngSide)) {
    return "picture larger than 16384 x 16384 pixels";
  }
  return nullptr;
}

// Plain C-style decode: only locals without destructors live across setjmp,
// and whatever changes after it lives in `state` (locals changed after
// setjmp are undefined after the jump).
bool decode(Decode* state) {
  png_structp png = png_create_read_struct(PNG_LIBPNG_VER_STRING, state, onError, onWarning);
  if (png == nullptr) {
    setError(state, "out of memory");
    return false;
  }
  png_infop info = png_create_info_struct(png);
  if (info == nullptr) {
    png_destroy_read_struct(&png, nullptr, nullptr);
    setError(state, "out of memory");
    return false;
  }
  if (setjmp(png_jmpbuf(png))) {
    std::free(state->rows);
    state->rows = nullptr;
    png_destroy_read_struct(&png, &info, nullptr);
    return false;
  }
  png_set_read_fn(png, state, readBytes);
  png_set_user_limits(png, kMaxPngSide, kMaxPngSide);
  png_read_info(png, info);
  png_uint_32 width = 0;
  png_uint_32 height = 0;
  int depth = 0;
  int colourType = 0;
  png_get_IHDR(png, info, &width, &height, &depth, &colourType, nullptr, nullptr, nullptr);
  if (depth == 16) png_set_scale_16(png);
  if (colourType == PNG_COLOR_TYPE_PALETTE) png_set_palette_to_rgb(png);
  if (colourType == PNG_COLOR_TYPE_GRAY && depth < 8) png_set_expand_gray_1_2_4_to_8(png);
  if (png_get_valid(png, info, PNG_INFO_tRNS)) png_set_tRNS_to_alpha(png);
  if (colourType == PNG_COLOR_TYPE_GRAY || colourType == PNG_COLOR_TYPE_GRAY_ALPHA) png_set_gray_to_rgb(png);
  png_set_add_alpha(png, 0xFF, PNG_FILLER_AFTER);
  png_set_interlace_handling(png);
  png_read_update_info(png, info);
  if (png_get_rowbytes(png, info) != static_cast<png_size_t>(width) * 4) {
    setError(state, "unsupported PNG pixel format");
    png_longjmp(png, 1);
  }
  state->pixels = static_cast<unsigned char*>(std::malloc(static_cast<std::size_t>(width) * height * 4));
  state->rows = static_cast<png_bytep*>(std::malloc(sizeof(png_bytep) * height));
  if (state->pixels == nullptr || state->rows == nullptr) {
    setError(state, "out of memory");
    png_longjmp(png, 1);
  }
  for (png_uint_32 y = 0; y < height; ++y) state->rows[y] = state->pixels + static_cast<std::size_t>(y) * width * 4;
  png_read_image(png, state->rows);
  png_read_end(png, nullptr);
  std::free(state->rows);
  state->rows = nullptr;
  png_destroy_read_struct(&png, &info, nullptr);
  state->width = width;
  state->height = height;
  return true;
}

}  // namespace

PngReadResult readPng(const unsigned char* data, std::size_t size) {
  PngReadResult result;
  if (data == nullptr || size == 0) {
    result.error = "no PNG data";
    return result;
  }
  if (const char* refusal = checkHeader(data, size)) {
    result.error = refusal;
    return result;
  }
  Decode state{data, size, 0, nullptr, nullptr, 0, 0, {}};
  const bool decoded = decode(&state);
  if (decoded) {
    result.ok = true;
    result.image.width = static_cast<int>(state.width);
    result.image.height = static_cast<int>(state.height);
    result.image.pixels.assign(state.pixels, state.pixels + static_cast<std::size_t>(state.width) * state.height * 4);
  } else {
    result.error = state.error[0] != '\0' ? state.error : "corrupt PNG data";
  }
  std::free(state.pixels);
  return result;
}
