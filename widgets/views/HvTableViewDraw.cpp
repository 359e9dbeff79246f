// The lane view's drawing entry points, the film-strip drawing of its steps
// with their joining lines, and the idle pass that decides when to redraw.

#include <algorithm>
#include <bit>
#include <cmath>

#include "platform/gui/vstgui/CBitmap.h"
#include "widgets/base/FrameIndex.h"
#include "widgets/lanes/HvTable.h"
#include "widgets/views/HvTableView.h"

namespace {

void verticalLine(CDrawContext* context, CCoord x, CCoord from, CCoord to) {
  context->moveTo(CPoint(x, from));
  context->lineTo(CPoint(x, to));
}

}  // namespace

void HvTableView::draw(CDrawContext* context) { paint(context, nullptr); }

void HvTableView::drawRect(CDrawContext* context, const CRect& updateRect) {
  if (!updateRect.rectOverlap(size) || !isVisibleOnPage()) return;
  paint(context, hasFlag(kBuffered) ? &updateRect : nullptr);
}

// A draw that cannot take the table leaves the view dirty, so the frame
// draws it again on its next pass.
void HvTableView::paint(CDrawContext* context, const CRect* updateRect) {
  if (!isVisibleOnPage()) return;
  if (firstDraw) {
    firstDraw = false;
    idle(nullptr);
  }
  if (!lockTableForView()) return;
  if (table->getCount() > 0) {
    if (hasFlag(kBuffered)) {
      drawBuffered(context, updateRect);
    } else if (stepBitmap != nullptr) {
      drawBitmapSteps(context);
    } else {
      drawVector(context);
    }
  }
  unlockTable();
  setDirty(false);
}

void HvTableView::drawBitmapSteps(CDrawContext* context) {
  const int count = table->getCount();
  const CCoord stepWidth = (size.right - size.left) / count;
  const CCoord viewHeight = size.height();
  const int frames = viewHeight > 0 ? static_cast<int>(stepBitmap->getHeight() / viewHeight) : 0;
  const CCoord plotHeight = plotRect.height();
  const bool integer = integerMode();
  const bool stepLines = !integer && hasFlag(kStepLines);
  context->setFrameColor(stepLineColor);
  context->setLineWidth(1);
  float previous = 0.0f;
  for (int i = 0; i < count; ++i) {
    const float v = table->readNormalised(static_cast<float>(i));
    const float level = integer ? table->readStep(i) - table->min : static_cast<float>(stepFrameCount - 1) * v;
    const int frame = clampFrameIndex(level, frames);
    const CRect step(size.left + i * stepWidth, size.top, size.left + (i + 1) * stepWidth, size.bottom);
    const CPoint source(0, frame * viewHeight);
    if (getTransparency()) {
      stepBitmap->drawTransparent(context, step, source);
    } else {
      stepBitmap->draw(context, step, source);
    }
    if (stepLines && i > 0) {
      CCoord a = plotRect.bottom - static_cast<CCoord>(static_cast<float>(plotHeight) * previous);
      if (a >= plotRect.bottom) a = plotRect.bottom - 1;
      const CCoord b = plotRect.bottom - static_cast<CCoord>(static_cast<float>(plotHeight - 1) * v);
      if (a < b) {
        verticalLine(context, step.left - 1, a, b);
      } else if (a > b) {
        verticalLine(context, step.left - 1, b - 1, a + 1);
      }
    }
    previous = v;
  }
  if (integer) drawLevelHeights(context);
}

// The pass indexes up to |max − min|, so it needs |max − min| + 1 heights.
void HvTableView::drawLevelHeights(CDrawContext* context) {
  if (levelHeights == nullptr || levelHeights->data == nullptr || !hasFlag(kStepLines)) return;
  const int levels = static_cast<int>(std::fabs(table->max - table->min)) + 1;
  if (levelHeights->capacity < levels) return;
  const int count = table->getCount();
  const CCoord stepWidth = (size.right - size.left) / count;
  CCoord previous = 0;
  for (int i = 0; i < count; ++i) {
    const int level = clampFrameIndex(table->readStep(i) - table->min, levels);
    const CCoord height = std::bit_cast<int32_t>(levelHeights->data[level]);
    if (i > 0) {
      verticalLine(context, size.left + i * stepWidth - 1, plotRect.bottom - previous, plotRect.bottom - height);
    }
    previous = height;
  }
}

void HvTableView::storeReadCursor() {
  const float cursor = table->readCursor.load(std::memory_order_relaxed);
  if (std::bit_cast<uint32_t>(cursor) == std::bit_cast<uint32_t>(drawnReadCursor)) return;
  drawnReadCursor = cursor;
  renderIfBuffered();
  setDirty(true);
}

void HvTableView::idle(CDrawContext* context) {
  if (!isVisibleOnPage() || table == nullptr) {
    HvControl::idle(context);
    return;
  }
  if (hasFlag(kRelayout) == relayoutState) {
    relayoutState = !relayoutState;
    setSize(size.left, size.top, size.right, size.bottom);
  }
  const bool locked = lockTableForView();
  if (locked) {
    if (hasFlag(kShowReadCursor)) storeReadCursor();
    if (const int row = table->getCurrentRow(); row != drawnRow) {
      drawnRow = row;
      setDirty(true);
    }
  }
  HvControl::idle(context);
  HvControl::idle(context);
  if (!locked) return;
  if (hasFlag(kWatchValues) && stepValues.data != nullptr) {
    const int n = std::min(stepValues.size, table->getCount());
    bool differed = false;
    for (int i = 0; i < n; ++i) {
      const float v = table->readStep(i);
      // Compared bit for bit: a NaN step must not redraw on every pass.
      if (std::bit_cast<uint32_t>(v) != std::bit_cast<uint32_t>(stepValues.data[i])) {
        stepValues.data[i] = v;
        differed = true;
      }
    }
    if (differed) setDirty(true);
  }
  unlockTable();
}
