// The mouse and the wheel on an option menu: the closed menu's press and
// wheel, and inside the open list presses, releases, scroll-bar drags and
// scrolling.

#include <algorithm>

#include "widgets/controls/HvMenuHelper.h"
#include "widgets/controls/HvOptionMenu.h"
#include "widgets/controls/HvScrollbarY.h"

namespace {

// Sets a flag for the length of a handler.
class FlagScope {
 public:
  explicit FlagScope(bool& flag) : flag_(flag), before_(flag) { flag_ = true; }
  ~FlagScope() { flag_ = before_; }
  FlagScope(const FlagScope&) = delete;
  FlagScope& operator=(const FlagScope&) = delete;

 private:
  bool& flag_;
  bool before_;
};

}  // namespace

CMouseEventResult HvOptionMenu::onMouseDown(CPoint& where, const long& buttons) {
  const CReferenceGuard guard(this);  // a listener may refill the menu that owns this one
  const FlagScope pressing(inMouseDown);
  if (!open) return pressClosed(where, buttons);
  return pressInList(where, buttons);
}

// The press on the scroll bar also reaches the bar, so that its drag starts
// from the press rather than from wherever its last drag ended.
CMouseEventResult HvOptionMenu::pressInList(CPoint& where, const long& buttons) {
  if (scrollBar->isVisibleOnPage() && scrollRect.pointInsideWithEdges(where)) {
    scrollDragging = true;
    scrollBar->onMouseDown(where, buttons);
    return kMouseEventHandled;
  }
  if (openSubMenu != nullptr) {
    HvOptionMenu* sub = openSubMenu;
    const CReferenceGuard subGuard(sub);
    const CMouseEventResult result = sub->onMouseDown(where, buttons);
    if (result != kMouseEventNotImplemented) return result;
  }
  if (!listRect.pointInsideWithEdges(where)) {
    closeChain();
    return kMouseEventHandled;
  }
  const long row = rowAt(where);
  if (row < 0) return kMouseEventHandled;
  current = row;
  value = static_cast<float>(row);
  if (entries[static_cast<std::size_t>(row)].enabled) {
    committed = true;
    valueChanged(this);
    closeChain();
  } else {
    setDirty(true);
    popupView->setDirty(true);
  }
  return kMouseEventHandled;
}

CMouseEventResult HvOptionMenu::onMouseUp(CPoint& where, const long& buttons) {
  (void)buttons;
  if (overlapsMenu) {
    overlapsMenu = false;
    return kMouseEventHandled;
  }
  if (scrollDragging) return kMouseEventHandled;
  const CReferenceGuard guard(this);
  const FlagScope pressing(inMouseDown);
  if (open && listRect.pointInsideWithEdges(where)) {
    if (!committed) {
      const long row = rowAt(where);
      if (row >= 0) {
        current = row;
        value = static_cast<float>(row);
        const HvOptionMenuEntryInfo& entry = entries[static_cast<std::size_t>(row)];
        if (!entry.isTitle && entry.subMenu == nullptr && entry.enabled) {
          valueChanged(this);
          committed = true;
          closeChain();
        } else {
          setDirty(true);
          popupView->setDirty(true);
        }
      }
    }
    return kMouseEventHandled;
  }
  if (stepBackOnRelease) {
    stepBackward();
  } else if (stepForwardOnRelease) {
    stepForward();
  }
  return kMouseDownEventHandledButDontNeedMovedOrUpEvents;
}

CMouseEventResult HvOptionMenu::onMouseMoved(CPoint& where, const long& buttons) {
  if (inMouseDown) return kMouseEventHandled;
  if (openSubMenu != nullptr) {
    const CReferenceGuard subGuard(openSubMenu);
    openSubMenu->onMouseMoved(where, buttons);
  }
  if (scrollDragging) {
    if ((buttons & (kLButton | kMButton | kRButton)) == 0) {
      scrollDragging = false;
    } else {
      const float before = scrollPosition;
      scrollBar->onMouseMoved(where, buttons);
      if (scrollPosition != before) invalidRect(listRect);
    }
  }
  return kMouseEventHandled;
}

bool HvOptionMenu::onWheel(const CPoint& where, const float& distance, const long& buttons) {
  if (!open) return wheelClosed(distance);
  if (!listRect.pointInsideWithEdges(where) && openSubMenu != nullptr) {
    return openSubMenu->onWheel(where, distance, buttons);
  }
  if (!scrollBar->isVisibleOnPage() || !listRect.pointInsideWithEdges(where)) return false;
  const long hidden = count - visibleRows();
  if (hidden <= 0) return false;
  const float rows = static_cast<float>(hidden);
  scrollPosition = std::clamp((rows * scrollPosition - 0.4f * distance) / rows, 0.0f, 1.0f);
  invalidRect(listRect);
  listDirty = true;
  if (frame != nullptr) frame->setDirty(true);
  return true;
}
