// The preset menus of both categories: the global presets in the top bar, the synthesizer presets on their page.

#include <string>

#include "editor/HvUniClientEditor.h"
#include "editor/WindowBuilder.h"
#include "editor/window/MenuLooks.h"
#include "editor/window/SectionControls.h"
#include "editor/window/WindowSectionBuilders.h"
#include "plugin/HvUniClient.h"
#include "widgets/controls/HvOptionMenu.h"

using namespace window_sections;

namespace {

constexpr std::uint32_t kPresetMenuStyle = 0x9E8;
constexpr long kMaxListWidth = 166;

struct PresetMenuPlace {
  long tag;
  int category;
  const char* extension;
  CRect rect;
  int group;
  CPoint popupOffset;
  CColor listColour;
};

constexpr PresetMenuPlace kMainPresets{466, 0, "hve", CRect(318, 22, 502, 38), 0, CPoint(-4, 20),
                                       CColor{54, 54, 57, 255}};
constexpr PresetMenuPlace kSynthPresets{515, 1, "hvs", CRect(852, 61, 939, 76), 2, CPoint(-110, 20),
                                        CColor{34, 34, 36, 255}};

void buildPresetMenu(WindowBuilder& b, const PresetMenuPlace& place) {
  HvUniClientEditor& editor = b.editor();
  auto* menu = new HvOptionMenu(place.rect, &editor, place.tag, b.frame(), "default", kPresetMenuStyle);
  menu->setPopupOffset(static_cast<long>(place.popupOffset.x), static_cast<long>(place.popupOffset.y));
  menu->setMaxListWidth(kMaxListWidth);
  menu->setTextFont(b.defaultFont(), 14, CColor{201, 238, 6, 255});
  menu->setColors(place.listColour, CColor{54, 54, 57, 255}, CColor{201, 238, 6, 255}, CColor{255, 0, 0, 255},
                  CColor{128, 128, 128, 255}, CColor{128, 128, 128, 255});
  setPopupLook(b, *menu);
  menu->setHighlightColors(CColor{0, 0, 0, 255}, CColor{192, 192, 192, 255});
  // The closed menu shows the editor's copy of the plug-in's preset name
  // (the plug-in's own cell is written by the audio thread too).
  menu->setCurrentNameString(&editor.presetNameCopy(place.category));
  editor.presetMenuList(place.category).push_back(menu);
  menu->setPictureFont(b.pictureFont(0));
  menu->setFaceFont(b.pictureFont(1));
  menu->setHighlightFont(b.pictureFont(1));
  menu->setTitleFont(b.pictureFont(1));
  b.frame()->addView(menu);
  // Without a folder setting the menu keeps its command entries only.
  char folder[HvUniClient::kPresetPathBytes] = "";
  if (b.plugin() == nullptr || !b.plugin()->readPresetPathSetting(folder, place.category)) folder[0] = '\0';
  menu->fillFromFolder(folder, place.extension);
  b.setUp(menu, place.group);
  b.controls().presetMenus[static_cast<std::size_t>(place.category)] = menu;
  b.controls().setStepperMenu(place.tag, menu);
}

}  // namespace

void buildMainPresetMenu(WindowBuilder& b) { buildPresetMenu(b, kMainPresets); }

void buildSynthPresetMenu(WindowBuilder& b) { buildPresetMenu(b, kSynthPresets); }
