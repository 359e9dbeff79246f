// The modulation-track selector knob and its number display, then the overview lane and the tracks' playback blocks (playback-mode menus and loop zones).

#include "editor/HvUniClientEditor.h"
#include "editor/WindowBuilder.h"
#include "editor/window/PlaybackBlock.h"
#include "editor/window/SectionControls.h"
#include "editor/window/WindowSectionBuilders.h"
#include "plugin/HvUniClient.h"
#include "widgets/controls/HvDisplay.h"
#include "widgets/controls/HvKnob.h"
#include "widgets/controls/HvOptionMenu.h"
#include "widgets/views/HvTableView.h"
#include "widgets/views/HvZoneView.h"

using namespace window_sections;

namespace {

constexpr long kSelectorTag = 80;
constexpr long kNumberTag = 81;
constexpr long kOverviewTag = 258;
constexpr long kSelectorInfoTag = 260;
constexpr CRect kOverview(172, 565, 748, 585);
constexpr CRect kPlaybackMenu(132, 506, 155, 529);
constexpr CRect kLoopZones(172, 489, 748, 498);
constexpr CColor kSelectorText{73, 212, 0, 255};

}  // namespace

void buildTrackSelector(WindowBuilder& b) {
  auto* knob = new HvKnob(20, 481, 51, 570, &b.editor(), kSelectorTag, b.frame(), b.bitmap(1061), 89, 8, 1.0f);
  knob->bindValue(storedValueOf(b, kSelectorTag), 1.0f, 0.0f);
  knob->setEqualBins(true);
  knob->setMode(1);
  knob->setValue(0.0f);
  knob->setDefaultValue(0.0f);
  b.place(knob, 0, true);

  auto* number = new HvDisplay(69, 560, 135, 581, &b.editor(), kNumberTag, b.frame(), nullptr, false);
  number->setFrameBitmap(b.bitmap(1095));
  number->setFrames(8, 21);
  number->bindValue(derivedValueOf(b, kSelectorTag), 1.0f, 0.0f, true);
  number->setTextFont(b.defaultFont(), 12, kSelectorText);
  b.place(number, 0);
}

void buildTrackOverviewAndPlayback(WindowBuilder& b) {
  HvUniClient* plugin = b.plugin();
  auto* overview = new HvTableView(kOverview, &b.editor(), kOverviewTag, b.frame(), true);
  if (plugin != nullptr) overview->setTable(&plugin->trackAndDisplayLanes.trackDisplayTable);
  overview->backgroundColor = CColor{0, 51, 50, 255};
  overview->barColor = CColor{127, 127, 127, 255};
  overview->gridColor = CColor{0, 0, 255, 255};
  overview->secondBarColor = CColor{0, 255, 0, 255};
  overview->stepLineColor = CColor{0, 0, 0, 255};
  overview->setStepBitmap(b.bitmap(1088), 127);
  b.place(overview, 0);
  // The knob's info display comes after the overview lane.
  b.infoText(placedControl(b, kSelectorTag), kSelectorInfoTag, "mod track selector / display");

  for (int k = 1; k <= 8; ++k) {
    const long base = 262 + 5 * (k - 1);
    const int laneGroup = 19 + k;
    const int playbackGroup = 27 + k;
    HvOptionMenu* menu =
        b.place(playbackModeMenu(b, base, kPlaybackMenu, derivedValueOf(b, base)), playbackGroup, true);
    // The mode displays of tracks 1, 2 and 4 to 7 lie a little wider; those
    // of 2 to 7 have no strip of their own.
    const bool wide = k != 3 && k != 8;
    HvDisplay* modeInfo = b.infoText(menu, base + 1, "sequencer playback mode", laneGroup,
                                     wide ? WindowBuilder::InfoLine::wide : WindowBuilder::InfoLine::standard);
    if (k >= 2 && k <= 7) {
      modeInfo->setBackground(nullptr);
      modeInfo->setBackColor(CColor{0, 0, 0, 255});
    }
    HvZoneHandlerInterface* zones =
        plugin != nullptr ? &plugin->trackAndDisplayLanes.tracks[static_cast<std::size_t>(k - 1)].loopBar : nullptr;
    HvZoneView* loop = b.place(loopZoneView(b, base + 2, kLoopZones, zones), playbackGroup);
    b.infoText(loop, base + 3, "playback loop", laneGroup);
  }
}
