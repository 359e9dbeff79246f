// Reports with edit notifications; modifiers of a release; the drag step.

#include "widgets/controls/ControlReport.h"

void reportEdited(HvControl& control) {
  const bool notify = control.getEditNotifications();
  if (notify) control.beginEdit();
  control.valueChanged();
  if (notify) control.endEdit();
}

bool releasedWithoutModifiers(long buttons) { return (buttons & (kShift | kControl | kAlt | kApple)) == 0; }

float relativeDragStep(CPoint& last, const CPoint& where, long buttons, float scale, bool horizontal) {
  const CPoint moved = where - last;
  last = where;
  const float perPixel = scale * ((buttons & kShift) != 0 ? -0.0005f : -0.01f);
  return perPixel * static_cast<float>(horizontal ? -moved.x : moved.y);
}
