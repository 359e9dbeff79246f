#pragma once
// A renderer of a curve of per-column values (0 bottom to 1 top) into a pixel
// block, with antialiased edges from a 512-entry colour ramp, in three styles:
// filled below the curve, filled above it, or filled from the centre row.
// The owner writes the column values; the block reaches the screen by one
// plain copy. Rows are clamped to the block, NaN values count as 0.
// User-interface thread.

#include <memory>

#include "platform/gui/vstgui/CColor.h"
#include "platform/gui/vstgui/CRect.h"
#include "widgets/base/HvRawBlit.h"

/** The curve renderer. */
class HvBufferDraw {
 public:
  static constexpr int kRampSize = 512;

  /** A renderer of the rectangle's size: a block of that size, width + 1 zeroed columns, the ramp built. */
  HvBufferDraw(long left, long top, long right, long bottom);
  virtual ~HvBufferDraw();
  HvBufferDraw(const HvBufferDraw&) = delete;
  HvBufferDraw& operator=(const HvBufferDraw&) = delete;

  /** Resizes the block when the size differs and the columns (zeroed) when the width differs; stores the rectangle. */
  void setViewRect(const CRect& rect);
  /** Columns again, zeroed (width + 1; none for a width of 0 or less). */
  void resetColumns();
  /** Stores the colours and rebuilds the ramp when any of them differs. */
  void setColors(CColor line, CColor background, CColor fill);

  /** Filled below the curve, from column `startColumn` (every user passes 0). */
  void drawCurve(int startColumn = 0);
  /** Filled above the curve. */
  void drawCurveFilledAbove();
  /** Filled from the centre row to the curve; the centre row in the line colour. */
  void drawCurveLine();
  /** drawCurveLine, then the block copied to the view rectangle. */
  void drawCurveLineTo(CDrawContext* context);

  /** One value per pixel column and one more; null when there are none. */
  float* columnValues() { return columns.get(); }
  const CRect& getViewRect() const { return viewRect; }
  HvRawBlit* getBlock() { return block.get(); }
  /** The row of value `v` in a view `height` pixels high, clamped to 0 .. height - 1; NaN counts as 0. */
  static int rowOf(float v, int height, float* fraction = nullptr);

  CColor ramp[kRampSize];
  std::unique_ptr<float[]> columns;
  CColor lineColor{255, 128, 128, 0};
  CColor backgroundColor{0, 0, 0, 0};
  CColor fillColor{255, 255, 255, 0};
  CRect viewRect;
  std::unique_ptr<HvRawBlit> block;

 private:
  enum class Style { kBelow, kAbove, kCentre };
  void render(Style style, int startColumn);
  void buildRamp();
  int columnCount() const;
};
