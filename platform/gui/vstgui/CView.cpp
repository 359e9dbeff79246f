// The base view: background drawing, invalidation through the frame, the
// parent chain.

#include "platform/gui/vstgui/CView.h"

#include "platform/gui/vstgui/CBitmap.h"
#include "platform/gui/vstgui/CFrame.h"
#include "platform/gui/vstgui/CViewContainer.h"

CView::CView(const CRect& size) : size(size), mouseableArea(size) {}

CView::~CView() {
  if (pBackground != nullptr) pBackground->forget();
}

void CView::draw(CDrawContext* context) {
  if (pBackground != nullptr) {
    if (bTransparencyEnabled) {
      pBackground->drawTransparent(context, size);
    } else {
      pBackground->draw(context, size);
    }
  }
  setDirty(false);
}

void CView::drawRect(CDrawContext* context, const CRect&) { draw(context); }

bool CView::checkUpdate(const CRect& updateRect) const { return updateRect.rectOverlap(size); }

CMouseEventResult CView::onMouseDown(CPoint&, const long&) { return kMouseEventNotImplemented; }
CMouseEventResult CView::onMouseUp(CPoint&, const long&) { return kMouseEventNotImplemented; }
CMouseEventResult CView::onMouseMoved(CPoint&, const long&) { return kMouseEventNotImplemented; }
CMouseEventResult CView::onMouseEntered(CPoint&, const long&) { return kMouseEventNotImplemented; }
CMouseEventResult CView::onMouseExited(CPoint&, const long&) { return kMouseEventNotImplemented; }

bool CView::onWheel(const CPoint&, const float&, const long&) { return false; }

bool CView::onWheel(const CPoint& where, const CMouseWheelAxis& axis, const float& distance, const long& buttons) {
  return axis == kMouseWheelAxisY && onWheel(where, distance, buttons);
}

long CView::onKeyDown(VstKeyCode&) { return -1; }
long CView::onKeyUp(VstKeyCode&) { return -1; }

bool CView::onDrop(CDragContainer*, const CPoint&) { return false; }
void CView::onDragEnter(CDragContainer*, const CPoint&) {}
void CView::onDragLeave(CDragContainer*, const CPoint&) {}
void CView::onDragMove(CDragContainer*, const CPoint&) {}
void CView::looseFocus() {}
void CView::takeFocus() {}

void CView::invalid() { invalidRect(size); }

void CView::invalidRect(const CRect& rect) {
  if (pParentFrame == nullptr) return;
  CPoint topLeft = rect.getTopLeft();
  localToFrame(topLeft);
  CRect inFrame = rect;
  inFrame.moveTo(topLeft.x, topLeft.y);
  pParentFrame->invalidRect(inFrame);
}

void CView::setVisible(bool visible) {
  if (bVisible == visible) return;
  bVisible = visible;
  invalid();
}

void CView::setBackground(CBitmap* background) {
  if (background != nullptr) background->remember();
  if (pBackground != nullptr) pBackground->forget();
  pBackground = background;
  setDirty(true);
}

void CView::setViewSize(const CRect& rect, bool invalidate) {
  if (invalidate) invalid();
  size = rect;
  if (invalidate) invalid();
}

bool CView::hitTest(const CPoint& where, const long) { return mouseableArea.pointInside(where); }

bool CView::attached(CView* parent) {
  pParentView = parent;
  if (parent != nullptr && parent->getFrame() != nullptr) pParentFrame = parent->getFrame();
  return true;
}

bool CView::removed(CView*) {
  pParentView = nullptr;
  return true;
}

// Only containers place their children in coordinates of their own; a view
// whose parent is another kind of view keeps its parent's coordinates.
CPoint& CView::localToFrame(CPoint& point) const {
  for (const CView* parent = pParentView; parent != nullptr && parent != pParentFrame; parent = parent->pParentView) {
    if (dynamic_cast<const CViewContainer*>(parent) != nullptr) point.offset(parent->size.left, parent->size.top);
  }
  return point;
}

CPoint& CView::frameToLocal(CPoint& point) const {
  for (const CView* parent = pParentView; parent != nullptr && parent != pParentFrame; parent = parent->pParentView) {
    if (dynamic_cast<const CViewContainer*>(parent) != nullptr) point.offset(-parent->size.left, -parent->size.top);
  }
  return point;
}
