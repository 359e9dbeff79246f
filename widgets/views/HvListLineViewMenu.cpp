// The list-row view's choice grid: geometry, drawing, picking and closing.

#include "widgets/views/HvListLineViewMenu.h"

#include <cmath>

#include "platform/gui/vstgui/CBitmap.h"
#include "widgets/lanes/HvListLine.h"
#include "widgets/views/HvListLineView.h"

HvListLineViewMenu::HvListLineViewMenu(const CRect& size, CControlListener* listener, long tag, HvFrame* frame)
    : HvControl(size, listener, tag, frame, nullptr) {}

void HvListLineViewMenu::setup(int newColumns, int newRows, bool newZeroBlank, CBitmap* grid, CBitmap* selected,
                               CBitmap* hover, int left, int top, int right, int bottom, HvListLine* newLine,
                               HvListLineView* newOwner) {
  columns = newColumns > 0 ? newColumns : 1;
  rows = newRows > 0 ? newRows : 1;
  zeroBlank = newZeroBlank;
  bitmap = grid;
  selectedBitmap = selected;
  hoverBitmap = hover;
  marginLeft = left;
  marginTop = top;
  line = newLine;
  owner = newOwner;
  if (bitmap != nullptr) {
    cellWidth = static_cast<int>((bitmap->getWidth() - left - right) / columns);
    cellHeight = static_cast<int>((bitmap->getHeight() - top - bottom) / rows);
  }
}

CRect HvListLineViewMenu::cellRect(int k) const {
  const CCoord left = marginLeft + (k % columns) * cellWidth;
  const CCoord top = marginTop + (k / columns) * cellHeight;
  return CRect(left, top, left + cellWidth, top + cellHeight);
}

int HvListLineViewMenu::firstCellAt(const CPoint& where) const {
  for (int k = 0; k < getChoiceCount(); ++k) {
    CRect cell = cellRect(k);
    cell.offset(size.left, size.top);
    if (cell.pointInsideWithEdges(where)) return k;
  }
  return -1;
}

void HvListLineViewMenu::drawCellFrom(CDrawContext* context, CBitmap* image, int k) {
  if (image == nullptr || k < 0 || k >= getChoiceCount()) return;
  const CRect cell = cellRect(k);
  CRect destination = cell;
  destination.offset(size.left, size.top);
  image->draw(context, destination, cell.getTopLeft());
}

void HvListLineViewMenu::draw(CDrawContext* context) {
  if (!isVisibleOnPage() || bitmap == nullptr) return;
  bitmap->draw(context, size);
  if (line != nullptr) {
    const float current = std::trunc(line->getStep(choiceCell)) - (zeroBlank ? 1.0f : 0.0f);
    if (current >= 0.0f && current < static_cast<float>(getChoiceCount()))
      drawCellFrom(context, selectedBitmap, static_cast<int>(current));
  }
  drawCellFrom(context, hoverBitmap, hoverCell);
  setDirty(false);
}

CMouseEventResult HvListLineViewMenu::pickAndClose(const CPoint& where) {
  if (size.pointInsideWithEdges(where)) {
    int picked = -1;
    for (int k = 0; k < getChoiceCount(); ++k) {
      CRect cell = cellRect(k);
      cell.offset(size.left, size.top);
      if (cell.pointInsideWithEdges(where)) picked = k;
    }
    if (picked >= 0) {
      setValue(static_cast<float>(picked));
      if (owner != nullptr) owner->valueChanged(this);
    }
  }
  closePopup();
  return kMouseEventHandled;
}

CMouseEventResult HvListLineViewMenu::onMouseDown(CPoint& where, const long&) { return pickAndClose(where); }

// A release outside the grid is ignored: with the grid opened below the
// pointer a plain click releases outside it, and the grid stays for a pick.
CMouseEventResult HvListLineViewMenu::onMouseUp(CPoint& where, const long&) {
  if (!size.pointInsideWithEdges(where)) return kMouseEventHandled;
  return pickAndClose(where);
}

void HvListLineViewMenu::closePopup() {
  setDirty(true);
  if (owner != nullptr) owner->menuClosed();
  // The frame's reference is dropped; the owner keeps its own.
  if (frame != nullptr && frame->isChild(this)) frame->removeView(this, true);
  HvControl::closePopup();
}

void HvListLineViewMenu::idle(CDrawContext*) {
  CPoint mouse;
  if (frame == nullptr || !frame->getCurrentMouseLocation(mouse)) return;
  const int k = firstCellAt(mouse);
  if (k >= 0 && k != hoverCell) {
    hoverCell = k;
    setDirty(true);
  }
}
