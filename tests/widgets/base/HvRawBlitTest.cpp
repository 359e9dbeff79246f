#include <gtest/gtest.h>

#include <cstring>
#include <limits>
#include <string>

#include "tests/support/SurfaceProbes.h"
#include "widgets/base/HvRawBlit.h"

namespace {

constexpr CColor kInk{200, 100, 50, 255};

std::string row(const HvRawBlit& blit, int y) {
  std::string out;
  for (int x = 0; x < blit.width; ++x) out += blit.getPixel(x, y) != 0 ? 'X' : '.';
  return out;
}

std::string picture(const HvRawBlit& blit) {
  std::string out;
  for (int y = 0; y < blit.height; ++y) out += row(blit, y) + "\n";
  return out;
}

TEST(HvRawBlitTest, PixelWordIsBlueGreenRedAlphaInMemory) {
  const std::uint32_t word = HvRawBlit::makePixel(0x11, 0x22, 0x33, 0x44);
  unsigned char bytes[4];
  std::memcpy(bytes, &word, 4);
  EXPECT_EQ(bytes[0], 0x33);
  EXPECT_EQ(bytes[1], 0x22);
  EXPECT_EQ(bytes[2], 0x11);
  EXPECT_EQ(bytes[3], 0x44);
  HvRawBlit blit(3, 2);
  EXPECT_EQ(blit.pixelCount, 6);
  blit.setPixel(2, 1, CColor{0x11, 0x22, 0x33, 0x44});
  EXPECT_EQ(blit.pixels[1 * 3 + 2], word);
}

TEST(HvRawBlitTest, ConstructionAndResize) {
  HvRawBlit none(0, 0);
  EXPECT_EQ(none.pixels, nullptr);
  EXPECT_EQ(none.bitmapHandle, nullptr);
  HvRawBlit flat(0, 4);
  EXPECT_EQ(flat.pixels, nullptr);
  EXPECT_EQ(flat.height, 4);
  EXPECT_EQ(flat.pixelCount, 0);
  flat.fill(kInk);
  flat.setPixel(0, 0, kInk);
  EXPECT_EQ(flat.getPixel(0, 0), 0u);
  flat.resize(2, 4);
  ASSERT_NE(flat.pixels, nullptr);
  flat.fill(kInk);
  flat.resize(2, 4);  // same size: content kept
  EXPECT_EQ(flat.getPixel(1, 3), HvRawBlit::makePixel(200, 100, 50, 255));
  flat.resize(3, 4);  // content lost
  EXPECT_EQ(flat.getPixel(1, 3), 0u);
}

TEST(HvRawBlitTest, LinesLeaveOutTheirFarEnd) {
  struct Case {
    const char* name;
    CPoint from, to;
    const char* expected;
  };
  const Case cases[] = {
      {"horizontal", {1, 1}, {5, 1}, "......\n.XXXX.\n......\n......\n......\n......\n"},
      {"reversed", {5, 1}, {1, 1}, "......\n.XXXX.\n......\n......\n......\n......\n"},
      {"vertical", {2, 0}, {2, 4}, "..X...\n..X...\n..X...\n..X...\n......\n......\n"},
      {"diagonal", {0, 0}, {4, 4}, "X.....\n.X....\n..X...\n...X..\n......\n......\n"},
      {"shallow", {0, 0}, {5, 2}, "XX....\n..XX..\n....X.\n......\n......\n......\n"},
      {"steep", {0, 0}, {2, 5}, "X.....\nX.....\n.X....\n.X....\n..X...\n......\n"},
      {"point", {3, 3}, {3, 3}, "......\n......\n......\n......\n......\n......\n"},
  };
  for (const Case& c : cases) {
    HvRawBlit blit(6, 6);
    blit.drawLine(c.from, c.to, kInk);
    EXPECT_EQ(picture(blit), c.expected) << c.name;
    HvRawBlit blended(6, 6);
    blended.blendLine(c.from, c.to, kInk, 1.0f);
    EXPECT_EQ(picture(blended), c.expected) << c.name << " blended";
  }
}

TEST(HvRawBlitTest, CallsOutsideTheBlockWriteNothing) {
  HvRawBlit blit(4, 3);
  const long far = std::numeric_limits<long>::max() / 4;
  blit.setPixel(-1, 0, kInk);
  blit.setPixel(4, 0, kInk);
  blit.setPixel(0, 3, kInk);
  blit.blendPixel(0, -1, kInk, 0.5f);
  blit.drawHorizontalLine(-1, 0, 4, kInk);
  blit.drawHorizontalLine(3, 0, 4, kInk);
  blit.drawVerticalLine(4, 0, 3, kInk);
  blit.drawLine(CPoint(-10, -5), CPoint(-1, -1), kInk);
  blit.drawLine(CPoint(5, 0), CPoint(far, 2), kInk);
  blit.blendLine(CPoint(0, -far), CPoint(1, -far / 2), kInk, 1.0f);
  EXPECT_EQ(picture(blit), "....\n....\n....\n");
  EXPECT_EQ(blit.getPixel(-1, -1), 0u);
  // Lines through the block are cut to it.
  blit.drawHorizontalLine(1, -100, 100, kInk);
  blit.drawVerticalLine(0, std::numeric_limits<int>::min(), std::numeric_limits<int>::max(), kInk);
  EXPECT_EQ(picture(blit), "X...\nXXXX\nX...\n");
}

TEST(HvRawBlitTest, BlendingTruncatesAndKeepsAlpha) {
  HvRawBlit blit(2, 1);
  blit.setPixel(0, 0, CColor{100, 0, 255, 7});
  blit.blendPixel(0, 0, CColor{201, 255, 0, 99}, 0.5f);
  EXPECT_EQ(blit.getPixel(0, 0), HvRawBlit::makePixel(150, 127, 127, 7));
  blit.blendPixel(0, 0, kInk, std::numeric_limits<float>::quiet_NaN());
  EXPECT_EQ(blit.getPixel(0, 0), HvRawBlit::makePixel(150, 127, 127, 7));
  blit.blendPixel(0, 0, CColor{1, 2, 3, 0}, 7.0f);  // held to 1
  EXPECT_EQ(blit.getPixel(0, 0), HvRawBlit::makePixel(1, 2, 3, 7));

  HvRawBlit other(2, 1);
  other.fill(CColor{0, 0, 200, 0});
  blit.fill(CColor{100, 100, 0, 255});
  blit.blendWith(&other, 0.25f);
  EXPECT_EQ(blit.getPixel(1, 0), HvRawBlit::makePixel(75, 75, 50, 255));
  HvRawBlit small(1, 1);
  small.blendWith(&blit, 1.0f);  // only the pixels both have
  EXPECT_EQ(small.getPixel(0, 0), HvRawBlit::makePixel(75, 75, 50, 0));
  small.blendWith(nullptr, 1.0f);
}

TEST(HvRawBlitTest, BlitCopiesPlainFromTheSourcePointAtTheOrigin) {
  HvRawBlit blit(3, 3);
  blit.fill(CColor{9, 8, 7, 0});
  blit.setPixel(1, 1, kInk);
  cairo_surface_t* surface = testing_support::makeSurface(10, 10, kWhiteCColor);
  {
    CDrawContext context(surface);
    context.setOffset(CPoint(2, 2));
    blit.blitTo(&context, CRect(0, 0, 5, 5), CPoint(1, 1));
  }
  EXPECT_EQ(testing_support::surfacePixel(surface, 2, 2), kInk);
  EXPECT_EQ(testing_support::surfacePixel(surface, 3, 3), (CColor{9, 8, 7, 255}));
  EXPECT_EQ(testing_support::surfacePixel(surface, 4, 4), kWhiteCColor);  // past the block
  EXPECT_EQ(testing_support::surfacePixel(surface, 1, 1), kWhiteCColor);
  cairo_surface_destroy(surface);
}

}  // namespace
