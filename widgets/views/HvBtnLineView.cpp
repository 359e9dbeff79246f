// The button-row view's mouse, wheel and idle.

#include "widgets/views/HvBtnLineView.h"

#include <cmath>

#include "widgets/lanes/HvBtnLine.h"
#include "widgets/views/ContextMenuOpening.h"

HvBtnLineView::HvBtnLineView(const CRect& size, CControlListener* listener, long tag, HvFrame* frame)
    : HvStepLineView(size, listener, tag, frame) {}

void HvBtnLineView::setLine(HvBtnLine* newLine, CBitmap* cells, CBitmap* second) {
  line = newLine;
  bindLine(newLine, cells, second);
}

float HvBtnLineView::frameOf(float value) const {
  const float v = std::trunc(value);
  return v >= 1.0f ? v - 1.0f : -1.0f;
}

CMouseEventResult HvBtnLineView::onMouseDown(CPoint& where, const long& buttons) {
  if (!accepts(where)) return kMouseEventNotHandled;
  painted = false;
  const int cell = cellAt(where);
  if (cell < 0) return kMouseEventHandled;
  showHoverViews();
  if ((buttons & kDoubleClick) != 0 && (buttons & kRButton) != 0) {
    for (int i = 0; i < line->getSteps(); ++i) line->setStep(i, 0.0f);
    setDirty(true);
    return kMouseDownEventHandledButDontNeedMovedOrUpEvents;
  }
  if ((buttons & kRButton) != 0 && (buttons & kShift) != 0 && contextMenu != nullptr) {
    openContextMenu(contextMenu, tag, cell, where);
    return kMouseDownEventHandledButDontNeedMovedOrUpEvents;
  }
  const float before = line->getStep(cell);
  if ((buttons & kRButton) != 0) {
    line->setStep(cell, 0.0f);
    dragValue = 0.0f;
    painted = true;
  } else {
    dragValue = before;
    if (dragValue == 0.0f) {
      line->cycleStepUp(cell);
      justSet = true;
      dragValue = line->getStep(cell);
    }
  }
  pressCell = cell;
  dragging = true;
  if (line->getStep(cell) != before) setDirty(true);
  return kMouseEventHandled;
}

// The pressed cell stays the anchor, so cells painted stay painted when the
// mouse turns back.
CMouseEventResult HvBtnLineView::onMouseMoved(CPoint& where, const long& buttons) {
  if (!dragging) return kMouseEventHandled;
  const int cell = cellAt(where);
  if (cell < 0 || cell == pressCell) return kMouseEventHandled;
  if ((buttons & kRButton) != 0) {
    line->setStep(cell, 0.0f);
  } else {
    const int direction = cell < pressCell ? 1 : -1;
    for (int i = cell; i != pressCell; i += direction) line->setStep(i, dragValue);
  }
  painted = true;
  setDirty(true);
  return kMouseEventHandled;
}

CMouseEventResult HvBtnLineView::onMouseUp(CPoint& where, const long&) {
  if (!dragging) return kMouseEventHandled;
  restartHideCountdown();
  const int cell = cellAt(where);
  if (cell >= 0 && !painted && !justSet) line->cycleStepUp(cell);
  dragging = false;
  justSet = false;
  setDirty(true);
  return kMouseEventHandled;
}

void HvBtnLineView::stepCellUp(int cell) { line->cycleStepUp(cell); }

void HvBtnLineView::stepCellDown(int cell) { line->cycleStepDown(cell); }

void HvBtnLineView::idle(CDrawContext* context) {
  if (indicesMoved()) setDirty(true);
  HvControl::idle(context);
}
