// The editor's frame: the pop-up slot's precedence in drawing and input, the
// controls' idle calls and the view lookup that respects pages.

#include "widgets/base/HvFrame.h"

#include "platform/gui/vstgui/SystemWindow.h"
#include "widgets/base/HvControl.h"

namespace {

HvEditorBase* silentEditorBase() {
  static HvEditorBase base;
  return &base;
}

bool touchesWithEdges(const CRect& a, const CRect& b) {
  return a.left <= b.right && b.left <= a.right && a.top <= b.bottom && b.top <= a.bottom;
}

bool shownOnPage(const CView* view) {
  if (const auto* control = dynamic_cast<const HvControl*>(view)) return control->isVisibleOnPage();
  return view->isVisible();
}

}  // namespace

HvFrame::HvFrame(const CRect& size, SystemWindow* window, VSTGUIEditorInterface* editor, HvEditorBase* editorBase)
    : CFrame(size, window, editor), editorBase_(editorBase != nullptr ? editorBase : silentEditorBase()) {
  useOffscreen(true);
}

HvFrame::~HvFrame() {
  popupView_ = nullptr;
  removeAll(true);
}

bool HvFrame::popupIsDirectChild() const { return popupView_->getParentView() == this && isChild(popupView_); }

void HvFrame::drawPopupOnTop(CDrawContext* context, const CRect* updateRect) {
  HvControl* popup = popupView_;
  const CReferenceGuard guard(popup);
  popup->setVisible(false);
  if (updateRect != nullptr) {
    CFrame::drawRect(context, *updateRect);
  } else {
    CFrame::draw(context);
  }
  popup->setVisible(true);
  // The pop-up draws in frame coordinates, clipped to the update.
  CRect savedClip;
  context->getClipRect(savedClip);
  if (updateRect != nullptr) {
    CRect clip = *updateRect;
    clip.bound(savedClip);
    context->setClipRect(clip);
    popup->drawRect(context, *updateRect);
  } else {
    popup->draw(context);
  }
  context->setClipRect(savedClip);
  popup->setDirty(false);
}

void HvFrame::draw(CDrawContext* context) {
  if (popupView_ != nullptr && !popupIsDirectChild()) {
    drawPopupOnTop(context, nullptr);
    return;
  }
  CFrame::draw(context);
}

void HvFrame::drawRect(CDrawContext* context, const CRect& updateRect) {
  if (updateRect.isEmpty()) return;
  if (popupView_ != nullptr && !popupIsDirectChild()) {
    CRect covered;
    popupView_->getCoveredRect(covered);
    if (touchesWithEdges(covered, updateRect)) {
      drawPopupOnTop(context, &updateRect);
      return;
    }
  }
  CFrame::drawRect(context, updateRect);
}

CMouseEventResult HvFrame::onMouseDown(CPoint& where, const long& buttons) {
  if (SystemWindow* window = getSystemWindow(); window != nullptr && !window->hasFocus()) window->takeFocus();
  editorBase_->onFrameMouseDown();
  if (popupView_ != nullptr) {
    mouseDownView = nullptr;
    const CReferenceGuard guard(popupView_);
    return popupView_->onMouseDown(where, buttons);
  }
  return CFrame::onMouseDown(where, buttons);
}

// A release the pop-up takes ends the press of the child that opened it: a
// later release without a press must not reach that child.
CMouseEventResult HvFrame::onMouseUp(CPoint& where, const long& buttons) {
  if (popupView_ != nullptr) {
    mouseDownView = nullptr;
    const CReferenceGuard guard(popupView_);
    return popupView_->onMouseUp(where, buttons);
  }
  return CFrame::onMouseUp(where, buttons);
}

CMouseEventResult HvFrame::onMouseMoved(CPoint& where, const long& buttons) {
  editorBase_->onFrameMouseMoved();
  if (popupView_ != nullptr) {
    const CReferenceGuard guard(popupView_);
    return popupView_->onMouseMoved(where, buttons);
  }
  return CFrame::onMouseMoved(where, buttons);
}

bool HvFrame::onWheel(const CPoint& where, const float& distance, const long& buttons) {
  if (popupView_ != nullptr) return popupView_->onWheel(where, distance, buttons);
  return CFrame::onWheel(where, distance, buttons);
}

bool HvFrame::onWheel(const CPoint& where, const CMouseWheelAxis& axis, const float& distance, const long& buttons) {
  if (popupView_ != nullptr) return popupView_->onWheel(where, axis, distance, buttons);
  return CFrame::onWheel(where, axis, distance, buttons);
}

void HvFrame::looseFocus() {
  if (popupView_ != nullptr) {
    popupView_->closePopup();
    return;
  }
  CFrame::looseFocus();
}

CView* HvFrame::getViewAt(const CPoint& where, bool) const {
  if (getFrame() == nullptr) return nullptr;
  const CPoint local = toChildren(where);
  for (auto it = children.rbegin(); it != children.rend(); ++it) {
    CView* child = *it;
    if (child->getMouseableArea().pointInsideWithEdges(local) && shownOnPage(child) && child->getMouseEnabled()) {
      return child;
    }
  }
  return nullptr;
}

void HvFrame::idle() {
  if (redrawAll_) {
    invalid();
    redrawAll_ = false;
  }
  // A child's idle may open or close pop-ups and so reorder the children:
  // walk a snapshot, each entry kept alive and still a child when called.
  std::vector<CView*> snapshot(children.begin(), children.end());
  const unsigned long version = childrenVersion();
  for (CView* child : snapshot) child->remember();
  for (CView* child : snapshot) {
    if (childrenVersion() != version && !isChild(child)) continue;
    if (auto* control = dynamic_cast<HvControl*>(child)) control->idle(nullptr);
  }
  for (CView* child : snapshot) child->forget();
  CFrame::idle();
  if (popupView_ != nullptr && popupView_->getParentView() == nullptr) popupView_->idle(nullptr);
}

void HvFrame::addDirtyAreas(std::vector<CRect>& areas) const {
  CFrame::addDirtyAreas(areas);
  if (popupView_ != nullptr && !popupIsDirectChild() && popupView_->isDirty()) {
    CRect covered;
    popupView_->getCoveredRect(covered);
    areas.push_back(covered);
  }
}
