#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <vector>

#include "tests/support/SurfaceProbes.h"
#include "widgets/base/HvBufferDraw.h"
#include "widgets/base/HvBufferDrawAuto.h"

namespace {

constexpr CColor kLine{250, 10, 10, 255};
constexpr CColor kBack{0, 0, 40, 255};
constexpr CColor kFill{10, 200, 10, 255};

std::uint32_t word(CColor c) { return HvRawBlit::makePixel(c.red, c.green, c.blue, c.alpha); }

class HvBufferDrawTest : public testing::Test {
 protected:
  HvBufferDrawTest() { renderer.setColors(kLine, kBack, kFill); }
  void setAll(float v) {
    for (int i = 0; i <= 20; ++i) renderer.columnValues()[i] = v;
  }
  std::uint32_t at(int x, int y) { return renderer.getBlock()->getPixel(x, y); }

  HvBufferDraw renderer{5, 10, 25, 110};  // 20 x 100
};

TEST_F(HvBufferDrawTest, RowsOfValues) {
  EXPECT_EQ(HvBufferDraw::rowOf(0.0f, 100), 98);
  EXPECT_EQ(HvBufferDraw::rowOf(1.0f, 100), 2);
  float fraction = 0;
  EXPECT_EQ(HvBufferDraw::rowOf(0.5f, 100, &fraction), 50);
  EXPECT_EQ(fraction, 0.0f);
  EXPECT_EQ(HvBufferDraw::rowOf(0.25f, 10, &fraction), 6);  // 8 - 1.5
  EXPECT_FLOAT_EQ(fraction, 0.5f);
  struct Case {
    float v;
    int row;
  };
  for (const Case c : {Case{std::numeric_limits<float>::quiet_NaN(), 98}, Case{-5.0f, 99}, Case{5.0f, 0},
                       Case{std::numeric_limits<float>::infinity(), 0},
                       Case{-std::numeric_limits<float>::infinity(), 99}}) {
    EXPECT_EQ(HvBufferDraw::rowOf(c.v, 100), c.row) << c.v;
  }
  EXPECT_EQ(HvBufferDraw::rowOf(0.5f, 1), 0);
  EXPECT_EQ(HvBufferDraw::rowOf(0.5f, 0), 0);
}

TEST_F(HvBufferDrawTest, RampBlendsTheOtherColourIntoTheLine) {
  EXPECT_EQ(renderer.ramp[0], kBack);
  EXPECT_EQ(renderer.ramp[256], kFill);
  // Entry 128: half way, truncated.
  EXPECT_EQ(renderer.ramp[128], (CColor{125, 5, 25, 255}));
  EXPECT_EQ(renderer.ramp[255].red, 249);
  EXPECT_EQ(renderer.ramp[511].green, 10);
  // Built at construction, before any colour is set.
  HvBufferDraw fresh(0, 0, 4, 4);
  EXPECT_EQ(fresh.ramp[0], (CColor{0, 0, 0, 0}));
  EXPECT_EQ(fresh.ramp[256], (CColor{255, 255, 255, 0}));
}

TEST_F(HvBufferDrawTest, ColumnsFollowTheWidth) {
  ASSERT_NE(renderer.columnValues(), nullptr);
  for (int i = 0; i <= 20; ++i) EXPECT_EQ(renderer.columnValues()[i], 0.0f);
  renderer.columnValues()[3] = 0.7f;
  renderer.setViewRect(CRect(0, 0, 20, 50));  // same width: kept
  EXPECT_EQ(renderer.columnValues()[3], 0.7f);
  EXPECT_EQ(renderer.getBlock()->height, 50);
  renderer.setViewRect(CRect(0, 0, 30, 50));
  EXPECT_EQ(renderer.columnValues()[3], 0.0f);
  EXPECT_EQ(renderer.getBlock()->width, 30);
  renderer.setViewRect(CRect(0, 0, 0, 50));
  EXPECT_EQ(renderer.columnValues(), nullptr);
  renderer.drawCurve();  // nothing to draw with
  renderer.drawCurveLine();
}

TEST_F(HvBufferDrawTest, FlatCurveIsFilledBelowItsRow) {
  setAll(0.5f);
  renderer.drawCurve();
  for (int x = 0; x < 20; ++x) {
    EXPECT_EQ(at(x, 10), word(kBack)) << x;
    EXPECT_EQ(at(x, 48), word(kBack)) << x;
    EXPECT_EQ(at(x, 50), word(renderer.ramp[256 + 255])) << x;  // the departure run on the curve
    EXPECT_EQ(at(x, 60), word(kFill)) << x;
    EXPECT_EQ(at(x, 99), word(kFill)) << x;
  }
  renderer.drawCurveFilledAbove();
  EXPECT_EQ(at(7, 10), word(kFill));
  EXPECT_EQ(at(7, 60), word(kBack));
}

TEST_F(HvBufferDrawTest, StepIsDrawnInTheColumnAfterIt) {
  // Values 0 up to column 9, 1 from column 10: pixel column 11 shows the step.
  for (int i = 0; i <= 20; ++i) renderer.columnValues()[i] = i < 10 ? 0.0f : 1.0f;
  renderer.drawCurve();
  EXPECT_EQ(at(5, 2), word(kBack));
  EXPECT_EQ(at(9, 2), word(kBack));
  EXPECT_NE(at(10, 50), word(kBack));  // column 10 runs up towards the next value
  EXPECT_EQ(at(15, 2), word(renderer.ramp[256 + 255]));
  EXPECT_EQ(at(15, 50), word(kFill));
}

TEST_F(HvBufferDrawTest, CentreLineStyleMarksRowFiftyAcrossTheWidth) {
  setAll(0.8f);
  renderer.drawCurveLine();
  for (int x = 0; x < 20; ++x) EXPECT_EQ(at(x, 50), word(kLine)) << x;
  // Filled between the curve (row 21) and the centre.
  EXPECT_EQ(at(7, 35), word(kFill));
  EXPECT_EQ(at(7, 70), word(kBack));
  EXPECT_EQ(at(7, 10), word(kBack));
}

TEST_F(HvBufferDrawTest, NanAndOutOfRangeValuesStayInside) {
  const float odd[] = {std::numeric_limits<float>::quiet_NaN(), -3.0f, 40.0f, std::numeric_limits<float>::infinity(),
                       -std::numeric_limits<float>::infinity(), 1e30f};
  for (int i = 0; i <= 20; ++i) renderer.columnValues()[i] = odd[i % 6];
  renderer.drawCurve();
  renderer.drawCurveFilledAbove();
  renderer.drawCurveLine();
  HvBufferDraw tiny(0, 0, 3, 2);
  tiny.columnValues()[1] = 1.0f;
  tiny.drawCurve();
  tiny.drawCurveLine();
  SUCCEED();  // the sanitizer build catches any write outside the blocks
}

TEST_F(HvBufferDrawTest, LineDrawingCopiesTheBlockToTheViewRectangle) {
  setAll(0.5f);
  cairo_surface_t* surface = testing_support::makeSurface(40, 120, kWhiteCColor);
  {
    CDrawContext context(surface);
    renderer.drawCurveLineTo(&context);
  }
  EXPECT_EQ(testing_support::surfacePixel(surface, 5, 60), kLine);  // block row 50 at y 10 + 50
  EXPECT_EQ(testing_support::surfacePixel(surface, 4, 60), kWhiteCColor);
  EXPECT_EQ(testing_support::surfacePixel(surface, 24, 60), kLine);
  EXPECT_EQ(testing_support::surfacePixel(surface, 25, 60), kWhiteCColor);
  cairo_surface_destroy(surface);
}

TEST(HvBufferDrawAutoTest, TakesEveryFourthSampleFromAMultipleOfFourAfterTheWritePosition) {
  std::vector<float> ring(512);
  for (std::size_t i = 0; i < ring.size(); ++i) ring[i] = static_cast<float>(i) / 1024.0f;
  for (const unsigned written : {0u, 10u, 13u, 508u, 511u}) {
    unsigned position = written;
    HvBufferDrawAuto autoDraw(0, 0, 128, 40, ring.data(), &position, 512);
    autoDraw.sampleSource();
    const float* columns = autoDraw.renderer.columnValues();
    const unsigned first = (written + 4) % 512 / 4 * 4;
    for (unsigned c = 0; c < 128; ++c) {
      EXPECT_EQ(columns[c], ring[(first + 4 * c) % 512]) << "written " << written << " column " << c;
    }
  }
}

TEST(HvBufferDrawAutoTest, SamplesOutsideZeroToOneDrawAsZeroAndShortRingsAreSafe) {
  std::vector<float> ring = {0.5f, -0.1f, 1.5f, std::numeric_limits<float>::quiet_NaN(), 1.0f};
  unsigned position = 4;
  HvBufferDrawAuto autoDraw(0, 0, 12, 20, ring.data(), &position, 5);
  autoDraw.sampleSource();
  const float* columns = autoDraw.renderer.columnValues();
  // One sample per column from the oldest, wrapping to 0 at the end of the ring.
  const float expected[12] = {0.5f, 0, 0, 0, 1.0f, 0.5f, 0, 0, 0, 1.0f, 0.5f, 0};
  for (int c = 0; c < 12; ++c) EXPECT_EQ(columns[c], expected[c]) << c;
  position = 1004;  // past the ring: taken modulo its length
  autoDraw.sampleSource();
  EXPECT_EQ(columns[0], 0.5f);
  HvBufferDrawAuto empty(0, 0, 12, 20, nullptr, nullptr, 0);
  empty.sampleSource();
  empty.render();
}

TEST(HvBufferDrawAutoTest, PaintsTheSampledCurveInItsColours) {
  std::vector<float> ring(64, 0.5f);
  unsigned position = 0;
  HvBufferDrawAuto autoDraw(2, 3, 34, 23, ring.data(), &position, 64);
  cairo_surface_t* surface = testing_support::makeSurface(40, 30, kWhiteCColor);
  {
    CDrawContext context(surface);
    autoDraw.paint(&context);
  }
  EXPECT_EQ(testing_support::surfacePixel(surface, 10, 3), (CColor{118, 118, 118, 255}));   // background
  EXPECT_EQ(testing_support::surfacePixel(surface, 10, 22), (CColor{109, 130, 109, 255}));  // fill
  EXPECT_EQ(testing_support::surfacePixel(surface, 1, 10), kWhiteCColor);
  {
    CDrawContext context(surface);
    autoDraw.paintFilledAbove(&context);
  }
  EXPECT_EQ(testing_support::surfacePixel(surface, 10, 3), (CColor{109, 130, 109, 255}));
  cairo_surface_destroy(surface);
}

}  // namespace
