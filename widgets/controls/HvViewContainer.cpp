// The view container: its children, their drawing and invalidation, and the
// routing of events to them.

#include "widgets/controls/HvViewContainer.h"

#include <algorithm>

#include "platform/gui/vstgui/CBitmap.h"

namespace {

bool covers(const CRect& outer, const CRect& inner) {
  return outer.left <= inner.left && outer.top <= inner.top && outer.right >= inner.right &&
         outer.bottom >= inner.bottom;
}

}  // namespace

HvViewContainer::HvViewContainer(long left, long top, long right, long bottom, CControlListener* listener, long tag,
                                 HvFrame* frame)
    : HvControl(CRect(left, top, right, bottom), listener, tag, frame, nullptr) {}

HvViewContainer::~HvViewContainer() {
  for (const auto& record : children) {
    record->view->removed(this);
    if (record->owned) record->view->forget();
  }
}

void HvViewContainer::addView(HvControl* child, long x, long y) {
  if (child == nullptr) return;
  if (x == kHvKeepPlace) {
    x = 0;
    y = 0;
  } else {
    const CRect& place = child->getViewSize();
    child->setSizeAndMouseArea(size.left + x, size.top + y, size.left + x + place.width(), size.top + y + place.height());
  }
  children.push_back(std::make_unique<ChildRecord>(ChildRecord{child, x, y, true}));
  child->attached(this);
  child->setDirty(true);
}

void HvViewContainer::setChildrenVisible(bool visible) {
  for (const auto& record : children) record->view->setVisible(visible);
}

void HvViewContainer::setChildrenDirty(bool dirty) {
  for (const auto& record : children) record->view->setDirty(dirty);
}

void HvViewContainer::forgetChildReferences(const HvControl* child) {
  if (grabbedChild == child) grabbedChild = nullptr;
  if (hoverChild == child) hoverChild = nullptr;
  if (dragTarget == child) dragTarget = nullptr;
}

// Removing a child must not leave it grabbed, hovered or dragged over: it
// would get events after it left.
void HvViewContainer::removeView(HvControl* child) {
  const auto it = std::find_if(children.begin(), children.end(), [&](const auto& record) { return record->view == child; });
  if (it == children.end()) return;
  children.erase(it);
  forgetChildReferences(child);
  child->removed(this);
}

HvControl* HvViewContainer::findChildByTag(long tag) const {
  ChildRecord* record = findChildRecordByTag(tag);
  return record != nullptr ? record->view : nullptr;
}

HvViewContainer::ChildRecord* HvViewContainer::findChildRecordByTag(long tag) const {
  for (const auto& record : children) {
    if (record->view->getTag() == tag) return record.get();
  }
  return nullptr;
}

HvControl* HvViewContainer::childAt(const CPoint& where) const {
  for (const auto& record : children) {
    HvControl* child = record->view;
    if (child->isVisibleOnPage() && child->hitTest(where, -1)) return child;
  }
  return nullptr;
}

HvControl* HvViewContainer::childUnderMouse() const {
  CPoint where;
  if (frame == nullptr || !frame->getCurrentMouseLocation(where)) return nullptr;
  return childAt(where);
}

std::vector<HvControl*> HvViewContainer::holdChildren() const {
  std::vector<HvControl*> held;
  for (const auto& record : children) {
    record->view->remember();
    held.push_back(record->view);
  }
  return held;
}

void HvViewContainer::release(const std::vector<HvControl*>& held) {
  for (HvControl* child : held) child->forget();
}

void HvViewContainer::paintBackground(CDrawContext* context, const CRect& area) {
  if (style & kHvContainerNoBackground) return;
  if ((style & kHvContainerBitmap) && pBackground != nullptr) {
    pBackground->draw(context, area, CPoint(area.left - size.left, area.top - size.top));
  } else if (style & kHvContainerFill) {
    context->setFillColor(backColor);
    context->fillRect(area);
  }
}

void HvViewContainer::draw(CDrawContext* context) {
  if (!isVisibleOnPage()) return;
  paintBackground(context, size);
  if (!(style & kHvContainerNoBackground) && (style & kHvContainerShadow)) drawShadow(context, size);
  for (const auto& record : children) record->view->draw(context);
  setDirty(false);
}

void HvViewContainer::drawRect(CDrawContext* context, const CRect& updateRect) {
  if (!checkUpdate(updateRect) || !isVisibleOnPage()) return;
  if (covers(updateRect, size)) setDirty(true);
  if (CControl::isDirty()) {
    draw(context);
    return;
  }
  CRect area = size;
  area.bound(updateRect);
  paintBackground(context, area);
  for (const auto& record : children) {
    HvControl* child = record->view;
    if (child->getViewSize().rectOverlap(updateRect) || child->isDirty()) child->drawRect(context, updateRect);
  }
}

bool HvViewContainer::isDirty() const {
  if (HvControl::isDirty()) return true;
  return std::any_of(children.begin(), children.end(), [](const auto& record) { return record->view->isDirty(); });
}

void HvViewContainer::invalid() {
  if (!isVisibleOnPage()) return;
  if (CControl::isDirty()) {
    invalidRect(size);
    setChildrenDirty(false);
    setDirty(false);
    return;
  }
  CRect united;
  for (const auto& record : children) {
    HvControl* child = record->view;
    if (!child->isDirty() || !child->isVisibleOnPage()) continue;
    if (child->isContainer()) {
      child->invalid();
      continue;
    }
    child->setDirty(false);
    child->invalid();
    united.unite(child->getViewSize());
  }
  if (!united.isEmpty()) invalidRect(united);
}

void HvViewContainer::setVisible(bool visible) {
  shown = visible;
  setDirty(visible);
}

CMouseEventResult HvViewContainer::onMouseDown(CPoint& where, const long& buttons) {
  if (!isVisibleOnPage()) return kMouseEventNotHandled;
  grabbedChild = nullptr;
  const std::vector<HvControl*> held = holdChildren();
  CMouseEventResult answer = kMouseEventNotHandled;
  for (HvControl* child : held) {
    CPoint point = where;
    const CMouseEventResult result = child->onMouseDown(point, buttons);
    if (result == kMouseDownEventHandledButDontNeedMovedOrUpEvents) {
      answer = result;
      break;
    }
    if (result == kMouseEventHandled) {
      grabbedChild = child;
      answer = result;
      break;
    }
  }
  release(held);
  if (answer != kMouseEventNotHandled) return answer;
  const bool inside = size.pointInsideWithEdges(where);
  if ((inside && popupMode == 3) || (!inside && popupMode == 2)) {
    looseFocus();
    return kMouseDownEventHandledButDontNeedMovedOrUpEvents;
  }
  return kMouseEventNotHandled;
}

CMouseEventResult HvViewContainer::onMouseUp(CPoint& where, const long& buttons) {
  HvControl* child = grabbedChild;
  grabbedChild = nullptr;
  if (child == nullptr) return kMouseEventHandled;
  const CReferenceGuard guard(child);
  return child->onMouseUp(where, buttons);
}

CMouseEventResult HvViewContainer::onMouseMoved(CPoint& where, const long& buttons) {
  if (!isVisibleOnPage()) return kMouseEventNotHandled;
  if (grabbedChild == nullptr) return kMouseDownEventHandledButDontNeedMovedOrUpEvents;
  const CReferenceGuard guard(grabbedChild);
  return grabbedChild->onMouseMoved(where, buttons);
}

CMouseEventResult HvViewContainer::onMouseEntered(CPoint& where, const long&) {
  return isVisibleOnPage() && size.pointInsideWithEdges(where) ? kMouseEventHandled : kMouseEventNotHandled;
}

CMouseEventResult HvViewContainer::onMouseExited(CPoint&, const long&) {
  return isVisibleOnPage() ? kMouseEventHandled : kMouseEventNotHandled;
}

bool HvViewContainer::onWheel(const CPoint& where, const float& distance, const long& buttons) {
  if (!isVisibleOnPage()) return false;
  const std::vector<HvControl*> held = holdChildren();
  bool taken = false;
  for (HvControl* child : held) {
    if (child->getViewSize().pointInsideWithEdges(where) && child->onWheel(where, distance, buttons)) {
      taken = true;
      break;
    }
  }
  release(held);
  return taken;
}

long HvViewContainer::onKeyDown(VstKeyCode& key) {
  for (const auto& record : children) {
    const long answer = record->view->onKeyDown(key);
    if (answer != -1) return answer;
  }
  return -1;
}

long HvViewContainer::onKeyUp(VstKeyCode& key) {
  for (const auto& record : children) {
    const long answer = record->view->onKeyUp(key);
    if (answer != -1) return answer;
  }
  return -1;
}

void HvViewContainer::onDragEnter(CDragContainer* drag, const CPoint& where) {
  HvControl* target = childAt(where);
  if (target == dragTarget) {
    if (target != nullptr) target->onDragMove(drag, where);
    return;
  }
  if (dragTarget != nullptr) dragTarget->onDragLeave(drag, where);
  dragTarget = target;
  if (target != nullptr) target->onDragEnter(drag, where);
}

void HvViewContainer::onDragMove(CDragContainer* drag, const CPoint& where) { onDragEnter(drag, where); }

void HvViewContainer::onDragLeave(CDragContainer* drag, const CPoint& where) {
  if (dragTarget != nullptr) dragTarget->onDragLeave(drag, where);
  dragTarget = nullptr;
}

bool HvViewContainer::onDrop(CDragContainer* drag, const CPoint& where) {
  HvControl* target = dragTarget;
  dragTarget = nullptr;
  return target != nullptr && target->onDrop(drag, where);
}

void HvViewContainer::idle(CDrawContext* context) {
  if (!isVisibleOnPage()) return;
  HvControl::idle(context);
  const std::vector<HvControl*> held = holdChildren();
  for (HvControl* child : held) child->idle(nullptr);
  release(held);
  if (grabbedChild != nullptr) return;
  HvControl* under = childUnderMouse();
  if (under == hoverChild) return;
  CPoint zero;
  if (hoverChild != nullptr) hoverChild->onMouseExited(zero, 0);
  zero = CPoint();
  if (under != nullptr) under->onMouseEntered(zero, 0);
  hoverChild = under;
}

void HvViewContainer::setSize(long left, long top, long right, long bottom) {
  const CRect old = size;
  const CRect moved(left, top, right, bottom);
  if (moved == old) return;
  const bool mouseFollows = mouseableArea == old;
  setViewSize(moved, false);
  if (mouseFollows) mouseableArea = moved;
  invalidRect(old);
  invalidRect(moved);
  for (const auto& record : children) {
    const CRect& place = record->view->getViewSize();
    const long childLeft = left + record->x;
    const long childTop = top + record->y;
    record->view->setSizeAndMouseArea(childLeft, childTop, childLeft + place.width(), childTop + place.height());
  }
}

void HvViewContainer::openAsPopup(long mode, const CPoint* where, long contextTag) {
  if (where != nullptr && frame != nullptr) {
    CPoint place = *where;
    place.x = std::min(place.x, frame->getWidth() - size.width());
    place.y = std::min(place.y, frame->getHeight() - size.height());
    setSize(place.x, place.y, place.x + size.width(), place.y + size.height());
  }
  popupMode = mode;
  setVisible(true);
  if (frame != nullptr && !frame->isChild(this)) {
    remember();
    frame->addView(this);
    frameHoldsOurReference = true;
  }
  HvControl::openAsPopup(mode, where, contextTag);
}

void HvViewContainer::looseFocus() {
  const CReferenceGuard guard(this);
  const std::vector<HvControl*> held = holdChildren();
  for (HvControl* child : held) child->closePopup();
  release(held);
  HvControl::closePopup();
  if (frame != nullptr) {
    frame->setDirty(true);
    frame->setRedrawAll(true);
  }
  setVisible(false);
  // Only what openAsPopup put into the frame leaves it: a container the
  // frame held before (the editor's about screen) stays there, hidden, with
  // the frame's reference.
  if (frame != nullptr && frameHoldsOurReference && frame->isChild(this)) {
    frame->removeView(this, true);
    frameHoldsOurReference = false;
  }
  grabbedChild = nullptr;
  hoverChild = nullptr;
  dragTarget = nullptr;
}
