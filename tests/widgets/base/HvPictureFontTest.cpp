#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "platform/gui/vstgui/CBitmap.h"
#include "tests/support/SurfaceProbes.h"
#include "widgets/base/HvPictureFont.h"

namespace {

using testing_support::fillSurface;
using testing_support::makeSurface;
using testing_support::surfacePixel;

constexpr CColor kGround{0, 0, 0, 255};

CColor glyphColour(int glyph) {
  return CColor{static_cast<std::uint8_t>(2 * glyph + 1), static_cast<std::uint8_t>(100 + glyph),
                static_cast<std::uint8_t>(250 - glyph), 255};
}

// 96 cells of 11 x 11, cell g filled with glyphColour(g); the key colour in
// the rightmost column of every cell.
CBitmap* glyphStrip() {
  RgbaImage image = RgbaImage::filled(11, 96 * 11, kGround);
  for (int g = 0; g < 96; ++g) {
    for (int y = 0; y < 11; ++y) {
      for (int x = 0; x < 11; ++x) image.set(x, g * 11 + y, x == 10 ? kBitmapKeyColor : glyphColour(g));
    }
  }
  return new CBitmap(image);
}

struct GlyphRun {
  int glyph;  // -1: background
  int start;
  int width;
  bool operator==(const GlyphRun&) const = default;
};

// The runs of glyph colours along row y, background runs left out.
std::vector<GlyphRun> glyphRuns(cairo_surface_t* surface, int y, int width) {
  std::vector<GlyphRun> runs;
  for (int x = 0; x < width; ++x) {
    const CColor c = surfacePixel(surface, x, y);
    int glyph = -1;
    for (int g = 0; g < 96; ++g) {
      if (c == glyphColour(g)) glyph = g;
    }
    if (glyph < 0) continue;
    if (!runs.empty() && runs.back().glyph == glyph && runs.back().start + runs.back().width == x) {
      ++runs.back().width;
    } else {
      runs.push_back({glyph, x, 1});
    }
  }
  return runs;
}

class HvPictureFontTest : public testing::Test {
 protected:
  HvPictureFontTest() {
    font.setGlyphBitmap(strip);
    font.cellHeight = 11;
  }
  ~HvPictureFontTest() override {
    strip->forget();
    cairo_surface_destroy(surface);
  }
  std::vector<GlyphRun> draw(const CRect& rect, const char* text, int align, bool centre = false, bool shorten = false) {
    fillSurface(surface, kGround);
    CDrawContext context(surface);
    font.drawString(&context, rect, text, align, centre, shorten);
    return glyphRuns(surface, static_cast<int>(rect.top) + (centre ? (rect.height() - 11) / 2 : 0), 200);
  }

  CBitmap* strip = glyphStrip();
  HvPictureFont font;
  cairo_surface_t* surface = makeSurface(200, 40, kGround);
};

constexpr int g(char c) { return c - 32; }

TEST(HvPictureFontDefaultsTest, StartsWithTheTableDefaults) {
  HvPictureFont font;
  EXPECT_EQ(font.glyphBitmap, nullptr);
  EXPECT_EQ(font.cellHeight, 10);
  for (const std::uint8_t width : font.glyphWidths) EXPECT_EQ(width, 10);
  EXPECT_EQ(font.name, "none");
  EXPECT_EQ(font.letterSpacing, 0);
  EXPECT_FALSE(font.transparent);
  EXPECT_FALSE(font.condensed);
  const std::uint8_t widths[8] = {1, 2, 3, 4, 5, 6, 7, 8};
  font.setGlyphWidths(90, widths);  // 90..94 kept, the rest past the table ignored
  EXPECT_EQ(font.glyphWidths[94], 5);
  font.setGlyphWidth(95, 1);
  font.setGlyphWidth(-1, 1);
  EXPECT_EQ(font.glyphWidths[0], 10);
}

TEST_F(HvPictureFontTest, WidthIsTheGlyphWidthsPlusSpacingPerCharacter) {
  font.setGlyphWidth(g('a'), 5);
  font.setGlyphWidth(g('b'), 6);
  font.letterSpacing = 1;
  EXPECT_EQ(font.getStringWidth(""), 0);
  EXPECT_EQ(font.getStringWidth(nullptr), 0);
  EXPECT_EQ(font.getStringWidth("ab"), 13);
  font.condenseAmount = 2;
  font.condensed = true;
  EXPECT_EQ(font.getStringWidth("ab"), 9);
  font.condensed = false;
  // Outside 32..126, bytes from 128 too: the question mark's width.
  font.setGlyphWidth(g('?'), 4);
  for (const char* odd : {"\x01", "\x7f", "\x80", "\xff", "\x1f"}) EXPECT_EQ(font.getStringWidth(odd), 5) << int(odd[0]);
}

TEST_F(HvPictureFontTest, GlyphsAreDrawnFromTheirCellsAtTheirWidthsAfterTheSpacing) {
  font.setGlyphWidth(g('a'), 5);
  font.setGlyphWidth(g('b'), 6);
  font.letterSpacing = 1;
  EXPECT_EQ(draw(CRect(10, 5, 190, 30), "ab\xe9", 0),
            (std::vector<GlyphRun>{{g('a'), 11, 5}, {g('b'), 17, 6}, {g('?'), 24, 10}}));
}

TEST_F(HvPictureFontTest, TransparentFontsLeaveOutTheKeyColour) {
  font.setGlyphWidth(g('a'), 11);
  draw(CRect(10, 5, 190, 30), "a", 0);
  EXPECT_EQ(surfacePixel(surface, 20, 5), kBitmapKeyColor);
  font.transparent = true;
  draw(CRect(10, 5, 190, 30), "a", 0);
  EXPECT_EQ(surfacePixel(surface, 20, 5), kGround);
  EXPECT_EQ(surfacePixel(surface, 19, 5), glyphColour(g('a')));
}

TEST_F(HvPictureFontTest, AlignmentsAndVerticalCentring) {
  // "abc" is 30 wide with the default widths.
  struct Case {
    int align;
    CRect rect;
    int start;
  };
  const Case cases[] = {
      {0, {10, 5, 61, 30}, 10},
      {1, {10, 5, 61, 30}, 20},  // (51 - 30) / 2 = 10, the fraction dropped
      {2, {10, 5, 61, 30}, 20},
      {2, {10, 5, 40, 30}, 10},  // exactly as wide: not smaller, so left
      {2, {10, 5, 35, 30}, 10},
      {1, {10, 5, 35, 30}, 10},  // too wide, not shortened: the left edge
  };
  for (const Case& c : cases) {
    const auto runs = draw(c.rect, "abc", c.align);
    ASSERT_EQ(runs.size(), 3u) << c.align << " " << c.rect.right;
    EXPECT_EQ(runs[0].start, c.start) << c.align << " " << c.rect.right;
  }
  // Centred vertically: an 11-pixel cell in 25 rows starts 7 rows down.
  fillSurface(surface, kGround);
  {
    CDrawContext context(surface);
    font.drawString(&context, CRect(10, 5, 100, 30), "a", 0, true, false);
  }
  EXPECT_EQ(surfacePixel(surface, 12, 11), kGround);
  EXPECT_EQ(surfacePixel(surface, 12, 12), glyphColour(g('a')));
  EXPECT_EQ(surfacePixel(surface, 12, 22), glyphColour(g('a')));
  EXPECT_EQ(surfacePixel(surface, 12, 23), kGround);
}

TEST_F(HvPictureFontTest, TooWideTextLosesACharacterEndsInDotsAndIsCondensed) {
  for (const char c : std::string("abcdef.")) font.setGlyphWidth(g(c), 6);
  font.letterSpacing = 2;
  // "abcdef" is 48 wide; the rectangle is 45.
  const auto runs = draw(CRect(0, 5, 45, 30), "abcdef", 0, false, true);
  EXPECT_EQ(runs,
            (std::vector<GlyphRun>{{g('a'), 2, 6}, {g('b'), 10, 6}, {g('c'), 18, 6}, {g('.'), 26, 6}, {g('.'), 34, 6}}));
  EXPECT_FALSE(font.condensed);
  // Centred and shortened: the shortened text (40 wide) is centred.
  const auto centred = draw(CRect(0, 5, 45, 30), "abcdef", 1, false, true);
  EXPECT_EQ(centred.front().start, (45 - 40) / 2 + 2);
  // Align 2: the shortened text fits, so it is centred too.
  EXPECT_EQ(draw(CRect(0, 5, 45, 30), "abcdef", 2, false, true).front().start, 4);
  // Condensed spacing alone may make it fit: then nothing is cut.
  font.condenseAmount = 1;
  EXPECT_EQ(draw(CRect(0, 5, 45, 30), "abcdef", 0, false, true).size(), 6u);
  EXPECT_EQ(draw(CRect(0, 5, 45, 30), "abcdef", 0, false, true)[1].start, 8);
}

TEST_F(HvPictureFontTest, ShorteningTable) {
  for (const char c : std::string("abcdefghij.")) font.setGlyphWidth(g(c), 5);
  struct Case {
    const char* source;
    int maxWidth;
    const char* expected;
  };
  const Case cases[] = {
      {"abcdefghij", 50, "abcdefghij"},  // fits
      {"abcdefghij", 49, "abcdefg.."},
      {"abcdefghij", 30, "abcd.."},
      {"abcdefghij", 15, "ab"},  // "a.." fits, becomes the first two characters
      {"abcdefghij", 9, "a"},    // two do not fit
      {"abcdefghij", 14, "a"},   // ".." left: the first character
      {"abcdefghij", 0, "a"},
      {"abc", 10, "a"},
      {"ab", 5, "a"},
      {"a", 2, "a"},
  };
  for (const Case& c : cases) {
    char text[32];
    std::strcpy(text, c.source);
    font.shortenToFit(c.source, text, c.maxWidth);
    EXPECT_STREQ(text, c.expected) << c.source << " in " << c.maxWidth;
  }
}

TEST_F(HvPictureFontTest, UnfittableTextEndsAsItsFirstCharacterAndLongTextIsNotShortened) {
  EXPECT_EQ(draw(CRect(0, 5, 3, 30), "abcdef", 0, false, true), (std::vector<GlyphRun>{{g('a'), 0, 10}}));
  // 128 characters or more are drawn as they are, past the rectangle.
  const std::string longText(130, 'x');
  EXPECT_EQ(draw(CRect(0, 5, 50, 30), longText.c_str(), 0, false, true), (std::vector<GlyphRun>{{g('x'), 0, 200}}));
}

TEST_F(HvPictureFontTest, NothingWithoutABitmapOrText) {
  HvPictureFont bare;
  EXPECT_TRUE(draw(CRect(0, 5, 100, 30), nullptr, 0).empty());
  fillSurface(surface, kGround);
  CDrawContext context(surface);
  bare.drawString(&context, CRect(0, 5, 100, 30), "abc", 0, false, false);
  bare.drawStringAlpha(&context, 0, 5, 100, 30, "abc", 255, false);
  EXPECT_TRUE(glyphRuns(surface, 5, 200).empty());
}

TEST_F(HvPictureFontTest, AlphaDrawingBlendsFromTheTopNeverCondensed) {
  font.letterSpacing = 1;
  font.condenseAmount = 5;
  font.condensed = true;  // ignored here
  fillSurface(surface, kGround);
  {
    CDrawContext context(surface);
    font.drawStringAlpha(&context, 10, 5, 60, 30, "ab", 128, true);  // 22 wide: starts at 10 + 14
  }
  const CColor half = surfacePixel(surface, 25, 5);
  const CColor full = glyphColour(g('a'));
  EXPECT_NEAR(half.red, full.red * 128 / 255, 1);
  EXPECT_NEAR(half.green, full.green * 128 / 255, 1);
  EXPECT_EQ(surfacePixel(surface, 24, 5), kGround);
  EXPECT_EQ(surfacePixel(surface, 25, 4), kGround);
}

}  // namespace
