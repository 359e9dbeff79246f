// Curve rendering into the pixel block: per column a filled run, an approach
// run from the neighbouring row and a departure run towards the next, their
// colours looked up in the ramp by coverage.

#include "widgets/base/HvBufferDraw.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "widgets/base/FrameIndex.h"

HvBufferDraw::HvBufferDraw(long left, long top, long right, long bottom)
    : block(std::make_unique<HvRawBlit>(static_cast<int>(right - left), static_cast<int>(bottom - top))) {
  buildRamp();
  // Stored only by setViewRect, so that the columns are made for this width.
  setViewRect(CRect(left, top, right, bottom));
}

HvBufferDraw::~HvBufferDraw() = default;

void HvBufferDraw::setViewRect(const CRect& rect) {
  block->resize(static_cast<int>(rect.width()), static_cast<int>(rect.height()));
  const bool newWidth = rect.width() != viewRect.width() || columns == nullptr;
  viewRect = rect;
  if (newWidth) resetColumns();
}

void HvBufferDraw::resetColumns() {
  columns.reset();
  if (viewRect.width() <= 0) return;
  const auto count = static_cast<std::size_t>(viewRect.width()) + 1;
  columns = std::make_unique<float[]>(count);
  std::fill(columns.get(), columns.get() + count, 0.0f);
}

void HvBufferDraw::setColors(CColor line, CColor background, CColor fill) {
  if (line == lineColor && background == backgroundColor && fill == fillColor) return;
  lineColor = line;
  backgroundColor = background;
  fillColor = fill;
  buildRamp();
}

void HvBufferDraw::buildRamp() {
  const auto blend = [&](std::uint8_t line, std::uint8_t other, int i) {
    const float t = 1.0f - static_cast<float>(i) / 256.0f;
    return static_cast<std::uint8_t>(static_cast<float>(line) + (static_cast<float>(other) - static_cast<float>(line)) * t);
  };
  for (int half = 0; half < 2; ++half) {
    const CColor other = half == 0 ? backgroundColor : fillColor;
    for (int i = 0; i < 256; ++i) {
      ramp[half * 256 + i] = CColor{blend(lineColor.red, other.red, i), blend(lineColor.green, other.green, i),
                                    blend(lineColor.blue, other.blue, i), blend(lineColor.alpha, other.alpha, i)};
    }
  }
}

int HvBufferDraw::rowOf(float v, int height, float* fraction) {
  if (std::isnan(v)) v = 0.0f;
  float exact = static_cast<float>(height - 2) - v * static_cast<float>(height - 4);
  exact = std::clamp(exact, 0.0f, static_cast<float>(std::max(0, height - 1)));
  const int row = static_cast<int>(exact);
  if (fraction != nullptr) *fraction = exact - static_cast<float>(row);
  return row;
}

void HvBufferDraw::drawCurve(int startColumn) { render(Style::kBelow, startColumn); }

void HvBufferDraw::drawCurveFilledAbove() { render(Style::kAbove, 0); }

void HvBufferDraw::drawCurveLine() { render(Style::kCentre, 0); }

void HvBufferDraw::drawCurveLineTo(CDrawContext* context) {
  drawCurveLine();
  block->blitTo(context, viewRect, CPoint(0, 0));
}

void HvBufferDraw::render(Style style, int startColumn) {
  if (block->pixels == nullptr || columns == nullptr) return;
  const int width = static_cast<int>(viewRect.width());
  const int height = static_cast<int>(viewRect.height());
  const int centre = (height - 2) - (height - 4) / 2;
  block->fill(backgroundColor);
  for (int x = std::max(0, startColumn); x < width; ++x) {
    // Column x shows the value of the column before it.
    float fraction = 0.0f;
    const int cur = rowOf(columns[x >= 1 ? x - 1 : 0], height, &fraction);
    const int prev = rowOf(columns[x >= 2 ? x - 2 : 0], height);
    const int next = rowOf(columns[x >= 1 ? x : 0], height);

    // The side a pixel's ramp half is taken from: fill or background.
    const auto fillSide = [&](bool belowStyleFillSide, int row) {
      if (style == Style::kCentre) return row >= std::min(cur, centre) && row < std::max(cur, centre);
      return style == Style::kBelow ? belowStyleFillSide : !belowStyleFillSide;
    };
    const auto put = [&](int row, bool fill, float coverage) {
      block->setPixel(x, row, ramp[(fill ? 256 : 0) + clampFrameIndex(255.0f * coverage, 256)]);
    };

    if (style == Style::kBelow) block->drawVerticalLine(x, cur, height, fillColor);
    if (style == Style::kAbove) block->drawVerticalLine(x, 0, cur, fillColor);
    if (style == Style::kCentre) block->drawVerticalLine(x, std::min(cur, centre), std::max(cur, centre), fillColor);

    const bool extreme = (prev < cur && next < cur) || (prev > cur && next > cur);
    const int start = extreme && std::abs(next - cur) >= std::abs(prev - cur) ? next : prev;
    const int approach = std::abs(start - cur);
    for (int k = 1; k <= approach; ++k) {
      const int row = start + (k - 1) * (cur > start ? 1 : -1);
      put(row, fillSide(prev > cur, row), static_cast<float>(k) / static_cast<float>(approach + 1));
    }

    if (extreme) {
      block->setPixel(x, cur, lineColor);
    } else {
      const int departure = std::abs(next - cur);
      for (int k = 0; k <= departure; ++k) {
        const int row = cur + k * (next > cur ? 1 : -1);
        put(row, fillSide(next >= cur, row), 1.0f - static_cast<float>(k) / static_cast<float>(departure + 1));
      }
    }

    if (std::abs(cur - prev) < 2) {
      if (cur - next <= 1) put(cur - 1, fillSide(false, cur - 1), 1.0f - fraction);
      if (next - cur <= 1) put(cur + 1, fillSide(true, cur + 1), fraction);
    }
  }
  if (style == Style::kCentre) block->drawHorizontalLine(centre, 0, width, lineColor);
}
