#pragma once
// The look the window's choice menus share: the grey list in the skin of
// bitmaps 1022 to 1030, its rows and margins, and the two picture fonts.

#include "editor/WindowBuilder.h"
#include "widgets/controls/HvOptionMenu.h"

namespace window_sections {

/** The grey of the menus' lists. */
inline constexpr CColor kMenuListGrey{54, 54, 57, 255};

/**
 * The list's skin (the grey fill, the eight border bitmaps), its layout
 * (6, 14, 6, 8, 6), the control's font (the first picture font) and the
 * list's (the second, for the row under the mouse).
 */
inline void setPopupLook(WindowBuilder& b, HvOptionMenu& menu) {
  menu.getSkin().set(kMenuListGrey, b.bitmap(1030), b.bitmap(1027), b.bitmap(1022), b.bitmap(1024), b.bitmap(1025),
                     b.bitmap(1023), b.bitmap(1029), b.bitmap(1026));
  menu.setListLayout(6, 14, 6, 8, 6);
  menu.setPictureFont(b.pictureFont(0));
  menu.setHighlightFont(b.pictureFont(1));
}

}  // namespace window_sections
