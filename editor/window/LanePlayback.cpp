// The lanes' playback-range overlay: the playback-mode menu and the loop of
// the velocity lane, the gate-time lane and the performance lanes, shown
// while each lane has its own loop bar.

#include <array>

#include "editor/WindowBuilder.h"
#include "editor/window/PlaybackBlock.h"
#include "editor/window/SectionControls.h"
#include "editor/window/WindowSectionBuilders.h"
#include "widgets/controls/HvOptionMenu.h"
#include "widgets/views/HvZoneView.h"

using namespace window_sections;

namespace {

constexpr int kOverlayPage = 5;

struct PlaybackBlock {
  long menuTag;
  CRect menuRect;
  long zoneTag;
  CRect zoneRect;
  HvFloatZoneContainer SequencerLanes::*zones;
  bool menuLearnable;
};

constexpr std::array<PlaybackBlock, 3> kBlocks{{
    {499, {132, 176, 155, 199}, 501, {172, 159, 748, 168}, &SequencerLanes::velocityLoopBar, true},
    {504, {132, 286, 155, 309}, 506, {172, 269, 748, 278}, &SequencerLanes::gateLoopBar, true},
    {509, {132, 396, 155, 419}, 511, {172, 379, 748, 388}, &SequencerLanes::performanceLoopBar, false},
}};

}  // namespace

void buildLanePlaybackBlocks(WindowBuilder& b) {
  if (b.plugin() == nullptr) return;
  SequencerLanes& lanes = b.plugin()->sequencerLanes;
  for (const PlaybackBlock& block : kBlocks) {
    HvOptionMenu* menu = playbackModeMenu(b, block.menuTag, block.menuRect, derivedValueOf(b, block.menuTag));
    b.infoText(b.place(menu, kOverlayPage, block.menuLearnable), block.menuTag + 1, "sequencer playback mode");
    HvZoneView* loop = loopZoneView(b, block.zoneTag, block.zoneRect, &(lanes.*block.zones));
    b.infoText(b.place(loop, kOverlayPage), block.zoneTag + 1, "playback loop");
  }
}
