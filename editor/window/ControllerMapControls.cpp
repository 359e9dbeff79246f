// The about screen's controls: saving and loading the controller map, and the two global settings' switches.

#include "editor/HvUniClientEditor.h"
#include "editor/WindowBuilder.h"
#include "editor/window/SectionControls.h"
#include "editor/window/WindowSectionBuilders.h"
#include "plugin/HvUniClient.h"
#include "widgets/controls/HvButton.h"
#include "widgets/controls/HvViewContainer.h"

using namespace window_sections;

namespace {

/** A button placed in the about screen at `r`, a rectangle of the screen's own. */
void addToAboutScreen(WindowBuilder& b, const CRect& r, long tag, long bitmap, const HvBoundValue& value, long mode,
                      unsigned char initialValue) {
  HvViewContainer* about = b.controls().aboutScreen;
  if (about == nullptr) return;
  HvButton* button = boundButton(b, r, tag, bitmap, mode, value, initialValue);
  about->addView(button, r.left, r.top);
  b.setUp(button, 0);
}

}  // namespace

void buildControllerMapControls(WindowBuilder& b) {
  HvUniClient* plugin = b.plugin();
  // 374 saves and 375 loads, whatever their pictures' words.
  addToAboutScreen(b, CRect(82, 150, 148, 165), 374, 1017, HvBoundValue(), 0, 0);
  addToAboutScreen(b, CRect(7, 150, 73, 165), 375, 1016, HvBoundValue(), 0, 0);
  addToAboutScreen(b, CRect(8, 230, 22, 243), 378, 1114,
                   plugin != nullptr ? HvBoundValue(&plugin->ignoreProgramChange) : HvBoundValue(), 1, 1);
  addToAboutScreen(b, CRect(8, 210, 22, 223), 379, 1114,
                   plugin != nullptr ? HvBoundValue(&plugin->ccMapRecallIsolate) : HvBoundValue(), 1, 0);
}
