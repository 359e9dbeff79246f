// Properties every generated bitmap keeps: neighbouring frames differ,
// opaque pictures are opaque, and nothing shows the key colour (255, 0, 255)
// that transparent drawing skips.

#include <gtest/gtest.h>

#include <cstdlib>

#include "resources/BitmapResources.h"
#include "resources/BitmapTable.h"
#include "tests/resources/PngPixels.h"

namespace {

bool isTranslucentId(int id) { return id == 1021 || id == 1107 || id == 1120 || id == 1121; }

PngPixels decoded(int id) { return decodePng(findBitmapResource(id)); }

// The largest difference of one channel between frames a and b.
int largestDifference(const PngPixels& png, const BitmapInfo& info, int a, int b) {
  int largest = 0;
  for (int y = 0; y < info.frameHeight; ++y) {
    for (int x = 0; x < info.width; ++x) {
      const Rgba p = png.at(x, a * info.frameHeight + y);
      const Rgba q = png.at(x, b * info.frameHeight + y);
      for (const int d : {p.red - q.red, p.green - q.green, p.blue - q.blue, p.alpha - q.alpha})
        largest = std::max(largest, std::abs(d));
    }
  }
  return largest;
}

TEST(BitmapFrames, NeighbouringFramesDiffer) {
  for (int id = kFirstBitmapId; id <= kLastBitmapId; ++id) {
    const BitmapInfo& info = *findBitmapInfo(id);
    const PngPixels png = decoded(id);
    ASSERT_FALSE(png.empty()) << id;
    for (int frame = 1; frame < info.frames; ++frame) {
      // The swing slider's last two frames repeat its last position on the track.
      if (id == 1091 && frame >= 79) continue;
      EXPECT_GE(largestDifference(png, info, frame - 1, frame), 8) << "bitmap " << id << " frames " << frame - 1
                                                                   << " and " << frame;
    }
  }
}

TEST(BitmapFrames, OpaqueExceptGlyphStripsAndKeyOverlays) {
  for (int id = kFirstBitmapId; id <= kLastBitmapId; ++id) {
    if (isTranslucentId(id)) continue;
    const PngPixels png = decoded(id);
    int seeThrough = 0;
    for (const Rgba p : png.pixels) seeThrough += p.alpha != 255;
    EXPECT_EQ(seeThrough, 0) << "bitmap " << id;
  }
}

TEST(BitmapFrames, NoPixelHasTheKeyColour) {
  for (int id = kFirstBitmapId; id <= kLastBitmapId; ++id) {
    const PngPixels png = decoded(id);
    int keyed = 0;
    for (const Rgba p : png.pixels) keyed += p.alpha != 0 && p.red == 255 && p.green == 0 && p.blue == 255;
    EXPECT_EQ(keyed, 0) << "bitmap " << id;
  }
}

}  // namespace
