#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/gui/vstgui/CDrawContext.h"
#include "tests/support/SurfaceProbes.h"

namespace {

using testing_support::fillSurface;
using testing_support::inkBounds;
using testing_support::makeSurface;
using testing_support::rowPattern;
using testing_support::surfacePixel;

constexpr CColor kGround{0, 0, 0, 255};
constexpr CColor kInk{250, 200, 10, 255};

std::string pattern(cairo_surface_t* surface, int y, int x0, int x1) {
  const std::vector<char> row = rowPattern(surface, y, x0, x1, kInk);
  return std::string(row.begin(), row.end());
}

std::string column(cairo_surface_t* surface, int x, int y0, int y1) {
  std::string out;
  for (int y = y0; y < y1; ++y) out += surfacePixel(surface, x, y) == kInk ? 'X' : '.';
  return out;
}

class DrawContextTest : public testing::Test {
 protected:
  ~DrawContextTest() override { cairo_surface_destroy(surface); }
  CRect ink() { return inkBounds(surface, CRect(0, 0, 40, 30), kGround); }

  cairo_surface_t* surface = makeSurface(40, 30, kGround);
};

TEST_F(DrawContextTest, FilledRectangleCoversLeftToRightMinusOne) {
  {
    CDrawContext context(surface);
    // The colour's alpha is ignored.
    context.setFillColor(CColor{kInk.red, kInk.green, kInk.blue, 0});
    context.drawRect(CRect(3, 4, 10, 7), kDrawFilled);
    context.fillRect(CRect(20, 20, 20, 25));  // no width: nothing
  }
  EXPECT_EQ(ink(), CRect(3, 4, 10, 7));
  EXPECT_EQ(surfacePixel(surface, 9, 6), kInk);
}

TEST_F(DrawContextTest, StrokedRectangleFramesTheCoveredPixels) {
  {
    CDrawContext context(surface);
    context.setFrameColor(kInk);
    context.setLineWidth(0);
    context.drawRect(CRect(2, 2, 8, 6));
  }
  EXPECT_EQ(pattern(surface, 2, 0, 10), "..XXXXXX..");
  EXPECT_EQ(pattern(surface, 3, 0, 10), "..X....X..");
  EXPECT_EQ(pattern(surface, 5, 0, 10), "..XXXXXX..");
  EXPECT_EQ(pattern(surface, 6, 0, 10), "..........");
}

TEST_F(DrawContextTest, WideFrameLiesInside) {
  {
    CDrawContext context(surface);
    context.setFrameColor(kInk);
    context.setFillColor(CColor{1, 2, 3, 255});
    context.setLineWidth(2);
    context.drawRect(CRect(1, 1, 9, 9), kDrawFilledAndStroked);
  }
  EXPECT_EQ(pattern(surface, 1, 0, 10), ".XXXXXXXX.");
  EXPECT_EQ(pattern(surface, 2, 0, 10), ".XXXXXXXX.");
  EXPECT_EQ(pattern(surface, 3, 0, 10), ".XX....XX.");
  EXPECT_EQ(surfacePixel(surface, 4, 4), (CColor{1, 2, 3, 255}));
}

TEST_F(DrawContextTest, AxisLinesLieOnWholePixelsWithoutTheirEndPoint) {
  struct Case {
    const char* name;
    CPoint from, to;
    CCoord width;
    int row;  // the row (or column for vertical lines) to read
    bool vertical;
    const char* expected;  // pixels 0..19 of that row or column
    CLineStyle style = kLineSolid;
  };
  const Case cases[] = {
      {"rightwards", {3, 5}, {9, 5}, 1, 5, false, "...XXXXXX..........."},
      {"leftwards", {9, 5}, {3, 5}, 1, 5, false, "....XXXXXX.........."},
      {"width 0", {3, 5}, {6, 5}, 0, 5, false, "...XXX.............."},
      {"downwards", {4, 2}, {4, 6}, 1, 4, true, "..XXXX.............."},
      {"upwards", {4, 6}, {4, 2}, 1, 4, true, "...XXXX............."},
      {"dashed", {2, 5}, {14, 5}, 1, 5, false, "..X.X.X.X.X.X.......", kLineOnOffDash},
      {"dashed wide", {2, 5}, {14, 5}, 2, 5, false, "..XX..XX..XX........", kLineOnOffDash},
      {"one pixel long", {7, 5}, {8, 5}, 1, 5, false, ".......X............"},
      {"no length", {7, 5}, {7, 5}, 1, 5, false, "...................."},
  };
  for (const Case& c : cases) {
    fillSurface(surface, kGround);
    {
      CDrawContext context(surface);
      context.setFrameColor(kInk);
      context.setLineWidth(c.width);
      context.setLineStyle(c.style);
      context.moveTo(c.from);
      context.lineTo(c.to);
      EXPECT_EQ(context.getPenPosition(), c.to);
    }
    const std::string got = c.vertical ? column(surface, c.row, 0, 20) : pattern(surface, c.row, 0, 20);
    EXPECT_EQ(got, c.expected) << c.name;
    const CRect bounds = ink();
    if (!bounds.isEmpty()) {
      EXPECT_EQ(c.vertical ? bounds.width() : bounds.height(), std::max<CCoord>(1, c.width)) << c.name;
    }
  }
}

TEST_F(DrawContextTest, ThreePixelLineIsCentredOnItsRow) {
  {
    CDrawContext context(surface);
    context.setFrameColor(kInk);
    context.setLineWidth(3);
    context.moveTo(CPoint(2, 10));
    context.lineTo(CPoint(12, 10));
  }
  EXPECT_EQ(ink(), CRect(2, 9, 12, 12));
}

TEST_F(DrawContextTest, SlantedLinesAreAntialiased) {
  {
    CDrawContext context(surface);
    context.setFrameColor(kWhiteCColor);
    context.moveTo(CPoint(1, 1));
    context.lineTo(CPoint(30, 11));
  }
  int partial = 0;
  for (int y = 0; y < 15; ++y) {
    for (int x = 0; x < 35; ++x) {
      const CColor c = surfacePixel(surface, x, y);
      partial += c.red > 0 && c.red < 255;
    }
  }
  EXPECT_GT(partial, 10);
}

TEST_F(DrawContextTest, ClipAndOriginLimitAndMoveEverything) {
  {
    CDrawContext context(surface);
    context.setOffset(CPoint(10, 5));
    context.setClipRect(CRect(0, 0, 4, 3));  // (10, 5) .. (14, 8) on the surface
    CRect clip;
    EXPECT_EQ(context.getClipRect(clip), CRect(0, 0, 4, 3));
    context.setFillColor(kInk);
    context.fillRect(CRect(-5, -5, 20, 20));
    context.resetClipRect();
    context.setFrameColor(kInk);
    context.moveTo(CPoint(0, 20));
    context.lineTo(CPoint(3, 20));  // surface row 25, columns 10..12
  }
  EXPECT_EQ(inkBounds(surface, CRect(0, 0, 40, 20), kGround), CRect(10, 5, 14, 8));
  EXPECT_EQ(pattern(surface, 25, 8, 15), "..XXX..");
}

TEST_F(DrawContextTest, ClipStaysWithinTheSurface) {
  CDrawContext context(surface);
  context.setClipRect(CRect(-10, -10, 100, 100));
  CRect clip;
  EXPECT_EQ(context.getClipRect(clip), CRect(0, 0, 40, 30));
}

class TextTest : public testing::Test {
 protected:
  ~TextTest() override { cairo_surface_destroy(surface); }
  cairo_surface_t* surface = makeSurface(200, 40, kGround);
};

TEST_F(TextTest, StringInkStaysInTheBoxItsWidthGivesInEveryAlignment) {
  const CFontDesc font("Arial", 12, 0);
  const CRect box(20, 5, 180, 25);
  for (const char* text : {"Halvardsoft", "W", "j", "(Pelkor) 1.0.0.000", "Mw|_"}) {
    for (const CHoriTxtAlign align : {kLeftText, kCenterText, kRightText}) {
      fillSurface(surface, kGround);
      CCoord width = 0;
      {
        CDrawContext context(surface);
        context.setFont(&font, 12);
        context.setFontColor(kWhiteCColor);
        width = context.getStringWidth(text);
        context.drawString(text, box, false, align);
      }
      ASSERT_GT(width, 0) << text;
      CCoord left = box.left;
      if (align == kCenterText) left = box.left + (box.width() - width) / 2;
      if (align == kRightText) left = box.right - width;
      const CRect ink = inkBounds(surface, CRect(0, 0, 200, 40), kGround);
      ASSERT_FALSE(ink.isEmpty()) << text;
      EXPECT_GE(ink.left, left) << text << " align " << align;
      EXPECT_LE(ink.right, left + width) << text << " align " << align;
      EXPECT_GE(ink.top, box.top) << text;
      EXPECT_LE(ink.bottom, box.bottom) << text;
      // The box is tight: the ink reaches near both of its ends.
      EXPECT_LE(ink.left - left + (left + width - ink.right), 4) << text;
    }
  }
}

TEST_F(TextTest, TextIsCentredVerticallyAndSizedByTheFont) {
  CCoord small = 0;
  CCoord large = 0;
  {
    CDrawContext context(surface);
    EXPECT_EQ(context.getStringWidth(""), 0);
    EXPECT_EQ(context.getStringWidth(nullptr), 0);
    context.setFont(nullptr, 10);
    small = context.getStringWidth("Pelkor");
    const CFontDesc big("Arial", 20);
    context.setFont(&big);
    EXPECT_EQ(context.getFontSize(), 20);
    large = context.getStringWidth("Pelkor");
    context.setFontColor(kWhiteCColor);
    context.drawString("xxxx", CRect(0, 0, 200, 40), false, kLeftText);
  }
  EXPECT_GT(large, small * 3 / 2);
  const CRect ink = inkBounds(surface, CRect(0, 0, 200, 40), kGround);
  // Lower-case x sits a little below the middle of its line box; allow for it.
  EXPECT_NEAR((ink.top + ink.bottom) / 2.0, 20.0, 4.0);
}

TEST_F(TextTest, OpaqueTextFillsItsRectangleAndBadBytesDrawAsQuestionMarks) {
  CCoord question = 0;
  CCoord bad = 0;
  {
    CDrawContext context(surface);
    context.setFillColor(CColor{9, 9, 9, 0});
    context.drawString("", CRect(0, 0, 10, 10), true);
    question = context.getStringWidth("a??b");
    bad = context.getStringWidth("a\xff\x01" "b");
    context.setFontColor(kWhiteCColor);
    context.drawString("\xc3\x28\xe2\x82", CRect(50, 0, 150, 40), false, kLeftText);
  }
  EXPECT_EQ(surfacePixel(surface, 5, 5), (CColor{9, 9, 9, 255}));
  EXPECT_EQ(question, bad);
  EXPECT_FALSE(inkBounds(surface, CRect(50, 0, 150, 40), kGround).isEmpty());
}

TEST_F(TextTest, ValidUtf8IsDrawnAsIs) {
  CDrawContext context(surface);
  EXPECT_NE(context.getStringWidth("caf\xc3\xa9"), context.getStringWidth("caf??"));
}

}  // namespace
