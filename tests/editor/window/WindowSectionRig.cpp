#include "tests/editor/window/WindowSectionRig.h"

#include "editor/window/InstallPelkorEditor.h"
#include "widgets/controls/HvOptionMenu.h"
#include "widgets/controls/HvOptionMenuEntryInfo.h"

namespace editor_tests {

WindowSectionRig::WindowSectionRig()
    : rig_(std::make_unique<testing_support::EditorRig>(pelkorWindowSections(), &recordingClientFactory())),
      client_(&dynamic_cast<RecordingClient&>(rig_->plugin())) {}

HvControl* WindowSectionRig::control(long tag) const {
  HvFrame* f = rig_->frame();
  for (long i = f->getNbViews() - 1; i >= 0; --i) {
    auto* c = dynamic_cast<HvControl*>(f->getView(i));
    if (c != nullptr && c->getTag() == tag) return c;
  }
  return nullptr;
}

void WindowSectionRig::choose(HvOptionMenu* menu, long index) {
  for (long i = 0; i < menu->getNbEntries(); ++i) {
    HvOptionMenu* sub = menu->entryAt(i)->subMenu;
    if (sub == nullptr) continue;
    if (index < sub->getNbEntries()) {
      sub->setValue(static_cast<float>(index));
      menu->valueChanged(sub);
      return;
    }
    index -= sub->getNbEntries();
  }
  menu->setValue(static_cast<float>(index));
  editor().valueChanged(menu);
}

}  // namespace editor_tests
