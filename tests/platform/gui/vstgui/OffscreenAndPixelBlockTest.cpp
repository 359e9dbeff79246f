#include <gtest/gtest.h>

#include <cstring>

#include "platform/gui/vstgui/CBitmap.h"
#include "platform/gui/vstgui/COffscreenContext.h"
#include "platform/gui/vstgui/PixelBlock.h"
#include "tests/support/SurfaceProbes.h"

namespace {

using testing_support::makeSurface;
using testing_support::surfacePixel;

constexpr CColor kGround{30, 30, 30, 255};

void drawScene(CDrawContext* context) {
  context->setFillColor(CColor{200, 10, 10, 255});
  context->fillRect(CRect(2, 2, 30, 20));
  context->setFrameColor(CColor{10, 200, 10, 255});
  context->setLineWidth(1);
  context->moveTo(CPoint(0, 0));
  context->lineTo(CPoint(39, 23));
  context->setLineStyle(kLineOnOffDash);
  context->drawRect(CRect(5, 5, 35, 25));
  context->setFontColor(kWhiteCColor);
  context->drawString("Pelkor", CRect(4, 4, 36, 20));
  RgbaImage image = RgbaImage::filled(3, 3, CColor{0, 0, 255, 100});
  CBitmap bitmap(image);
  bitmap.draw(context, CRect(20, 10, 23, 13));
}

TEST(OffscreenContextTest, CopiedOutEqualsDrawingDirectly) {
  cairo_surface_t* direct = makeSurface(40, 30, kGround);
  cairo_surface_t* copied = makeSurface(40, 30, CColor{1, 2, 3, 255});
  {
    CDrawContext context(direct);
    drawScene(&context);
  }
  {
    COffscreenContext offscreen(40, 30, kGround);
    EXPECT_EQ(offscreen.getWidth(), 40);
    drawScene(&offscreen);
    CDrawContext context(copied);
    offscreen.copyFrom(&context, CRect(0, 0, 40, 30));
  }
  for (int y = 0; y < 30; ++y) {
    for (int x = 0; x < 40; ++x) ASSERT_EQ(surfacePixel(direct, x, y), surfacePixel(copied, x, y)) << x << "," << y;
  }
  cairo_surface_destroy(direct);
  cairo_surface_destroy(copied);
}

TEST(OffscreenContextTest, CopiesAPartFromAnOffsetWithinTheDestinationsClipAndOrigin) {
  cairo_surface_t* surface = makeSurface(20, 20, kGround);
  {
    COffscreenContext offscreen(10, 10, CColor{5, 6, 7, 255});
    offscreen.setFillColor(kWhiteCColor);
    offscreen.fillRect(CRect(4, 4, 5, 5));
    CDrawContext context(surface);
    context.setOffset(CPoint(10, 10));
    context.setClipRect(CRect(0, 0, 3, 3));
    offscreen.copyFrom(&context, CRect(0, 0, 8, 8), CPoint(3, 3));
  }
  EXPECT_EQ(surfacePixel(surface, 11, 11), kWhiteCColor);  // offscreen (4, 4)
  EXPECT_EQ(surfacePixel(surface, 10, 10), (CColor{5, 6, 7, 255}));
  EXPECT_EQ(surfacePixel(surface, 13, 13), kGround);  // outside the clip
  EXPECT_EQ(surfacePixel(surface, 9, 9), kGround);
  cairo_surface_destroy(surface);
}

TEST(PixelBlockTest, PixelsAreBlueGreenRedAlphaRowsTopDownAndCopyPlain) {
  PixelBlock block(4, 3);
  ASSERT_NE(block.pixels(), nullptr);
  EXPECT_EQ(block.width(), 4);
  EXPECT_EQ(block.pixels()[11], 0u);
  // Pixel (2, 1): bytes blue 30, green 20, red 10, alpha 0.
  const unsigned char bytes[4] = {30, 20, 10, 0};
  std::memcpy(&block.pixels()[1 * 4 + 2], bytes, 4);
  block.pixels()[0] = 0x00FF8040;  // red 0xFF, green 0x80, blue 0x40, alpha 0
  cairo_surface_t* surface = makeSurface(10, 10, kGround);
  {
    CDrawContext context(surface);
    context.setOffset(CPoint(1, 1));
    block.copyInto(&context, CRect(2, 2, 9, 9), CPoint(0, 0));
  }
  EXPECT_EQ(surfacePixel(surface, 3, 3), (CColor{0xFF, 0x80, 0x40, 255}));
  EXPECT_EQ(surfacePixel(surface, 5, 4), (CColor{10, 20, 30, 255}));
  EXPECT_EQ(surfacePixel(surface, 6, 5), kBlackCColor);  // block pixels are copied, alpha 0 or not
  EXPECT_EQ(surfacePixel(surface, 7, 3), kGround);        // past the block's width
  EXPECT_EQ(surfacePixel(surface, 3, 6), kGround);        // past its height
  cairo_surface_destroy(surface);
}

TEST(PixelBlockTest, EmptyBlockHasNoPixelsAndCopiesNothing) {
  PixelBlock block(0, 5);
  EXPECT_EQ(block.pixels(), nullptr);
  EXPECT_EQ(block.height(), 0);
  cairo_surface_t* surface = makeSurface(4, 4, kGround);
  {
    CDrawContext context(surface);
    block.copyInto(&context, CRect(0, 0, 4, 4), CPoint());
  }
  EXPECT_EQ(surfacePixel(surface, 1, 1), kGround);
  cairo_surface_destroy(surface);
}

}  // namespace
