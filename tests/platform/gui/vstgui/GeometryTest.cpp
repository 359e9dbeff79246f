#include <gtest/gtest.h>

#include "platform/gui/vstgui/CColor.h"
#include "platform/gui/vstgui/CFontDesc.h"
#include "platform/gui/vstgui/CRect.h"

namespace {

TEST(GeometryTest, RectangleCoversLeftToRightMinusOneAndEdgesAreOnlyInsideWithEdges) {
  const CRect r(10, 20, 30, 25);
  EXPECT_EQ(r.width(), 20);
  EXPECT_EQ(r.height(), 5);
  struct Case {
    CPoint p;
    bool inside;
    bool withEdges;
  };
  for (const Case& c : {Case{{10, 20}, true, true}, Case{{29, 24}, true, true}, Case{{30, 24}, false, true},
                        Case{{29, 25}, false, true}, Case{{30, 25}, false, true}, Case{{9, 20}, false, false},
                        Case{{31, 22}, false, false}}) {
    EXPECT_EQ(r.pointInside(c.p), c.inside) << c.p.x << "," << c.p.y;
    EXPECT_EQ(r.pointInsideWithEdges(c.p), c.withEdges) << c.p.x << "," << c.p.y;
  }
}

TEST(GeometryTest, IntersectionUnionAndOverlap) {
  struct Case {
    CRect a, b, bound, unite;
    bool overlap;
  };
  const Case cases[] = {
      {{0, 0, 10, 10}, {5, 5, 15, 15}, {5, 5, 10, 10}, {0, 0, 15, 15}, true},
      // Touching edges share no pixel.
      {{0, 0, 10, 10}, {10, 0, 20, 10}, {10, 0, 10, 10}, {0, 0, 20, 10}, false},
      {{0, 0, 10, 10}, {20, 20, 30, 30}, {20, 20, 20, 20}, {0, 0, 30, 30}, false},
      // An empty side is ignored by unite and overlaps nothing.
      {{0, 0, 10, 10}, {3, 3, 3, 8}, {3, 3, 3, 8}, {0, 0, 10, 10}, false},
      {{4, 4, 4, 4}, {1, 2, 3, 4}, {4, 4, 4, 4}, {1, 2, 3, 4}, false},
  };
  for (const Case& c : cases) {
    CRect bound = c.a;
    bound.bound(c.b);
    EXPECT_EQ(bound, c.bound);
    EXPECT_TRUE(bound.isEmpty() || c.overlap);
    CRect unite = c.a;
    unite.unite(c.b);
    EXPECT_EQ(unite, c.unite);
    EXPECT_EQ(c.a.rectOverlap(c.b), c.overlap);
    EXPECT_EQ(c.b.rectOverlap(c.a), c.overlap);
  }
}

TEST(GeometryTest, MovesKeepTheSize) {
  CRect r(1, 2, 11, 7);
  r.moveTo(100, 200);
  EXPECT_EQ(r, CRect(100, 200, 110, 205));
  r.offset(-5, 5).inset(2, 1);
  EXPECT_EQ(r, CRect(97, 206, 103, 209));
  EXPECT_EQ(CPoint(3, 4) + CPoint(1, -1), CPoint(4, 3));
}

TEST(GeometryTest, ColoursAndFonts) {
  EXPECT_EQ(MakeCColor(1, 2, 3), (CColor{1, 2, 3, 255}));
  EXPECT_NE(MakeCColor(60, 60, 60, 0), MakeCColor(60, 60, 60));
  const CFontDesc arial("Arial", 12, -1);
  EXPECT_STREQ(arial.getName(), "Arial");
  EXPECT_EQ(arial.getSize(), 12);
  EXPECT_EQ(arial.getStyle(), kNormalFace);
  CFontDesc bold(nullptr, 10, kBoldFace);
  EXPECT_STREQ(bold.getName(), "");
  bold.setStyle(-1);
  EXPECT_EQ(bold.getStyle(), kBoldFace);
}

}  // namespace
