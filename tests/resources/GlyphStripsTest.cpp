// The picture fonts' glyph strips: one 11-pixel cell per character from the
// space down to the tilde and an empty last cell, each glyph's ink within its
// width, and inks that read on the grounds the fonts are drawn on.

#include <gtest/gtest.h>

#include <cmath>

#include "resources/BitmapResources.h"
#include "resources/BitmapTable.h"
#include "resources/GlyphWidths.h"
#include "tests/resources/PngPixels.h"

namespace {

// The widths of the characters 32..126, as the fonts' table gives them.
constexpr int kExpectedWidths[95] = {
    2, 3, 5, 6, 6, 8, 7, 5, 4, 4, 4, 6, 3, 5, 2, 3, 6, 4, 6, 6, 5, 6, 6, 6, 6, 6, 2, 2, 6, 6, 6, 6,
    10, 7, 6, 7, 7, 6, 5, 7, 6, 2, 5, 6, 5, 8, 6, 7, 6, 7, 6, 6, 6, 6, 7, 10, 7, 6, 6, 4, 3, 3, 4, 8,
    2, 7, 6, 7, 7, 5, 5, 7, 6, 2, 5, 6, 5, 8, 6, 7, 6, 7, 6, 6, 6, 6, 7, 10, 7, 6, 6, 4, 2, 4, 1};

TEST(GlyphStrips, WidthTableIsTheFontsTable) {
  for (int g = 0; g < kGlyphCount; ++g) EXPECT_EQ(kPictureFontGlyphWidths[g], kExpectedWidths[g]) << "character " << g + 32;
  EXPECT_EQ(kGlyphCellHeight, 11);
}

TEST(GlyphStrips, EachGlyphKeepsItsInkWithinItsWidthAndCell) {
  for (const int id : {1120, 1121}) {
    const PngPixels png = decodePng(findBitmapResource(id));
    ASSERT_EQ(png.height, 96 * kGlyphCellHeight);
    for (int g = 0; g < 96; ++g) {
      const int width = g < kGlyphCount ? kPictureFontGlyphWidths[g] : 0;
      int inkOutside = 0;
      int strongInk = 0;
      for (int y = 0; y < kGlyphCellHeight; ++y) {
        for (int x = 0; x < png.width; ++x) {
          const Rgba p = png.at(x, g * kGlyphCellHeight + y);
          if (x >= width) inkOutside += p.alpha != 0;
          strongInk += p.alpha >= 128;
        }
      }
      SCOPED_TRACE("bitmap " + std::to_string(id) + " cell " + std::to_string(g));
      EXPECT_EQ(inkOutside, 0);
      // The space and the last cell are empty; every printing character has ink.
      if (g == 0 || g == 95) {
        EXPECT_EQ(strongInk, 0);
      } else {
        EXPECT_GT(strongInk, 0);
      }
    }
  }
}


TEST(GlyphStrips, InksReadOnMenusAndOnTheInfoLine) {
  const Rgba menu{54, 54, 57, 255};
  const PngPixels infoLine = decodePng(findBitmapResource(1020));
  const Rgba infoGround = infoLine.at(infoLine.width / 2, infoLine.height / 2);
  for (const int id : {1120, 1121}) {
    const PngPixels png = decodePng(findBitmapResource(id));
    Rgba ink{0, 0, 0, 0};
    for (const Rgba p : png.pixels)
      if (p.alpha > ink.alpha) ink = p;
    ASSERT_EQ(ink.alpha, 255) << id;
    EXPECT_GE(contrastRatio(ink, menu), 4.5) << id;
    EXPECT_GE(contrastRatio(ink, infoGround), 4.5) << id;
  }
}

}  // namespace
