// Pixel operations of the memory block.

#include "widgets/base/HvRawBlit.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace {

float unitAmount(float a) { return std::isnan(a) ? 0.0f : std::clamp(a, 0.0f, 1.0f); }

std::uint8_t mixChannel(std::uint32_t old, std::uint8_t now, float a) {
  return static_cast<std::uint8_t>(static_cast<float>(old) * (1.0f - a) + static_cast<float>(now) * a);
}

std::uint32_t blendWord(std::uint32_t old, std::uint8_t red, std::uint8_t green, std::uint8_t blue, float a) {
  const std::uint8_t b = mixChannel(old & 0xFF, blue, a);
  const std::uint8_t g = mixChannel((old >> 8) & 0xFF, green, a);
  const std::uint8_t r = mixChannel((old >> 16) & 0xFF, red, a);
  return (old & 0xFF000000u) | (std::uint32_t{r} << 16) | (std::uint32_t{g} << 8) | b;
}

}  // namespace

HvRawBlit::HvRawBlit(int w, int h) {
  if (w != 0 || h != 0) {
    width = w;
    height = h;
    createBitmap();
  }
}

HvRawBlit::~HvRawBlit() = default;

void HvRawBlit::createBitmap() {
  bitmapHandle = std::make_unique<PixelBlock>(width, height);
  pixels = bitmapHandle->pixels();
  pixelCount = pixels != nullptr ? width * height : 0;
}

void HvRawBlit::resize(int w, int h) {
  if (w == width && h == height) return;
  width = w;
  height = h;
  createBitmap();
}

std::uint32_t HvRawBlit::makePixel(std::uint8_t red, std::uint8_t green, std::uint8_t blue, std::uint8_t alpha) {
  return (std::uint32_t{alpha} << 24) | (std::uint32_t{red} << 16) | (std::uint32_t{green} << 8) | blue;
}

std::uint32_t HvRawBlit::getPixel(int x, int y) const {
  return inside(x, y) ? pixels[static_cast<std::ptrdiff_t>(y) * width + x] : 0;
}

void HvRawBlit::setPixel(int x, int y, CColor c) {
  if (inside(x, y)) pixels[static_cast<std::ptrdiff_t>(y) * width + x] = makePixel(c.red, c.green, c.blue, c.alpha);
}

void HvRawBlit::fill(CColor c) {
  if (pixels == nullptr) return;
  std::fill(pixels, pixels + pixelCount, makePixel(c.red, c.green, c.blue, c.alpha));
}

void HvRawBlit::drawHorizontalLine(int y, int xFrom, int xTo, CColor c) {
  if (pixels == nullptr || y < 0 || y >= height) return;
  const int from = std::max(0, xFrom);
  const int to = std::min(width, xTo);
  for (int x = from; x < to; ++x) setPixel(x, y, c);
}

void HvRawBlit::drawVerticalLine(int x, int yFrom, int yTo, CColor c) {
  if (pixels == nullptr || x < 0 || x >= width) return;
  const int from = std::max(0, yFrom);
  const int to = std::min(height, yTo);
  for (int y = from; y < to; ++y) setPixel(x, y, c);
}

void HvRawBlit::blendPixel(int x, int y, CColor c, float a) {
  if (!inside(x, y)) return;
  std::uint32_t& word = pixels[static_cast<std::ptrdiff_t>(y) * width + x];
  word = blendWord(word, c.red, c.green, c.blue, unitAmount(a));
}

// Steps along the longer axis from the end with the smaller coordinate on it,
// one pixel per step, as many as the ends differ (the far end is left out);
// the other coordinate starts half a pixel in and follows the slope,
// truncated, or rounded to the nearest pixel on a steep line when asked.
template <typename Plot>
void HvRawBlit::walkLine(CPoint from, CPoint to, bool nearestWhenSteep, Plot plot) {
  if (pixels == nullptr) return;
  const long dx = to.x - from.x;
  const long dy = to.y - from.y;
  // Only the steps that land inside the block along the long axis are walked.
  const auto walk = [](long start, long count, long size, auto step) {
    for (long i = std::max(0L, -start), last = std::min(count, size - start); i < last; ++i) step(i);
  };
  if (std::labs(dx) >= std::labs(dy)) {
    if (dx == 0) return;
    const CPoint start = dx > 0 ? from : to;
    const CPoint end = dx > 0 ? to : from;
    const double slope = static_cast<double>(end.y - start.y) / static_cast<double>(end.x - start.x);
    walk(start.x, end.x - start.x, width, [&](long i) {
      plot(start.x + i, static_cast<long>(static_cast<double>(start.y) + 0.5 + slope * static_cast<double>(i)));
    });
    return;
  }
  const CPoint start = dy > 0 ? from : to;
  const CPoint end = dy > 0 ? to : from;
  const double slope = static_cast<double>(end.x - start.x) / static_cast<double>(end.y - start.y);
  walk(start.y, end.y - start.y, height, [&](long i) {
    const double x = static_cast<double>(start.x) + 0.5 + slope * static_cast<double>(i);
    plot(nearestWhenSteep ? static_cast<long>(std::floor(x)) : static_cast<long>(x), start.y + i);
  });
}

void HvRawBlit::drawLine(CPoint from, CPoint to, CColor c) {
  walkLine(from, to, true, [&](long x, long y) {
    if (x >= 0 && y >= 0 && x < width && y < height) setPixel(static_cast<int>(x), static_cast<int>(y), c);
  });
}

void HvRawBlit::blendLine(CPoint from, CPoint to, CColor c, float a) {
  walkLine(from, to, false, [&](long x, long y) {
    if (x >= 0 && y >= 0 && x < width && y < height) blendPixel(static_cast<int>(x), static_cast<int>(y), c, a);
  });
}

void HvRawBlit::blendWith(const HvRawBlit* other, float a) {
  if (other == nullptr || pixels == nullptr || other->pixels == nullptr) return;
  a = unitAmount(a);
  const int count = std::min(pixelCount, other->pixelCount);
  for (int i = 0; i < count; ++i) {
    const std::uint32_t theirs = other->pixels[i];
    pixels[i] = blendWord(pixels[i], static_cast<std::uint8_t>(theirs >> 16), static_cast<std::uint8_t>(theirs >> 8),
                          static_cast<std::uint8_t>(theirs), a);
  }
}

void HvRawBlit::blitTo(CDrawContext* context, CRect destination, CPoint source) {
  if (bitmapHandle != nullptr) bitmapHandle->copyInto(context, destination, source);
}
