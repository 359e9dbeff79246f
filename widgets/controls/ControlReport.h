#pragma once
// How the controls tell their listener of a change made with the mouse, and
// how they read the button word of a release. User-interface thread.

#include "widgets/base/HvControl.h"

/** Reports `control` to its listener, inside beginEdit and endEdit while its edit notifications are on. */
void reportEdited(HvControl& control);

/**
 * True when a release carries no modifier key. The release's word holds the
 * buttons being released, so only shift, control, alt and apple tell a
 * release "with a button or modifier held" from a plain one.
 */
bool releasedWithoutModifiers(long buttons);
