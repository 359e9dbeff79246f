#include "tests/editor/window/LearnMenuSections.h"

#include <vector>

#include "editor/HvUniClientEditor.h"
#include "editor/WindowBuilder.h"
#include "editor/window/InstallPelkorEditor.h"
#include "widgets/controls/HvOptionMenu.h"

namespace editor_window_tests {
namespace {

void learnMenuSection(WindowBuilder& b) {
  if (b.controls().midiLearnMenu != nullptr) return;
  auto* menu = new HvOptionMenu(CRect(0, 0, 44, 18), &b.editor(), 563, b.frame(), nullptr, HvMenuStyle::kNoFace);
  menu->addEntry("Midi Learn");
  menu->addEntry("Clear");
  b.place(menu, 0);
  b.controls().midiLearnMenu = menu;
}

}  // namespace

WindowSectionList windowWithLearnMenu() {
  static const std::vector<WindowSection> sections = [] {
    std::vector<WindowSection> list(pelkorWindowSections().begin(), pelkorWindowSections().end());
    list.push_back(&learnMenuSection);
    return list;
  }();
  return WindowSectionList(sections);
}

}  // namespace editor_window_tests
