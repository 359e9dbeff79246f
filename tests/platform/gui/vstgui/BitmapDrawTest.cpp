#include <gtest/gtest.h>

#include <vector>

#include "platform/gui/vstgui/CBitmap.h"
#include "tests/support/SurfaceProbes.h"

namespace {

using testing_support::fillSurface;
using testing_support::makeSurface;
using testing_support::nearColour;
using testing_support::surfacePixel;

constexpr CColor kGround{20, 40, 60, 255};

// A 4 x 3 picture whose pixel (x, y) is (10 + x, 100 + y, 200, 255), with the
// key colour at (1, 1) and a half-transparent white at (2, 2).
RgbaImage picture() {
  RgbaImage image = RgbaImage::filled(4, 3, kBlackCColor);
  for (int y = 0; y < 3; ++y) {
    for (int x = 0; x < 4; ++x) image.set(x, y, CColor{std::uint8_t(10 + x), std::uint8_t(100 + y), 200, 255});
  }
  image.set(1, 1, kBitmapKeyColor);
  image.set(2, 2, CColor{255, 255, 255, 128});
  return image;
}

CColor source(int x, int y) { return picture().at(x, y); }

class BitmapDrawTest : public testing::Test {
 protected:
  ~BitmapDrawTest() override {
    bitmap->forget();
    cairo_surface_destroy(surface);
  }
  CColor at(int x, int y) { return surfacePixel(surface, x, y); }

  cairo_surface_t* surface = makeSurface(12, 10, kGround);
  CBitmap* bitmap = new CBitmap(picture());
};

enum class Mode { kDraw, kTransparent, kAlpha };

struct DrawCase {
  const char* name;
  Mode mode;
  CRect destination;
  CPoint offset;
  CRect clip;  // empty: none
};

TEST_F(BitmapDrawTest, PutsTheSourcePixelsFromTheOffsetAndLeavesOutWhatLiesOutside) {
  const DrawCase cases[] = {
      {"whole", Mode::kDraw, {2, 3, 6, 6}, {0, 0}, {}},
      {"from an offset", Mode::kDraw, {0, 0, 3, 2}, {1, 1}, {}},
      {"destination larger than the source", Mode::kDraw, {5, 5, 12, 10}, {2, 1}, {}},
      {"negative offset", Mode::kDraw, {4, 4, 9, 8}, {-2, -1}, {}},
      {"past the surface", Mode::kDraw, {10, 8, 16, 14}, {0, 0}, {}},
      {"clipped", Mode::kDraw, {2, 2, 6, 5}, {0, 0}, {3, 0, 5, 4}},
      {"transparent", Mode::kTransparent, {1, 1, 5, 4}, {0, 0}, {}},
      {"alpha 128", Mode::kAlpha, {1, 1, 5, 4}, {0, 0}, {}},
  };
  for (const DrawCase& c : cases) {
    fillSurface(surface, kGround);
    {
      CDrawContext context(surface);
      if (!c.clip.isEmpty()) context.setClipRect(c.clip);
      if (c.mode == Mode::kDraw) bitmap->draw(&context, c.destination, c.offset);
      if (c.mode == Mode::kTransparent) bitmap->drawTransparent(&context, c.destination, c.offset);
      if (c.mode == Mode::kAlpha) bitmap->drawAlphaBlend(&context, c.destination, c.offset, 128);
    }
    for (int y = 0; y < 10; ++y) {
      for (int x = 0; x < 12; ++x) {
        const int sx = x - static_cast<int>(c.destination.left) + static_cast<int>(c.offset.x);
        const int sy = y - static_cast<int>(c.destination.top) + static_cast<int>(c.offset.y);
        const bool covered = c.destination.pointInside(CPoint(x, y)) && sx >= 0 && sy >= 0 && sx < 4 && sy < 3 &&
                             (c.clip.isEmpty() || c.clip.pointInside(CPoint(x, y)));
        CColor expected = kGround;
        int tolerance = 0;
        if (covered) {
          const CColor s = source(sx, sy);
          double alpha = s.alpha / 255.0;
          if (c.mode == Mode::kTransparent && s == kBitmapKeyColor) alpha = 0;
          if (c.mode == Mode::kAlpha) alpha *= 128 / 255.0;
          const auto mix = [&](int over, int under) { return static_cast<std::uint8_t>(over * alpha + under * (1 - alpha) + 0.5); };
          expected = CColor{mix(s.red, kGround.red), mix(s.green, kGround.green), mix(s.blue, kGround.blue), 255};
          tolerance = alpha == 1.0 || alpha == 0.0 ? 0 : 1;
        }
        EXPECT_TRUE(nearColour(at(x, y), expected, tolerance))
            << c.name << " at " << x << "," << y << ": " << int(at(x, y).red) << "," << int(at(x, y).green) << ","
            << int(at(x, y).blue) << " expected " << int(expected.red) << "," << int(expected.green) << ","
            << int(expected.blue);
      }
    }
  }
}

TEST_F(BitmapDrawTest, OriginMovesTheDestination) {
  {
    CDrawContext context(surface);
    context.setOffset(CPoint(5, 4));
    bitmap->draw(&context, CRect(0, 0, 1, 1), CPoint(3, 0));
  }
  EXPECT_EQ(at(5, 4), source(3, 0));
  EXPECT_EQ(at(0, 0), kGround);
}

TEST(BitmapTest, PlainBitmapIsOpaqueBlackAndEmptyOnesDrawNothing) {
  CBitmap shade(1, 1);
  EXPECT_TRUE(shade.isLoaded());
  EXPECT_EQ(shade.picture().at(0, 0), kBlackCColor);
  cairo_surface_t* surface = makeSurface(3, 3, kWhiteCColor);
  {
    CDrawContext context(surface);
    shade.drawAlphaBlend(&context, CRect(1, 1, 2, 2), CPoint(), 128);
    CBitmap empty(0, 5);
    EXPECT_FALSE(empty.isLoaded());
    empty.draw(&context, CRect(0, 0, 3, 3));
    CBitmap fromEmpty{RgbaImage()};
    EXPECT_EQ(fromEmpty.getWidth(), 0);
    fromEmpty.drawTransparent(&context, CRect(0, 0, 3, 3));
  }
  // Half of white over black: within one level of 127.
  EXPECT_TRUE(nearColour(surfacePixel(surface, 1, 1), CColor{127, 127, 127, 255}, 1));
  EXPECT_EQ(surfacePixel(surface, 0, 0), kWhiteCColor);
  cairo_surface_destroy(surface);
}

class CountedBitmap : public CBitmap {
 public:
  CountedBitmap(int* deleted) : CBitmap(1, 1), deleted_(deleted) {}
  ~CountedBitmap() override { ++*deleted_; }

 private:
  int* deleted_;
};

TEST(BitmapTest, ForgetFreesAtTheLastReferenceOnly) {
  int deleted = 0;
  CBitmap* bitmap = new CountedBitmap(&deleted);
  bitmap->remember();
  bitmap->remember();
  EXPECT_EQ(bitmap->getNbReference(), 3);
  bitmap->forget();
  bitmap->forget();
  EXPECT_EQ(deleted, 0);
  EXPECT_EQ(bitmap->getNbReference(), 1);
  bitmap->forget();
  EXPECT_EQ(deleted, 1);
}

}  // namespace
