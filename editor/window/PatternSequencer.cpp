// The pattern sequencer: its two slot lanes, loop zone, speed menu with its arrows, on/off switch and the pattern pads.

#include <array>

#include "editor/HvUniClientEditor.h"
#include "editor/WindowBuilder.h"
#include "editor/window/PlaybackBlock.h"
#include "editor/window/SectionControls.h"
#include "editor/window/WindowSectionBuilders.h"
#include "plugin/HvUniClient.h"
#include "widgets/controls/HvButton.h"
#include "widgets/controls/HvDisplay.h"
#include "widgets/controls/HvMouseArea.h"
#include "widgets/controls/HvOptionMenu.h"
#include "widgets/views/HvListLineView.h"
#include "widgets/views/HvZoneView.h"

using namespace window_sections;

namespace {

constexpr CRect kRepeats(824, 681, 969, 692);
constexpr CRect kLoop(823, 650, 967, 659);
constexpr CRect kPatterns(824, 665, 969, 676);
constexpr CRect kSpeed(772, 644, 816, 665);
constexpr CRect kSpeedPrevious(769, 649, 780, 660);
constexpr CRect kSpeedNext(804, 649, 815, 660);
constexpr CRect kOnOff(973, 644, 994, 665);
constexpr CRect kPads(459, 589, 752, 626);

constexpr std::array<const char*, 6> kSpeeds{"1 Step", "2 Steps", "4 Steps", "8 Steps", "16 Steps", "32 Steps"};

HvListLineView* makeSlotLane(WindowBuilder& b, const CRect& rect, long tag, HvListLine* line) {
  auto* view = new HvListLineView(rect, &b.editor(), tag, b.frame());
  // Every slot shows a number; the choice grid opens above the click.
  view->setLine(line, b.bitmap(1019), nullptr, -80, false, 0);
  view->setupMenu(4, 4, false, b.bitmap(1074), b.bitmap(1072), b.bitmap(1073), 8, 5, 8, 9);
  return view;
}

}  // namespace

void buildPatternSequencer(WindowBuilder& b) {
  HvUniClient* plugin = b.plugin();
  SequencerLanes* lanes = plugin != nullptr ? &plugin->sequencerLanes : nullptr;

  HvListLineView* repeats = b.place(makeSlotLane(b, kRepeats, 346, lanes ? &lanes->repeatLane : nullptr), 0);
  b.infoText(repeats, 352, "number of repeats");
  HvZoneView* loop = b.place(loopZoneView(b, 347, kLoop, lanes ? &lanes->patternLoopBar : nullptr, 8, 16), 0);
  b.infoText(loop, 348, "playback loop");
  HvListLineView* patterns =
      b.place(makeSlotLane(b, kPatterns, 349, lanes ? &lanes->patternChainLane : nullptr), 0);
  b.infoText(patterns, 351, "pattern sequencer");

  HvOptionMenu* speed = b.place(stripMenu(b, kSpeed, 353, 1033, 21, CColor{0, 0, 0, 255}, CColor{192, 192, 192, 255},
                                          CPoint(49, -65), kSpeeds),
                                0);
  b.controls().setStepperMenu(353, speed);
  b.infoText(speed, 354, "pattern sequencer playback speed");
  b.controls().setStepperButton(355, b.place(stateButton(b, kSpeedPrevious, 355, 1115, kPushButton), 0));
  b.controls().setStepperButton(356, b.place(stateButton(b, kSpeedNext, 356, 1116, kPushButton), 0));

  HvButton* onOff = b.place(stateButton(b, kOnOff, 357, 1032, kToggleButton), 0, true);
  b.infoText(onOff, 361, "pattern sequencer on/off switch");

  auto* area = new HvMouseArea(kPads.left, kPads.top, kPads.right, kPads.bottom, &b.editor(), 358, b.frame());
  area->setClampPosition(true);
  b.controls().patternLockArea = b.place(area, 0);
  b.infoText(area, 360, "click to lock, click to unlock");

  auto* pads = new HvDisplay(kPads.left, kPads.top, kPads.right, kPads.bottom, &b.editor(), 359, b.frame(), nullptr,
                             false);
  pads->setFrameBitmap(b.bitmap(1062));
  pads->setFrames(32, 37);
  HvBoundValue shown;
  if (plugin != nullptr) shown.bind(&plugin->displayArrays.patternShown);
  pads->bindValue(shown, 1.0f, 0.0f, true);
  pads->setMouseEnabled(false);
  pads->setTextFont(b.defaultFont(), 12, CColor{73, 212, 0, 255});
  b.place(pads, 0);
}
