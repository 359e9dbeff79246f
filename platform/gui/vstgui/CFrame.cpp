// The frame: idle drawing through the window's surface, pointer tracking,
// focus and cursor.

#include "platform/gui/vstgui/CFrame.h"

#include "platform/gui/vstgui/SystemWindow.h"

namespace {

bool touches(const CRect& a, const CRect& b) {
  return a.left <= b.right && b.left <= a.right && a.top <= b.bottom && b.top <= a.bottom;
}

// Overlapping or adjoining areas become one, so no view is drawn twice in a
// pass; past a few dozen areas, one rectangle around all of them.
std::vector<CRect> mergeAreas(std::vector<CRect> areas) {
  constexpr std::size_t kMaxAreas = 48;
  if (areas.size() > kMaxAreas) {
    CRect all;
    for (const CRect& area : areas) all.unite(area);
    return {all};
  }
  bool merged = true;
  while (merged) {
    merged = false;
    for (std::size_t i = 0; i < areas.size() && !merged; ++i) {
      for (std::size_t j = i + 1; j < areas.size(); ++j) {
        if (!touches(areas[i], areas[j])) continue;
        areas[i].unite(areas[j]);
        areas.erase(areas.begin() + static_cast<std::ptrdiff_t>(j));
        merged = true;
        break;
      }
    }
  }
  return areas;
}

}  // namespace

CFrame::CFrame(const CRect& size, SystemWindow* window, VSTGUIEditorInterface* editor)
    : CViewContainer(size, nullptr), window_(window), editor_(editor) {
  pParentFrame = this;
  if (window_ != nullptr) window_->attach(this);
  invalidRect(CRect(0, 0, size.width(), size.height()));
}

CFrame::~CFrame() {
  if (window_ != nullptr) window_->attach(nullptr);
  CFrame::removeAll(true);
}

void CFrame::invalidRect(const CRect& rect) {
  CRect area = rect;
  area.bound(CRect(0, 0, size.width(), size.height()));
  if (area.isEmpty()) return;
  invalidAreas_.push_back(area);
  if (window_ != nullptr) window_->invalidate(area);
}

bool CFrame::isDirty() const { return !invalidAreas_.empty() || CViewContainer::isDirty(); }

void CFrame::setDirty(bool dirty) {
  CViewContainer::setDirty(dirty);
  if (dirty) invalid();
}

void CFrame::addDirtyAreas(std::vector<CRect>& areas) const {
  for (const CView* child : children) {
    if (child->isVisible() && child->isDirty()) areas.push_back(child->getViewSize());
  }
}

void CFrame::idle() {
  if (window_ == nullptr) return;
  std::vector<CRect> areas;
  areas.swap(invalidAreas_);
  bDirty = false;
  addDirtyAreas(areas);
  const CRect bounds(0, 0, size.width(), size.height());
  std::vector<CRect> inside;
  for (CRect area : areas) {
    area.bound(bounds);
    if (!area.isEmpty()) inside.push_back(area);
  }
  if (inside.empty()) return;
  inside = mergeAreas(std::move(inside));
  {
    CDrawContext context(window_->surface());
    // The frame's children use its coordinates: the frame lies at the origin.
    context.setOffset(CPoint(-size.left, -size.top));
    for (const CRect& area : inside) {
      CRect update = area;
      update.offset(size.left, size.top);
      drawRect(&context, update);
    }
  }
  cairo_surface_flush(window_->surface());
  for (const CRect& area : inside) window_->present(area);
}

bool CFrame::setCursor(CCursorType type) {
  if (window_ == nullptr) return false;
  window_->setCursor(type);
  return true;
}

bool CFrame::getCurrentMouseLocation(CPoint& where) const {
  if (window_ == nullptr) return false;
  where = window_->mouseLocation();
  return true;
}

void CFrame::setFocusView(CView* view) {
  if (view == focusView_) return;
  CView* old = focusView_;
  focusView_ = view;
  if (old != nullptr) old->looseFocus();
  if (view != nullptr) view->takeFocus();
}

void CFrame::trackPointer(const CPoint& where, const long& buttons) {
  if (mouseDownView != nullptr) return;
  CView* over = getViewAt(where);
  if (over == mouseOverView_) return;
  CView* old = mouseOverView_;
  mouseOverView_ = over;
  CPoint local = toChildren(where);
  if (old != nullptr) old->onMouseExited(local, buttons);
  local = toChildren(where);
  if (over != nullptr && over == mouseOverView_) over->onMouseEntered(local, buttons);
}

CMouseEventResult CFrame::onMouseDown(CPoint& where, const long& buttons) {
  trackPointer(where, buttons);
  return CViewContainer::onMouseDown(where, buttons);
}

CMouseEventResult CFrame::onMouseUp(CPoint& where, const long& buttons) {
  const CMouseEventResult result = CViewContainer::onMouseUp(where, buttons);
  trackPointer(where, buttons & ~(kLButton | kMButton | kRButton));
  return result;
}

CMouseEventResult CFrame::onMouseMoved(CPoint& where, const long& buttons) {
  trackPointer(where, buttons);
  return CViewContainer::onMouseMoved(where, buttons);
}

long CFrame::onKeyDown(VstKeyCode& key) {
  if (focusView_ != nullptr) {
    const long result = focusView_->onKeyDown(key);
    if (result != -1) return result;
  }
  return CViewContainer::onKeyDown(key);
}

long CFrame::onKeyUp(VstKeyCode& key) {
  if (focusView_ != nullptr) {
    const long result = focusView_->onKeyUp(key);
    if (result != -1) return result;
  }
  return CViewContainer::onKeyUp(key);
}

void CFrame::looseFocus() {
  CView* old = focusView_;
  focusView_ = nullptr;
  if (old != nullptr) old->looseFocus();
}

bool CFrame::removeView(CView* view, bool withForget) {
  if (!isChild(view)) return false;
  if (mouseOverView_ == view) mouseOverView_ = nullptr;
  if (focusView_ == view) focusView_ = nullptr;
  return CViewContainer::removeView(view, withForget);
}

bool CFrame::removeAll(bool withForget) {
  mouseOverView_ = nullptr;
  focusView_ = nullptr;
  return CViewContainer::removeAll(withForget);
}
