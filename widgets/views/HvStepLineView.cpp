// Cells, drawing and watched indices shared by the two row views.

#include "widgets/views/HvStepLineView.h"

#include <cmath>

#include "platform/gui/vstgui/CBitmap.h"
#include "widgets/base/FrameIndex.h"
#include "widgets/lanes/HvStepLine.h"

HvStepLineView::HvStepLineView(const CRect& size, CControlListener* listener, long tag, HvFrame* frame)
    : HvControl(size, listener, tag, frame, nullptr) {}

void HvStepLineView::bindLine(HvStepLine* line, CBitmap* cells, CBitmap* second) {
  stepLine = line;
  cellBitmap = cells;
  secondBitmap = second;
  watchedRow = -1;
  watchedPlayPosition = -1;
  setDirty(true);
}

bool HvStepLineView::accepts(const CPoint& where) const {
  return size.pointInsideWithEdges(where) && isVisibleOnPage() && stepLine != nullptr;
}

int HvStepLineView::cellAt(const CPoint& where) const {
  if (stepLine == nullptr || stepLine->getSteps() <= 0) return -1;
  const int steps = stepLine->getSteps();
  const CCoord width = size.width() / steps;
  if (where.y < size.top || where.y > size.bottom) return -1;
  for (int i = 0; i < steps; ++i) {
    const CCoord left = size.left + i * width;
    if (where.x >= left && where.x <= left + width) return i;
  }
  return -1;
}

void HvStepLineView::draw(CDrawContext* context) {
  if (!isVisibleOnPage() || stepLine == nullptr || cellBitmap == nullptr) return;
  const int steps = stepLine->getSteps();
  const int playing = stepLine->playPosition.load(std::memory_order_relaxed);
  const CCoord height = size.height();
  for (int i = 0; i < steps; ++i) {
    const float frame = frameOf(stepLine->getStep(i));
    if (!(frame >= 0.0f)) continue;
    CBitmap* strip = secondBitmap != nullptr && i == playing ? secondBitmap : cellBitmap;
    const int frames = height > 0 ? static_cast<int>(strip->getHeight() / height) : 0;
    const CCoord width = strip->getWidth();
    const CRect cell(size.left + i * width, size.top, size.left + (i + 1) * width, size.bottom);
    strip->draw(context, cell, CPoint(0, clampFrameIndex(frame, frames) * height));
  }
  setDirty(false);
}

bool HvStepLineView::indicesMoved() {
  if (stepLine == nullptr) return false;
  const int row = stepLine->currentRowIndex();
  const int playing = stepLine->playPosition.load(std::memory_order_relaxed);
  if (row == watchedRow && playing == watchedPlayPosition) return false;
  watchedRow = row;
  watchedPlayPosition = playing;
  return true;
}

void HvStepLineView::valueChanged(CControl*) { setDirty(true); }

bool HvStepLineView::onWheel(const CPoint& where, const float& distance, const long&) {
  if (!accepts(where)) return false;
  if (const int cell = cellAt(where); cell >= 0) {
    if (distance > 0.0f) {
      stepCellUp(cell);
    } else {
      stepCellDown(cell);
    }
    setDirty(true);
  }
  return true;
}
