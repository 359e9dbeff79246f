// Reports with edit notifications; modifiers of a release.

#include "widgets/controls/ControlReport.h"

void reportEdited(HvControl& control) {
  const bool notify = control.getEditNotifications();
  if (notify) control.beginEdit();
  control.valueChanged();
  if (notify) control.endEdit();
}

bool releasedWithoutModifiers(long buttons) { return (buttons & (kShift | kControl | kAlt | kApple)) == 0; }
