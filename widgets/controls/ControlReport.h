#pragma once
// How the controls tell their listener of a change made with the mouse, how
// they read the button word of a release, and the relative drag step of
// displays and knobs. User-interface thread.

#include "widgets/base/HvControl.h"

/** Reports `control` to its listener, inside beginEdit and endEdit while its edit notifications are on. */
void reportEdited(HvControl& control);

/**
 * True when a release carries no modifier key. The release's word holds the
 * buttons being released, so only shift, control, alt and apple tell a
 * release "with a button or modifier held" from a plain one.
 */
bool releasedWithoutModifiers(long buttons);

/**
 * The value change of one relative drag step from `last` to `where` (which
 * then becomes `last`): `scale` x 0.01 per pixel, 0.0005 with shift; moving
 * up, or right when `horizontal`, raises the value.
 */
float relativeDragStep(CPoint& last, const CPoint& where, long buttons, float scale, bool horizontal);
