#pragma once
// How the lane views open the shared context menu the window hands them (the
// MIDI-learn menu): visible, told which control and which step it is about,
// then opened as the frame's pop-up at the pointer. User-interface thread.

#include "widgets/base/HvControl.h"

/** Opens `menu` at `where` for the control `tag` and its step `index` (pop-up mode 2). */
inline void openContextMenu(HvControl* menu, long tag, long index, CPoint& where) {
  menu->setVisible(true);
  menu->setContextTag(tag);
  menu->setContextIndex(index);
  menu->openAsPopup(2, &where, tag);
}
