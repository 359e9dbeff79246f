#include "editor/window/SectionControls.h"

#include "editor/window/MenuLooks.h"
#include "widgets/controls/HvOptionMenu.h"
#include "widgets/views/HvPolyObjectView.h"

namespace window_sections {

void setWindowMenuLook(WindowBuilder& b, HvOptionMenu* menu) {
  setPopupLook(b, *menu);
  menu->setFaceFont(b.pictureFont(0));
  menu->setTitleFont(b.pictureFont(1));
}

HvOptionMenu* placeHiddenPageMenu(WindowBuilder& b, const CRect& r, long tag, int entries) {
  auto* menu = new HvOptionMenu(r, &b.editor(), tag, b.frame(), nullptr, HvMenuStyle::kShowCurrent);
  menu->setBoundValue(derivedValueOf(b, static_cast<int>(tag)));
  menu->setListLayout(0, 16, 0, 0, 0);
  // A page selector: on no page of its own, never shown.
  b.frame()->addView(menu);
  menu->setVisible(false);
  for (long i = 0; i < entries; ++i) menu->addEntry("entry", i, false);
  return menu;
}

HvOptionMenu* stripMenu(WindowBuilder& b, const CRect& r, long tag, long strip, long frameHeight, CColor list,
                        CColor outline, CPoint popupOffset, std::span<const char* const> entries) {
  auto* menu = new HvOptionMenu(r, &b.editor(), tag, b.frame(), nullptr, HvMenuStyle::kShowCurrent);
  menu->setEntryBitmap(b.bitmap(strip), frameHeight);
  menu->setColors(list, kMenuListGrey, CColor{0, 0, 0, 255}, CColor{0, 0, 0, 255}, outline, CColor{0, 0, 0, 255});
  menu->setBoundValue(derivedValueOf(b, static_cast<int>(tag)));
  menu->setPopupOffset(static_cast<long>(popupOffset.x), static_cast<long>(popupOffset.y));
  setWindowMenuLook(b, menu);
  for (const char* entry : entries) menu->addEntry(entry, -1, false);
  menu->setValue(0.0f);
  return menu;
}

HvPolyObjectView* placeKeyOverlay(WindowBuilder& b, long tag, long objects, int mode, int group) {
  auto* overlay = new HvPolyObjectView(55, 646, 754, 695, &b.editor(), tag, b.frame());
  overlay->setAppearance(49, nullptr, b.bitmap(objects), false, false, false);
  overlay->setBackColor(CColor{0, 0, 0, 255});
  overlay->setDrawBackground(false);
  const KeyOverlayArrays& own = b.plugin()->keyOverlays[mode != 0 ? 1 : 0];
  const KeyOverlayArrays& first = b.plugin()->keyOverlays[0];
  // The count, y, width, height and sixth arrays are mode 0's in both overlays.
  overlay->bindValues(&first.count, own.x.data(), first.y.data(), first.width.data(), first.height.data(),
                      first.sixth.data(), first.y.data(), own.eighth.data(), first.height.data(), first.height.data(),
                      first.height.data());
  return b.place(overlay, group);
}

}  // namespace window_sections
