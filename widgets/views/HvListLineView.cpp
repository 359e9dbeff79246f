// The list-row view's mouse, wheel, idle and the choice menu's hand-back.

#include "widgets/views/HvListLineView.h"

#include <cmath>

#include "platform/gui/vstgui/CBitmap.h"
#include "widgets/lanes/HvListLine.h"
#include "widgets/views/ContextMenuOpening.h"
#include "widgets/views/HvListLineViewMenu.h"

HvListLineView::HvListLineView(const CRect& size, CControlListener* listener, long tag, HvFrame* frame)
    : HvStepLineView(size, listener, tag, frame), menu(new HvListLineViewMenu(size, nullptr, 0, frame)) {}

// An open menu lives in the frame: it is closed first, so that the frame
// never holds a menu whose owner is gone.
HvListLineView::~HvListLineView() {
  if (menuOpen) menu->closePopup();
  menu->forget();
}

void HvListLineView::setLine(HvListLine* newLine, CBitmap* cells, CBitmap* second, int offsetY, bool blank,
                             int offsetX) {
  line = newLine;
  menuOffsetY = offsetY;
  zeroBlank = blank;
  menuOffsetX = offsetX;
  bindLine(newLine, cells, second);
}

void HvListLineView::setupMenu(int columns, int rows, bool blank, CBitmap* bitmap, CBitmap* selectedBitmap,
                               CBitmap* hoverBitmap, int marginLeft, int marginTop, int marginRight,
                               int marginBottom) {
  menu->setup(columns, rows, blank, bitmap, selectedBitmap, hoverBitmap, marginLeft, marginTop, marginRight,
              marginBottom, line, this);
}

float HvListLineView::frameOf(float value) const {
  const float v = std::trunc(value);
  if (!zeroBlank) return v;
  return v >= 1.0f ? v - 1.0f : -1.0f;
}

CMouseEventResult HvListLineView::onMouseDown(CPoint& where, const long& buttons) {
  if (!accepts(where)) return kMouseEventNotHandled;
  painting = false;
  const int cell = cellAt(where);
  if (cell < 0) {
    setDirty(true);
    return kMouseEventHandled;
  }
  if ((buttons & kLButton) != 0 && (buttons & kShift) != 0) {
    dragValue = line->getStep(cell);
    painting = true;
    return kMouseEventHandled;
  }
  if ((buttons & kControl) != 0) {
    if ((buttons & kLButton) != 0) {
      line->cycleStepUp(cell);
    } else {
      line->cycleStepDown(cell);
    }
    setDirty(true);
    return kMouseDownEventHandledButDontNeedMovedOrUpEvents;
  }
  if ((buttons & kRButton) != 0 && (buttons & kShift) != 0 && contextMenu != nullptr) {
    openContextMenu(contextMenu, tag, cell, where);
    return kMouseDownEventHandledButDontNeedMovedOrUpEvents;
  }
  if ((buttons & kRButton) != 0) {
    line->setStep(cell, 0.0f);
    painting = true;
    setDirty(true);
    return kMouseEventHandled;
  }
  openMenu(cell, where);
  return kMouseDownEventHandledButDontNeedMovedOrUpEvents;
}

void HvListLineView::openMenu(int cell, CPoint& where) {
  const CBitmap* grid = menu->getBitmap();
  const CCoord width = grid != nullptr ? grid->getWidth() : 0;
  const CCoord height = grid != nullptr ? grid->getHeight() : 0;
  const CCoord top = where.y + menuOffsetY;
  CCoord left = where.x + menuOffsetX;
  if (menuOffsetX == 0) {
    left = where.x - width / 2;
    if (left < size.left) left = size.left;
    if (left + width > size.right) left = size.right - width;  // wins when both apply
  }
  menu->setSize(left, top, left + width, top + height);
  menu->choiceCell = cell;
  menu->hoverCell = -1;
  menu->openAsPopup(2, &where, tag);
  if (frame != nullptr && !frame->isChild(menu)) {
    menu->remember();  // the frame's reference, dropped when the menu closes
    frame->addView(menu);
  }
  menu->setDirty(true);
  menuOpen = true;
  showHoverViews();
}

CMouseEventResult HvListLineView::onMouseMoved(CPoint& where, const long& buttons) {
  if (!painting) return kMouseEventHandled;
  const int cell = cellAt(where);
  if (cell < 0) return kMouseEventHandled;
  if ((buttons & kLButton) != 0 && (buttons & kShift) != 0) {
    line->setStep(cell, dragValue);
  } else if ((buttons & kRButton) != 0) {
    line->setStep(cell, 0.0f);
  }
  setDirty(true);
  return kMouseEventHandled;
}

CMouseEventResult HvListLineView::onMouseUp(CPoint&, const long&) { return kMouseEventHandled; }

void HvListLineView::stepCellUp(int cell) { line->cycleStepUp(cell); }

void HvListLineView::stepCellDown(int cell) { line->cycleStepDown(cell); }

void HvListLineView::idle(CDrawContext* context) {
  HvControl::idle(context);
  if (frameRedrawPending) {
    frameRedrawPending = false;
    if (frame != nullptr) frame->setDirty(true);
  }
  if (indicesMoved()) setDirty(true);
  HvControl::idle(context);
}

// The window's grids never offer more choices than their line has; the
// engine limits what it indexes.
void HvListLineView::valueChanged(CControl* control) {
  if (control == menu && line != nullptr) {
    line->setStep(menu->choiceCell, control->getValue() + (zeroBlank ? 1.0f : 0.0f));
  }
  restartHideCountdown();
  setDirty(true);
}

void HvListLineView::menuClosed() {
  menuOpen = false;
  restartHideCountdown();
  frameRedrawPending = true;
}
