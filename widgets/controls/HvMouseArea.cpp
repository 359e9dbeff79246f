// Mouse areas: the pointer as six values while pressed.

#include "widgets/controls/HvMouseArea.h"

#include "widgets/controls/ValueMath.h"

namespace {

float flag(long buttons, long bit) { return (buttons & bit) != 0 ? 1.0f : 0.0f; }

// A rectangle of no width or height gives 0: no NaN reaches a report.
float across(CCoord p, CCoord from, CCoord to) {
  return to == from ? 0.0f : static_cast<float>(p - from) / static_cast<float>(to - from);
}

}  // namespace

HvMouseArea::HvMouseArea(long left, long top, long right, long bottom, CControlListener* listener, long tag,
                         HvFrame* frame)
    : HvControl(CRect(left, top, right, bottom), listener, tag, frame, nullptr) {}

void HvMouseArea::draw(CDrawContext*) { setDirty(false); }

void HvMouseArea::take(const CPoint& where, long buttons) {
  leftButton = flag(buttons, kLButton);
  rightButton = flag(buttons, kRButton);
  x = across(where.x, size.left, size.right);
  y = across(where.y, size.top, size.bottom);
  shift = flag(buttons, kShift);
  control = flag(buttons, kControl);
}

CMouseEventResult HvMouseArea::onMouseDown(CPoint& where, const long& buttons) {
  if (!size.pointInsideWithEdges(where) || !isVisibleOnPage()) return kMouseEventNotHandled;
  take(where, buttons);
  value = x;
  if (editNotifications) beginEdit();
  valueChanged();
  tracking = true;
  return kMouseEventHandled;
}

CMouseEventResult HvMouseArea::onMouseMoved(CPoint& where, const long& buttons) {
  if (!tracking) return kMouseEventHandled;
  take(where, buttons);
  if (clampPosition) {
    x = limitedTo(x, 0.0f, 1.0f);
    y = limitedTo(y, 0.0f, 1.0f);
  }
  value = x;
  valueChanged();
  setDirty(true);
  return kMouseEventHandled;
}

CMouseEventResult HvMouseArea::onMouseUp(CPoint&, const long&) {
  leftButton = 0.0f;
  rightButton = 0.0f;
  shift = 0.0f;
  control = 0.0f;
  valueChanged();
  tracking = false;
  setDirty(true);
  if (editNotifications) endEdit();
  restartHideCountdown();
  return kMouseEventHandled;
}
