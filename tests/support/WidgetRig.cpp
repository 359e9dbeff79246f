// The widget tests' frame and probes.

#include "tests/support/WidgetRig.h"

#include <cstdlib>
#include <limits>

#include "tests/support/SurfaceProbes.h"

namespace testing_support {

WidgetRig::WidgetRig(HvEditorBase* editorBase)
    : frame(new HvFrame(CRect(0, 0, kWidth, kHeight), &window, &edits, editorBase)) {
  pages.setFlag(0);
}

WidgetRig::~WidgetRig() { delete frame; }

CMouseEventResult WidgetRig::click(CCoord x, CCoord y, long buttons) {
  const CMouseEventResult result = window.press(x, y, buttons);
  window.release(x, y);
  return result;
}

CMouseEventResult WidgetRig::drag(CPoint from, CPoint to, long buttons) {
  const CMouseEventResult result = window.press(from.x, from.y, buttons);
  window.move(to.x, to.y);
  window.release(to.x, to.y);
  return result;
}

void WidgetRig::idle(int passes) {
  for (int i = 0; i < passes; ++i) frame->idle();
}

CColor WidgetRig::meanColour(const CRect& rect) { return testing_support::meanColour(surface(), rect); }

bool WidgetRig::regionIs(const CRect& rect, CColor colour, int tolerance) {
  return nearColour(meanColour(rect), colour, tolerance);
}

int WidgetRig::frameShownIn(const CRect& rect, const CBitmap& strip, int frameHeight, CColor ground) {
  return testing_support::frameShownIn(surface(), rect, strip, frameHeight, ground);
}

int frameShownIn(cairo_surface_t* surface, const CRect& rect, const CBitmap& strip, int frameHeight, CColor ground) {
  if (frameHeight <= 0) frameHeight = static_cast<int>(rect.height());
  if (rect.isEmpty() || frameHeight <= 0 || !strip.isLoaded()) return -1;
  const int frames = static_cast<int>(strip.getHeight()) / frameHeight;
  const int width = static_cast<int>(std::min<CCoord>(rect.width(), strip.getWidth()));
  const int height = static_cast<int>(std::min<CCoord>(rect.height(), frameHeight));
  std::vector<CColor> shown;
  shown.reserve(static_cast<std::size_t>(width) * static_cast<std::size_t>(height));
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < width; ++x) {
      shown.push_back(surfacePixel(surface, static_cast<int>(rect.left) + x, static_cast<int>(rect.top) + y));
    }
  }
  const RgbaImage& picture = strip.picture();
  const auto over = [](int channel, int alpha, int under) { return (channel * alpha + under * (255 - alpha)) / 255; };
  int best = -1;
  long bestDistance = std::numeric_limits<long>::max();
  for (int k = 0; k < frames; ++k) {
    long distance = 0;
    for (int y = 0; y < height && distance < bestDistance; ++y) {
      for (int x = 0; x < width; ++x) {
        const CColor want = picture.at(x, k * frameHeight + y);
        const CColor got = shown[static_cast<std::size_t>(y) * static_cast<std::size_t>(width) + x];
        distance += std::abs(over(want.red, want.alpha, ground.red) - got.red) +
                    std::abs(over(want.green, want.alpha, ground.green) - got.green) +
                    std::abs(over(want.blue, want.alpha, ground.blue) - got.blue);
      }
    }
    if (distance < bestDistance) {
      bestDistance = distance;
      best = k;
    }
  }
  return best;
}

RgbaImage numberedStrip(int width, int frameHeight, int frames) {
  RgbaImage strip = RgbaImage::filled(width, frameHeight * frames, kBlackCColor);
  for (int k = 0; k < frames; ++k) {
    const CColor colour{static_cast<std::uint8_t>((40 + 20 * k) % 256), static_cast<std::uint8_t>(255 - (10 * k) % 256),
                        static_cast<std::uint8_t>((7 * k) % 256), 255};
    for (int y = 0; y < frameHeight; ++y) {
      for (int x = 0; x < width; ++x) strip.set(x, k * frameHeight + y, colour);
    }
  }
  return strip;
}

}  // namespace testing_support
