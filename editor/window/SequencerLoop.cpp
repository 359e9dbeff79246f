// The sequencer's playback-mode menu and loop bar, the loop-bar switch of the
// settings page, and the two hidden page selectors made in this stretch.

#include "editor/WindowBuilder.h"
#include "editor/window/PlaybackBlock.h"
#include "editor/window/SectionControls.h"
#include "editor/window/WindowSectionBuilders.h"
#include "widgets/controls/HvOptionMenu.h"
#include "widgets/views/HvZoneView.h"

using namespace window_sections;

void buildPageMenu344(WindowBuilder& b) {
  if (b.plugin() == nullptr) return;
  auto* menu = new HvOptionMenu(CRect(0, 0, 40, 20), &b.editor(), 344, b.frame(), nullptr, HvMenuStyle::kShowCurrent);
  menu->setListLayout(0, 16, 0, 0, 0);
  menu->setBoundValue(derivedValueOf(b, 344));
  menu->addEntry("entry", 0);
  menu->addEntry("entry", 1);
  b.frame()->addView(menu);  // a page selector has no page of its own
  menu->setVisible(false);
}

void buildSequencerLoop(WindowBuilder& b) {
  if (b.plugin() == nullptr) return;
  HvOptionMenu* mode = b.place(playbackModeMenu(b, 363, CRect(132, 66, 155, 89), derivedValueOf(b, 363)), 0, true);
  b.infoText(mode, 364, "sequencer playback mode");
  HvZoneView* loop =
      b.place(loopZoneView(b, 365, CRect(172, 50, 748, 59), &b.plugin()->sequencerLanes.pitchLoopBar), 0);
  b.infoText(loop, 366, "playback loop");

  HvButton* mode367 = stateButton(b, CRect(900, 267, 1001, 288), 367, 1092, kToggleButton, 1);
  b.frame()->addView(mode367);  // a page selector has no page of its own
  mode367->setVisible(false);
  b.infoText(mode367, 368, "Global/Individual Loopbar");
  b.place(stateButton(b, CRect(845, 267, 946, 288), 369, 1092, kToggleButton), 3);
}
