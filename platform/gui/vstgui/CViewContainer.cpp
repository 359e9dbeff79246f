// Children, their drawing order and the routing of events to them.

#include "platform/gui/vstgui/CViewContainer.h"

#include <algorithm>

#include "platform/gui/vstgui/CBitmap.h"
#include "platform/gui/vstgui/COffscreenContext.h"

CViewContainer::CViewContainer(const CRect& size, CFrame* frame, CBitmap* background) : CView(size) {
  pParentFrame = frame;
  if (background != nullptr) setBackground(background);
  bDirty = false;
}

CViewContainer::~CViewContainer() { removeAll(true); }

bool CViewContainer::addView(CView* view) {
  if (view == nullptr) return false;
  children.push_back(view);
  ++childrenChanges;
  view->attached(this);
  view->invalid();
  return true;
}

bool CViewContainer::addView(CView* view, const CRect& area, bool mouseEnabled) {
  if (view == nullptr) return false;
  view->setMouseableArea(area);
  view->setMouseEnabled(mouseEnabled);
  return addView(view);
}

bool CViewContainer::removeView(CView* view, bool withForget) {
  const auto it = std::find(children.begin(), children.end(), view);
  if (it == children.end()) return false;
  view->invalid();
  children.erase(it);
  ++childrenChanges;
  if (mouseDownView == view) mouseDownView = nullptr;
  if (dragTarget == view) dragTarget = nullptr;
  view->removed(this);
  if (withForget) view->forget();
  return true;
}

bool CViewContainer::removeAll(bool withForget) {
  std::vector<CView*> old;
  old.swap(children);
  ++childrenChanges;
  mouseDownView = nullptr;
  dragTarget = nullptr;
  for (CView* view : old) {
    view->removed(this);
    if (withForget) view->forget();
  }
  return true;
}

bool CViewContainer::isChild(const CView* view) const {
  return std::find(children.begin(), children.end(), view) != children.end();
}

CView* CViewContainer::getView(long index) const {
  if (index < 0 || index >= getNbViews()) return nullptr;
  return children[static_cast<std::size_t>(index)];
}

CView* CViewContainer::getViewAt(const CPoint& where, bool deep) const {
  const CPoint local = toChildren(where);
  for (auto it = children.rbegin(); it != children.rend(); ++it) {
    CView* child = *it;
    if (!child->isVisible() || !child->getMouseableArea().pointInside(local)) continue;
    if (deep) {
      if (const auto* container = dynamic_cast<const CViewContainer*>(child)) {
        if (CView* inner = container->getViewAt(local, true)) return inner;
      }
    }
    return child;
  }
  return nullptr;
}

CView* CViewContainer::childAt(const CPoint& local) const {
  for (auto it = children.rbegin(); it != children.rend(); ++it) {
    if ((*it)->isVisible() && (*it)->getMouseableArea().pointInside(local)) return *it;
  }
  return nullptr;
}

void CViewContainer::draw(CDrawContext* context) {
  drawRect(context, size);
  setDirty(false);
}

void CViewContainer::drawRect(CDrawContext* context, const CRect& updateRect) {
  CRect area = updateRect;
  area.bound(size);
  if (area.isEmpty()) return;
  if (!bOffscreen) {
    drawContents(context, area);
    return;
  }
  COffscreenContext offscreen(area.width(), area.height(), backgroundColor);
  offscreen.setOffset(CPoint(-area.left, -area.top));
  drawContents(&offscreen, area);
  offscreen.copyFrom(context, area);
}

void CViewContainer::drawContents(CDrawContext* context, const CRect& area) {
  CRect savedClip;
  context->getClipRect(savedClip);
  CRect clip = area;
  clip.bound(savedClip);
  if (clip.isEmpty()) return;
  context->setClipRect(clip);
  drawBackgroundRect(context, clip);

  const CPoint savedOffset = context->getOffset();
  context->setOffset(savedOffset + size.getTopLeft());
  CRect local = clip;
  local.offset(-size.left, -size.top);
  for (std::size_t i = 0; i < children.size(); ++i) {
    CView* child = children[i];
    if (!child->isVisible() || !child->checkUpdate(local)) continue;
    child->drawRect(context, local);
  }
  context->setOffset(savedOffset);
  context->setClipRect(savedClip);
}

void CViewContainer::drawBackgroundRect(CDrawContext* context, const CRect& area) {
  if (pBackground != nullptr) {
    const CPoint from(area.left - size.left, area.top - size.top);
    if (bTransparencyEnabled) {
      pBackground->drawTransparent(context, area, from);
    } else {
      pBackground->draw(context, area, from);
    }
  } else if (!bTransparencyEnabled) {
    const CColor fill = context->getFillColor();
    context->setFillColor(backgroundColor);
    context->fillRect(area);
    context->setFillColor(fill);
  }
}

CMouseEventResult CViewContainer::onMouseDown(CPoint& where, const long& buttons) {
  const CPoint local = toChildren(where);
  mouseDownView = nullptr;
  for (std::size_t i = children.size(); i-- > 0;) {
    if (i >= children.size()) continue;
    CView* child = children[i];
    if (!child->isVisible() || !child->getMouseEnabled() || !child->hitTest(local, buttons)) continue;
    const CReferenceGuard guard(child);
    CPoint point = local;
    const CMouseEventResult result = child->onMouseDown(point, buttons);
    if (result == kMouseEventNotHandled || result == kMouseEventNotImplemented) continue;
    if (result == kMouseEventHandled && isChild(child)) mouseDownView = child;
    return result;
  }
  return kMouseEventNotHandled;
}

CMouseEventResult CViewContainer::onMouseUp(CPoint& where, const long& buttons) {
  CView* view = mouseDownView;
  mouseDownView = nullptr;
  if (view == nullptr) return kMouseEventNotHandled;
  const CReferenceGuard guard(view);
  CPoint point = toChildren(where);
  return view->onMouseUp(point, buttons);
}

CMouseEventResult CViewContainer::onMouseMoved(CPoint& where, const long& buttons) {
  if (mouseDownView == nullptr) return kMouseEventNotHandled;
  CView* view = mouseDownView;
  const CReferenceGuard guard(view);
  CPoint point = toChildren(where);
  return view->onMouseMoved(point, buttons);
}

bool CViewContainer::onWheel(const CPoint& where, const float& distance, const long& buttons) {
  return onWheel(where, kMouseWheelAxisY, distance, buttons);
}

bool CViewContainer::onWheel(const CPoint& where, const CMouseWheelAxis& axis, const float& distance,
                             const long& buttons) {
  const CPoint local = toChildren(where);
  for (std::size_t i = children.size(); i-- > 0;) {
    if (i >= children.size()) continue;
    CView* child = children[i];
    if (!child->isVisible() || !child->getMouseEnabled() || !child->getMouseableArea().pointInside(local)) continue;
    const CReferenceGuard guard(child);
    if (child->onWheel(local, axis, distance, buttons)) return true;
  }
  return false;
}

long CViewContainer::onKeyDown(VstKeyCode& key) { return keyToChildren(key, &CView::onKeyDown); }

long CViewContainer::onKeyUp(VstKeyCode& key) { return keyToChildren(key, &CView::onKeyUp); }

long CViewContainer::keyToChildren(VstKeyCode& key, long (CView::*handler)(VstKeyCode&)) {
  for (std::size_t i = children.size(); i-- > 0;) {
    if (i >= children.size()) continue;
    CView* child = children[i];
    const CReferenceGuard guard(child);
    const long result = (child->*handler)(key);
    if (result != -1) return result;
  }
  return -1;
}

bool CViewContainer::onDrop(CDragContainer* drag, const CPoint& where) {
  const CPoint local = toChildren(where);
  dragTarget = nullptr;
  CView* child = childAt(local);
  if (child == nullptr) return false;
  const CReferenceGuard guard(child);
  return child->onDrop(drag, local);
}

void CViewContainer::onDragEnter(CDragContainer* drag, const CPoint& where) {
  const CPoint local = toChildren(where);
  dragTarget = childAt(local);
  if (dragTarget != nullptr) dragTarget->onDragEnter(drag, local);
}

void CViewContainer::onDragLeave(CDragContainer* drag, const CPoint& where) {
  if (dragTarget != nullptr) dragTarget->onDragLeave(drag, toChildren(where));
  dragTarget = nullptr;
}

void CViewContainer::onDragMove(CDragContainer* drag, const CPoint& where) {
  const CPoint local = toChildren(where);
  CView* target = childAt(local);
  if (target == dragTarget) {
    if (target != nullptr) target->onDragMove(drag, local);
    return;
  }
  if (dragTarget != nullptr) dragTarget->onDragLeave(drag, local);
  dragTarget = target;
  if (target != nullptr) target->onDragEnter(drag, local);
}

bool CViewContainer::isDirty() const {
  if (CView::isDirty()) return true;
  return std::any_of(children.begin(), children.end(),
                     [](const CView* child) { return child->isVisible() && child->isDirty(); });
}

bool CViewContainer::attached(CView* parent) {
  CView::attached(parent);
  for (CView* child : children) child->attached(this);
  return true;
}
