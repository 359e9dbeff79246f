#include "editor/window/SectionControls.h"

#include <array>

#include "widgets/controls/HvOptionMenu.h"
#include "widgets/views/HvPolyObjectView.h"
#include "widgets/views/HvZoneView.h"

namespace window_sections {
namespace {

constexpr CColor kListFill{54, 54, 57, 255};
constexpr std::array<long, 8> kListBorder{1030, 1027, 1022, 1024, 1025, 1023, 1029, 1026};

constexpr long kPlaybackModeStrip = 1078;
constexpr long kPlaybackModeFrameHeight = 23;
constexpr std::array<const char*, 6> kPlaybackModes{"forward", "backward", "random", "each 2nd", "each 3rd",
                                                    "each 4th"};

constexpr long kZoneBitmap = 1105;
constexpr CColor kZoneRamp{135, 220, 226, 255};
constexpr CColor kZoneOutline{192, 192, 192, 255};

}  // namespace

void setWindowListLook(WindowBuilder& b, HvOptionMenu* menu) {
  menu->getSkin().set(kListFill, b.bitmap(kListBorder[0]), b.bitmap(kListBorder[1]), b.bitmap(kListBorder[2]),
                      b.bitmap(kListBorder[3]), b.bitmap(kListBorder[4]), b.bitmap(kListBorder[5]),
                      b.bitmap(kListBorder[6]), b.bitmap(kListBorder[7]));
  menu->setListLayout(6, 14, 6, 8, 6);
}

void setWindowMenuFonts(WindowBuilder& b, HvOptionMenu* menu) {
  menu->setPictureFont(b.pictureFont(0));
  menu->setFaceFont(b.pictureFont(0));
  menu->setHighlightFont(b.pictureFont(1));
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
  menu->setColors(list, CColor{54, 54, 57, 255}, CColor{0, 0, 0, 255}, CColor{0, 0, 0, 255}, outline,
                  CColor{0, 0, 0, 255});
  menu->setBoundValue(derivedValueOf(b, static_cast<int>(tag)));
  menu->setPopupOffset(static_cast<long>(popupOffset.x), static_cast<long>(popupOffset.y));
  setWindowListLook(b, menu);
  setWindowMenuFonts(b, menu);
  for (const char* entry : entries) menu->addEntry(entry, -1, false);
  menu->setValue(0.0f);
  return menu;
}

HvOptionMenu* playbackModeMenu(WindowBuilder& b, const CRect& r, long tag) {
  HvOptionMenu* menu = stripMenu(b, r, tag, kPlaybackModeStrip, kPlaybackModeFrameHeight, CColor{128, 128, 128, 255},
                                 CColor{127, 150, 152, 255}, CPoint(0, 25), kPlaybackModes);
  // The list's fonts the other way round from the other menus; no face font.
  menu->setFaceFont(nullptr);
  menu->setTitleFont(b.pictureFont(0));
  return menu;
}

HvZoneView* loopZoneView(WindowBuilder& b, const CRect& r, long tag, HvZoneHandlerInterface* zones, int keys,
                         int keyLimit) {
  auto* view = new HvZoneView(r, &b.editor(), tag, b.frame(), zones);
  view->configure(keys, HvBoundValue(), b.bitmap(kZoneBitmap), false, false, 0, true, kZoneRamp, kZoneRamp, false,
                  kZoneOutline, keyLimit, 0);
  return view;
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
