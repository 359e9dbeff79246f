// The modulation-target menus of the eight tracks with their arrows and info displays, and the hidden page-index menu (46 to 79).

#include <array>

#include "editor/HvUniClientEditor.h"
#include "editor/WindowBuilder.h"
#include "editor/window/SectionControls.h"
#include "editor/window/TargetNames.h"
#include "editor/window/WindowSectionBuilders.h"
#include "plugin/HvUniClient.h"
#include "widgets/controls/HvButton.h"
#include "widgets/controls/HvOptionMenu.h"

using namespace window_sections;

namespace {

constexpr long kPageIndexTag = 46;
constexpr CRect kPageIndexMenu(2, 646, 42, 666);
constexpr int kPageIndexEntries = 16;

constexpr int kTracks = 8;
constexpr CRect kFirstTrackMenu(70, 540, 143, 551);
constexpr CRect kTrackMenu(68, 540, 143, 551);
constexpr CRect kFirstTrackLeftArrow(57, 540, 68, 551);
constexpr CRect kLeftArrow(56, 540, 67, 551);
constexpr CRect kRightArrow(140, 540, 151, 551);
constexpr long kLeftArrowBitmap = 1115;
constexpr long kRightArrowBitmap = 1116;

HvOptionMenu* buildTargetMenu(WindowBuilder& b, int track) {
  const long tag = 47 + track;
  const CRect& rect = track == 1 ? kFirstTrackMenu : kTrackMenu;
  auto* menu = new HvOptionMenu(rect, &b.editor(), tag, b.frame(), nullptr, HvMenuStyle::kShowCurrent);
  menu->setColors(CColor{54, 54, 57, 255}, CColor{54, 54, 57, 255}, CColor{0, 0, 0, 255}, CColor{0, 0, 0, 255},
                  CColor{255, 255, 0, 255}, CColor{0, 0, 0, 255});
  menu->setBoundValue(derivedValueOf(b, tag));
  if (track == 3) menu->setPopupOffset(66, 0);
  setWindowMenuLook(b, menu);
  b.frame()->addView(menu);
  for (const TargetGroup& group : modulationTargetGroups()) {
    auto* sub = new HvOptionMenu(rect, menu, tag, b.frame(), nullptr, HvMenuStyle::kShowCurrent);
    menu->copyLookTo(sub);
    menu->addSubMenu(sub, group.title);
    for (const char* entry : group.entries) sub->addEntry(entry, -1, false);
  }
  menu->setValue(0.0f);
  menu->setGlobalIndexMode(true);
  b.setUp(menu, 19 + track);
  b.controls().setStepperMenu(tag, menu);
  return menu;
}

}  // namespace

void buildTargetMenus(WindowBuilder& b) {
  placeHiddenPageMenu(b, kPageIndexMenu, kPageIndexTag, kPageIndexEntries);
  std::array<HvOptionMenu*, kTracks> menus{};
  for (int k = 1; k <= kTracks; ++k) menus[static_cast<std::size_t>(k - 1)] = buildTargetMenu(b, k);
  for (int k = 1; k <= kTracks; ++k) {
    const long left = 54 + 2 * k;
    const long right = 55 + 2 * k;
    HvButton* previous = stateButton(b, k == 1 ? kFirstTrackLeftArrow : kLeftArrow, left, kLeftArrowBitmap, kPushButton);
    b.controls().setStepperButton(left, b.place(previous, 19 + k));
    HvButton* next = stateButton(b, kRightArrow, right, kRightArrowBitmap, kPushButton);
    b.controls().setStepperButton(right, b.place(next, 19 + k));
  }
  for (int k = 1; k <= kTracks; ++k) {
    b.infoText(menus[static_cast<std::size_t>(k - 1)], 71 + k, "select modulation target cc");
  }
}
