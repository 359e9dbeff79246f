#include <gtest/gtest.h>

#include <string>

#include "platform/gui/vstgui/CBitmap.h"
#include "platform/gui/vstgui/COffscreenContext.h"
#include "tests/support/SurfaceProbes.h"
#include "widgets/controls/PopupFrameSkin.h"

namespace {

using testing_support::rowPattern;

constexpr CColor kCorner{250, 0, 0, 255};
constexpr CColor kEdgeStart{0, 250, 0, 255};
constexpr CColor kEdgeRest{0, 0, 250, 255};
constexpr CColor kFill{90, 90, 90, 255};

// An edge tile 3 x 3 whose first column (or row) is kEdgeStart, so that every tile's start shows.
CBitmap* edgeTile() {
  RgbaImage tile = RgbaImage::filled(3, 3, kEdgeRest);
  for (int i = 0; i < 3; ++i) {
    tile.set(0, i, kEdgeStart);
    tile.set(i, 0, kEdgeStart);
  }
  return new CBitmap(tile);
}

TEST(PopupFrameSkin, IsValidWithCornersAndTopAndBottomAndCompleteWithAllEight) {
  CBitmap piece(2, 2);
  PopupFrameSkin skin;
  EXPECT_FALSE(skin.valid);
  skin.set(kFill, &piece, &piece, &piece, &piece, &piece, nullptr, &piece, &piece);
  EXPECT_FALSE(skin.valid);
  skin.set(kFill, &piece, &piece, &piece, &piece, &piece, &piece, nullptr, nullptr);
  EXPECT_TRUE(skin.valid);
  EXPECT_FALSE(skin.isComplete());
  skin.set(kFill, &piece, &piece, &piece, &piece, &piece, &piece, &piece, &piece);
  EXPECT_TRUE(skin.isComplete());
  const PopupFrameSkin copy = skin;
  EXPECT_TRUE(copy.isComplete());
  EXPECT_EQ(copy.fill, kFill);
}

TEST(PopupFrameSkin, TilesItsEdgesBetweenTheCornersAndCutsTheLastTile) {
  CBitmap* corner = new CBitmap(RgbaImage::filled(4, 4, kCorner));
  CBitmap* edge = edgeTile();
  PopupFrameSkin skin;
  skin.set(kFill, corner, corner, edge, corner, corner, edge, edge, edge);
  COffscreenContext context(40, 40, kBlackCColor);
  skin.draw(10, 10, 25, 30, &context);  // 15 wide: 7 pixels of top edge, tiles of 3, 3 and 1
  cairo_surface_t* surface = context.getSurface();
  const auto starts = rowPattern(surface, 11, 10, 25, kEdgeStart);
  EXPECT_EQ(std::string(starts.begin(), starts.end()), "....X..X..X....");
  const auto corners = rowPattern(surface, 11, 10, 25, kCorner);
  EXPECT_EQ(std::string(corners.begin(), corners.end()), "XXXX.......XXXX");
  EXPECT_TRUE(testing_support::nearColour(testing_support::surfacePixel(surface, 17, 20), kFill, 0));
  EXPECT_TRUE(testing_support::nearColour(testing_support::surfacePixel(surface, 9, 20), kBlackCColor, 0));
  // The left edge runs down between the corners: 12 pixels, tiles start at rows 14, 17, 20, 23.
  std::string left;
  for (int y = 14; y < 26; ++y) {
    left += testing_support::nearColour(testing_support::surfacePixel(surface, 11, y), kEdgeStart, 0) ? 'X' : '.';
  }
  EXPECT_EQ(left, "X..X..X..X..");
  corner->forget();
  edge->forget();
}

TEST(PopupFrameSkin, AnIncompleteSkinDrawsNothing) {
  CBitmap piece(RgbaImage::filled(2, 2, kCorner));
  PopupFrameSkin skin;
  skin.set(kFill, &piece, &piece, &piece, &piece, &piece, &piece, nullptr, &piece);
  COffscreenContext context(20, 20, kBlackCColor);
  skin.draw(0, 0, 20, 20, &context);
  EXPECT_TRUE(testing_support::inkBounds(context.getSurface(), CRect(0, 0, 20, 20), kBlackCColor).isEmpty());
}

}  // namespace
