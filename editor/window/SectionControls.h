#pragma once
// The controls several sections of the window make alike: the look of the
// window's pop-up lists, the playback-mode menu with its loop zone view
// (modulation tracks, main lanes), and a button bound to its own parameter.
// User-interface thread, inside the editor's open.

#include "platform/gui/vstgui/CRect.h"
#include "widgets/base/HvBoundValue.h"

class HvButton;
class HvOptionMenu;
class HvZoneHandlerInterface;
class HvZoneView;
class WindowBuilder;

/** The pop-up frame (fill (54, 54, 57) and its eight border bitmaps) and the list layout 6, 14, 6, 8, 6. */
void setWindowListLook(WindowBuilder& builder, HvOptionMenu* menu);

/**
 * A playback-mode menu: style 2 over entry strip 1078, "forward" to "each
 * 4th", following `mode`, its list 25 pixels below; not yet in the frame.
 */
HvOptionMenu* makePlaybackModeMenu(WindowBuilder& builder, const CRect& rect, long tag, const HvBoundValue& mode);

/**
 * A loop zone view over `keys` steps of `zones` (zone bitmap 1105, no
 * creating or deleting by a click, edges pushing neighbours, moves below
 * `keyLimit`); not yet in the frame.
 */
HvZoneView* makeLoopZoneView(WindowBuilder& builder, const CRect& rect, long tag, HvZoneHandlerInterface* zones,
                             int keys, int keyLimit);

/**
 * A button without text over `bitmap` in `mode` (0 push, 1 toggle), bound to
 * the derived value of parameter `tag` (nothing bound without a plug-in);
 * not yet in the frame.
 */
HvButton* makeBoundButton(WindowBuilder& builder, const CRect& rect, long tag, long bitmap, long mode = 0,
                          unsigned char initialValue = 0);

/** The same bound to `value`. */
HvButton* makeButton(WindowBuilder& builder, const CRect& rect, long tag, long bitmap, const HvBoundValue& value,
                     long mode = 0, unsigned char initialValue = 0);
