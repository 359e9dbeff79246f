// The open list's stand-in: everything goes back to the menu.

#include "widgets/controls/HvMenuHelper.h"

#include "widgets/controls/HvOptionMenu.h"

HvMenuHelper::HvMenuHelper(HvOptionMenu* owner)
    : HvControl(CRect(), owner, -1, owner->getHvFrame(), nullptr), owner(owner) {}

void HvMenuHelper::draw(CDrawContext* context) {
  if (owner != nullptr) owner->drawList(context);
  setDirty(false);
}

CMouseEventResult HvMenuHelper::onMouseDown(CPoint& where, const long& buttons) {
  return owner != nullptr ? owner->onMouseDown(where, buttons) : kMouseEventNotHandled;
}

CMouseEventResult HvMenuHelper::onMouseUp(CPoint& where, const long& buttons) {
  return owner != nullptr ? owner->onMouseUp(where, buttons) : kMouseEventNotHandled;
}

CMouseEventResult HvMenuHelper::onMouseMoved(CPoint& where, const long& buttons) {
  return owner != nullptr ? owner->onMouseMoved(where, buttons) : kMouseEventNotHandled;
}

bool HvMenuHelper::onWheel(const CPoint& where, const float& distance, const long& buttons) {
  return owner != nullptr && owner->onWheel(where, distance, buttons);
}

void HvMenuHelper::closePopup() {
  if (owner != nullptr) owner->closePopup();
}
