#pragma once
// The playback block of a lane: the menu of its six playback modes, shown
// as the mode's picture, and the loop zone view over its 32 steps. The
// sequencer's own menu and loop bar are made the same way.
// User-interface thread, inside the editor's open.

#include "editor/WindowBuilder.h"
#include "platform/gui/vstgui/CRect.h"
#include "widgets/base/HvBoundValue.h"

class HvOptionMenu;
class HvZoneHandlerInterface;
class HvZoneView;

namespace window_sections {

/** The playback-mode menu `tag` at `rect`, following `mode` (an index 0..5), not yet placed. */
HvOptionMenu* playbackModeMenu(WindowBuilder& b, long tag, const CRect& rect, const HvBoundValue& mode);

/**
 * The loop zone view `tag` at `rect` over `zones`' 32 steps (or `keys`
 * steps, a moved zone staying below `keyLimit`), not yet placed.
 */
HvZoneView* loopZoneView(WindowBuilder& b, long tag, const CRect& rect, HvZoneHandlerInterface* zones, int keys = 32,
                         int keyLimit = 32);

}  // namespace window_sections
