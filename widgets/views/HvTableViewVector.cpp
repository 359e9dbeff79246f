// The lane view's drawing without a film strip (bars or a curve with grid,
// beat grid, ruler, range and cursor) and its buffered curve mode, which
// renders the lane into the curve renderer's pixel block and copies it out.
// Runs with the table taken (view lock held).

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <utility>

#include "foundation/NoteValueTables.h"
#include "platform/gui/vstgui/CBitmap.h"
#include "widgets/lanes/HvTable.h"
#include "widgets/views/HvTableView.h"

namespace {

void line(CDrawContext* context, CCoord x0, CCoord y0, CCoord x1, CCoord y1) {
  context->moveTo(CPoint(x0, y0));
  context->lineTo(CPoint(x1, y1));
}

void fillSpan(CDrawContext* context, CCoord left, CCoord top, CCoord right, CCoord bottom) {
  if (top > bottom) std::swap(top, bottom);
  context->fillRect(CRect(left, top, right, bottom));
}

// The beat grid's candidate note lengths, finest first, in whole notes.
constexpr double kGridNotes[] = {1.0 / 64, 1.0 / 32, 1.0 / 16, 1.0 / 8, 1.0 / 4, 1.0 / 2, 1.0};

// The length of a grid note in beats (quarter notes), from the library's list.
double beatsOf(double wholeNotes) {
  const int index = findMasterIndex(wholeNotes);
  return 4.0 * (index >= 0 ? masterWholeNotes(index) : wholeNotes);
}

}  // namespace

void HvTableView::drawVector(CDrawContext* context) {
  const uint32_t flags = tableFlags();
  if ((flags & kNoBackground) == 0) {
    if (backgroundBitmap != nullptr) {
      backgroundBitmap->draw(context, size);
    } else {
      context->setFillColor(backgroundColor);
      context->fillRect(size);
    }
  }
  context->setLineWidth(2);
  context->setFrameColor(barColor);
  int cursorColumn = -1;
  if ((flags & kInterpolate) != 0) {
    drawVectorCurve(context, cursorColumn);
  } else {
    drawVectorBars(context);
  }
  context->setLineStyle(kLineSolid);
  context->setLineWidth(0);
  context->setFrameColor(gridColor);
  if ((flags & kGappedBars) != 0) drawBeatGrid(context);
  if ((flags & kTopStrip) != 0) drawRuler(context);
  if ((flags & kRangeStrip) != 0) {
    const auto count = static_cast<float>(table->getCount());
    const auto stripWidth = static_cast<float>(rangeStripRect.width());
    const auto from = rangeStripRect.left + static_cast<CCoord>(table->visibleStart / count * stripWidth);
    const auto to = rangeStripRect.left + static_cast<CCoord>(table->visibleEnd / count * stripWidth);
    context->setFillColor(secondBarColor);
    context->fillRect(CRect(from, rangeStripRect.top, to, rangeStripRect.bottom));
  }
  if (cursorColumn >= 0) {
    context->setFrameColor(secondBarColor);
    const CCoord x = plotRect.left + cursorColumn;
    line(context, x, plotRect.top + 1, x, plotRect.bottom - 1);
  }
}

void HvTableView::drawVectorCurve(CDrawContext* context, int& cursorColumn) {
  const CCoord width = plotRect.width();
  const CCoord height = plotRect.height();
  if (width <= 0) return;
  const auto count = static_cast<float>(table->getCount());
  const bool filled = hasFlag(kFilledCurve);
  const bool cursorShown = hasFlag(kShowReadCursor);
  // The cursor in columns: a column within one column's span of it qualifies.
  const float cursorAt = table->readCursor.load(std::memory_order_relaxed) * static_cast<float>(width) / count;
  for (CCoord c = 0; c < width; ++c) {
    const float position = static_cast<float>(c) * count / static_cast<float>(width);
    const float v = table->readNormalised(position);
    const CCoord h = std::clamp(static_cast<CCoord>(v * static_cast<float>(height)), CCoord{0}, height);
    const CPoint point(plotRect.left + c, plotRect.bottom - h);
    if (c == 0) {
      context->moveTo(point);
    } else {
      context->lineTo(point);
    }
    if (filled) {
      line(context, point.x, point.y, point.x, plotRect.bottom);
      context->moveTo(point);
    }
    if (cursorShown && std::fabs(static_cast<float>(c) - cursorAt) < 1.0f) cursorColumn = static_cast<int>(c);
  }
}

void HvTableView::drawVectorBars(CDrawContext* context) {
  const uint32_t flags = tableFlags();
  const int count = table->getCount();
  const CCoord width = plotRect.width();
  const CCoord height = plotRect.height();
  context->setLineWidth(1);
  context->setFrameColor(gridColor);
  context->setLineStyle((flags & kDottedGrid) != 0 ? kLineOnOffDash : kLineSolid);
  const bool gapped = (flags & kGappedBars) != 0;
  const CCoord barWidth = gapped ? (width - 2 * count + 2) / count : width / count - 1;
  const CCoord pitch = barWidth + (gapped ? 2 : 1);
  context->setFrameColor(stepLineColor);
  const float cursor = table->readCursor.load(std::memory_order_relaxed);
  CCoord previousTop = plotRect.bottom;
  for (int i = 0; i < count; ++i) {
    const CCoord left = plotRect.left + i * pitch;
    const auto h = static_cast<CCoord>(table->readNormalised(static_cast<float>(i)) * static_cast<float>(height));
    const bool atCursor = (flags & kShowReadCursor) == 0 || cursor == static_cast<float>(i);
    context->setFillColor(atCursor ? barColor : secondBarColor);
    const CCoord top = plotRect.bottom - h;
    if ((flags & kFromMiddle) != 0) {
      fillSpan(context, left, plotRect.bottom - (height - pitch) / 2, left + barWidth + 1, top);
      continue;
    }
    if (h != 0) {
      context->fillRect(CRect(left, top, left + barWidth + 1, plotRect.bottom));
      if ((flags & kStepLines) != 0 && i > 0) line(context, left, previousTop, left, top);
    }
    previousTop = top;
  }
  if ((flags & kDiscreteSteps) != 0) {
    context->setFrameColor(gridColor);
    for (int k = 0; k < count; ++k) {
      const CCoord x = plotRect.left + barWidth + 1 + k * pitch;
      line(context, x, plotRect.top, x, plotRect.bottom);
    }
  }
}

// A spacing that is zero, not finite or under a pixel draws no grid: the
// doubling below would never end.
void HvTableView::drawBeatGrid(CDrawContext* context) {
  const double width = static_cast<double>(plotRect.width());
  const double beats = table->length;
  double spacing = 0.0;
  for (double note : kGridNotes) {
    spacing = beatsOf(note) * width / beats;
    if (spacing >= 16.0) break;
  }
  if (!(spacing >= 16.0)) spacing = beatsOf(1.0 / 4) * width / beats;
  if (!std::isfinite(spacing) || !(spacing >= 1.0)) return;
  while (spacing < 8.0) spacing *= 2.0;
  for (double x = static_cast<double>(plotRect.left) + spacing; x < static_cast<double>(plotRect.right); x += spacing) {
    const auto column = static_cast<CCoord>(x);
    line(context, column, plotRect.top, column, plotRect.bottom);
  }
}

void HvTableView::drawRuler(CDrawContext* context) {
  constexpr CColor kRulerGround{60, 60, 60, 0};
  constexpr CColor kBeatText{25, 25, 25, 0};
  context->setFillColor(kRulerGround);
  context->fillRect(topStripRect);
  const double beatPixels = static_cast<double>(plotRect.width()) / table->length;
  if (std::isfinite(beatPixels) && beatPixels > 0.0) {
    context->setFont(font, fontSize);
    char text[32];
    for (int beat = 0;; ++beat) {
      const auto x = static_cast<CCoord>(static_cast<double>(plotRect.left) + beat * beatPixels);
      if (x >= topStripRect.right) break;
      CRect box(x - 3, topStripRect.top, x + 16, topStripRect.bottom);
      if (box.right > topStripRect.right) box.offset(topStripRect.right - box.right, 0);
      if (box.left < x - 14) continue;
      box.left = std::max(box.left, topStripRect.left);
      const int bar = beat / 4 + 1;
      if (beat % 4 == 0) {
        std::snprintf(text, sizeof text, "%d", bar);
        context->setFontColor(kBlackCColor);
      } else if (beatPixels > 20.0) {
        if (beatPixels > 30.0) {
          std::snprintf(text, sizeof text, "%d.%d", bar, beat % 4 + 1);
        } else {
          std::snprintf(text, sizeof text, "%d", beat % 4 + 1);
        }
        context->setFontColor(kBeatText);
      } else {
        continue;
      }
      context->drawString(text, box, false, kLeftText);
    }
  }
  context->setLineWidth(1);
  context->setFrameColor(kBlackCColor);
  context->drawRect(topStripRect, kDrawStroked);
}

void HvTableView::renderBuffer() {
  float* columns = curveRenderer.columnValues();
  const int count = table != nullptr ? table->getCount() : 0;
  const auto width = static_cast<int>(plotRect.width());
  if (columns == nullptr || count <= 0 || width <= 0) return;
  const int perStep = width / count;
  int column = 0;
  for (int i = 0; i < count; ++i) {
    const float v = table->readNormalised(static_cast<float>(i));
    for (int k = 0; k < perStep; ++k) columns[column++] = v;
  }
  const float last = table->readNormalised(static_cast<float>(count - 1));
  while (column <= width) columns[column++] = last;
  if (hasFlag(kFromMiddle)) {
    curveRenderer.drawCurveLine();
  } else {
    curveRenderer.drawCurve();
  }
  bufferRendered = true;
}

void HvTableView::drawBuffered(CDrawContext* context, const CRect* updateRect) {
  if (!bufferRendered) renderBuffer();
  HvRawBlit* block = curveRenderer.getBlock();
  if (block == nullptr) return;
  CRect part = plotRect;
  if (updateRect != nullptr) part.bound(*updateRect);
  if (part.isEmpty()) return;
  block->blitTo(context, part, CPoint(part.left - plotRect.left, part.top - plotRect.top));
}
