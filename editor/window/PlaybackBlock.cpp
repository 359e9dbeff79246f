#include "editor/window/PlaybackBlock.h"

#include <array>

#include "editor/HvUniClientEditor.h"
#include "editor/window/MenuLooks.h"
#include "widgets/controls/HvOptionMenu.h"
#include "widgets/views/HvZoneView.h"

namespace window_sections {

namespace {

constexpr std::array<const char*, 6> kModes{"forward", "backward", "random", "each 2nd", "each 3rd", "each 4th"};
constexpr CColor kZoneColour{135, 220, 226, 255};
constexpr CColor kZoneOutline{192, 192, 192, 255};

}  // namespace

HvOptionMenu* playbackModeMenu(WindowBuilder& b, long tag, const CRect& rect, const HvBoundValue& mode) {
  auto* menu = new HvOptionMenu(rect, &b.editor(), tag, b.frame(), nullptr, HvMenuStyle::kShowCurrent);
  menu->setEntryBitmap(b.bitmap(1078), 23);
  menu->setColors(CColor{128, 128, 128, 255}, kMenuListGrey, CColor{0, 0, 0, 255}, CColor{0, 0, 0, 255},
                  CColor{127, 150, 152, 255}, CColor{0, 0, 0, 255});
  menu->setBoundValue(mode);
  menu->setPopupOffset(0, 25);
  setPopupLook(b, *menu);
  menu->setTitleFont(b.pictureFont(0));
  for (const char* entry : kModes) menu->addEntry(entry);
  menu->setValue(0.0f);
  return menu;
}

HvZoneView* loopZoneView(WindowBuilder& b, long tag, const CRect& rect, HvZoneHandlerInterface* zones, int keys,
                         int keyLimit) {
  auto* view = new HvZoneView(rect, &b.editor(), tag, b.frame(), zones);
  view->configure(keys, HvBoundValue(), b.bitmap(1105), false, false, 0, true, kZoneColour, kZoneColour, false,
                  kZoneOutline, keyLimit, 0);
  return view;
}

}  // namespace window_sections
