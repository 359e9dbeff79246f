#include <gtest/gtest.h>

#include <cstring>

#include "platform/gui/vstgui/CBitmap.h"
#include "resources/BitmapTable.h"
#include "tests/support/SurfaceProbes.h"
#include "tests/support/WidgetRig.h"

namespace {

using testing_support::frameShownIn;

bool sameFrames(const RgbaImage& strip, int frameHeight, int a, int b) {
  const std::size_t bytes = static_cast<std::size_t>(strip.width) * static_cast<std::size_t>(frameHeight) * 4;
  return std::memcmp(&strip.pixels[bytes * static_cast<std::size_t>(a)], &strip.pixels[bytes * static_cast<std::size_t>(b)],
                     bytes) == 0;
}

// Every frame of every strip of the window, drawn as a control draws it,
// is recognised: frame k, or the first frame identical to it.
TEST(StripFramesTest, FrameShownInFindsEachFrameOfEachStrip) {
  constexpr CColor kGround{30, 30, 30, 255};
  int strips = 0;
  for (int id = kFirstBitmapId; id <= kLastBitmapId; ++id) {
    const BitmapInfo* info = findBitmapInfo(id);
    if (info->frames < 2) continue;
    ++strips;
    CBitmap strip(static_cast<long>(id));
    ASSERT_TRUE(strip.isLoaded()) << id;
    cairo_surface_t* surface = testing_support::makeSurface(info->width + 4, info->frameHeight + 4, kGround);
    const CRect rect(2, 2, 2 + info->width, 2 + info->frameHeight);
    for (int k = 0; k < info->frames; ++k) {
      testing_support::fillSurface(surface, kGround);
      {
        CDrawContext context(surface);
        strip.draw(&context, rect, CPoint(0, static_cast<CCoord>(k) * info->frameHeight));
      }
      int expected = k;
      while (expected > 0 && sameFrames(strip.picture(), info->frameHeight, expected - 1, k)) --expected;
      for (int j = 0; j < expected; ++j) {
        if (sameFrames(strip.picture(), info->frameHeight, j, k)) expected = j;
      }
      ASSERT_EQ(frameShownIn(surface, rect, strip, info->frameHeight, kGround), expected) << id << " frame " << k;
    }
    cairo_surface_destroy(surface);
  }
  EXPECT_GT(strips, 80);
}

TEST(StripFramesTest, RigFindsTheFrameOfANumberedStrip) {
  testing_support::WidgetRig rig;
  CBitmap strip(testing_support::numberedStrip(20, 10, 12));
  for (const int k : {0, 5, 11}) {
    CDrawContext context(rig.surface());
    strip.draw(&context, CRect(100, 100, 120, 110), CPoint(0, k * 10));
    EXPECT_EQ(rig.frameShownIn(CRect(100, 100, 120, 110), strip), k);
  }
  EXPECT_EQ(rig.frameShownIn(CRect(100, 100, 100, 110), strip), -1);
  EXPECT_TRUE(rig.regionIs(CRect(100, 100, 120, 110), strip.picture().at(0, 110), 0));
  EXPECT_FALSE(rig.regionIs(CRect(90, 100, 120, 110), strip.picture().at(0, 110), 2));
}

}  // namespace
