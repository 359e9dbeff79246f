#include "editor/window/SectionControls.h"

#include <array>

#include "editor/HvUniClientEditor.h"
#include "editor/WindowBuilder.h"
#include "plugin/HvUniClient.h"
#include "widgets/controls/HvButton.h"
#include "widgets/controls/HvOptionMenu.h"
#include "widgets/views/HvZoneView.h"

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

HvOptionMenu* makePlaybackModeMenu(WindowBuilder& b, const CRect& rect, long tag, const HvBoundValue& mode) {
  auto* menu = new HvOptionMenu(rect, &b.editor(), tag, b.frame(), nullptr, HvMenuStyle::kShowCurrent);
  menu->setEntryBitmap(b.bitmap(kPlaybackModeStrip), kPlaybackModeFrameHeight);
  menu->setColors(CColor{128, 128, 128, 255}, CColor{54, 54, 57, 255}, CColor{0, 0, 0, 255}, CColor{0, 0, 0, 255},
                  CColor{127, 150, 152, 255}, CColor{0, 0, 0, 255});
  menu->setBoundValue(mode);
  menu->setPopupOffset(0, 25);
  setWindowListLook(b, menu);
  menu->setPictureFont(b.pictureFont(0));
  menu->setHighlightFont(b.pictureFont(1));
  menu->setTitleFont(b.pictureFont(0));
  for (const char* entry : kPlaybackModes) menu->addEntry(entry, -1, false);
  menu->setValue(0.0f);
  return menu;
}

HvZoneView* makeLoopZoneView(WindowBuilder& b, const CRect& rect, long tag, HvZoneHandlerInterface* zones, int keys,
                             int keyLimit) {
  auto* view = new HvZoneView(rect, &b.editor(), tag, b.frame(), zones);
  view->configure(keys, HvBoundValue(), b.bitmap(kZoneBitmap), false, false, 0, true, kZoneRamp, kZoneRamp, false,
                  kZoneOutline, keyLimit, 0);
  return view;
}

HvButton* makeButton(WindowBuilder& b, const CRect& rect, long tag, long bitmap, const HvBoundValue& value,
                     long mode, unsigned char initialValue) {
  auto* button = new HvButton(rect.left, rect.top, rect.right, rect.bottom, &b.editor(), tag, b.frame(), nullptr,
                              initialValue, mode);
  button->setBackground(b.bitmap(bitmap));
  button->setBoundValue(value);
  return button;
}

HvButton* makeBoundButton(WindowBuilder& b, const CRect& rect, long tag, long bitmap, long mode,
                          unsigned char initialValue) {
  HvBoundValue value;
  if (b.plugin() != nullptr) value.bind(&b.plugin()->record(static_cast<int>(tag)).value);
  return makeButton(b, rect, tag, bitmap, value, mode, initialValue);
}
