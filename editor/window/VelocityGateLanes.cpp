// The velocity lane with the mute row, the gate-time lane with its value row,
// the gate-time multiply slider and the four gate controls at the right.

#include <tuple>

#include "editor/ValueTexts.h"
#include "editor/WindowBuilder.h"
#include "editor/window/SectionControls.h"
#include "editor/window/WindowSectionBuilders.h"
#include "widgets/controls/HvDisplay.h"
#include "widgets/views/HvBtnLineView.h"

using namespace window_sections;

namespace {

constexpr LaneColours kLevelColours{{36, 36, 36, 255}, {48, 156, 197, 255}, {68, 68, 68, 255}, {199, 211, 44, 255},
                                    {64, 127, 86, 255}};
constexpr LaneColours kGateValueColours{{0, 51, 50, 255}, {127, 127, 127, 255}, {0, 0, 255, 255}, {0, 255, 0, 255},
                                        {0, 0, 0, 255}};

}  // namespace

void buildVelocityGateHead(WindowBuilder& b) {
  if (b.plugin() == nullptr) return;
  b.place(boundKnob(b, CRect(795, 380, 832, 417), 6, 1011, 37, 127, 0.5f, 0.1847f, 0.5f), 0, true);

  auto* mute = new HvBtnLineView(CRect(172, 235, 748, 248), &b.editor(), 413, b.frame());
  mute->setLine(&b.plugin()->sequencerLanes.muteLane, b.bitmap(1043), nullptr);
  b.place(mute, 0, true);
  b.controls().setLaneView(413, mute);

  b.place(stateButton(b, CRect(834, 380, 885, 427), 5, 1002, kPushButton), 0, true);
}

void buildVelocityGateLanes(WindowBuilder& b) {
  if (b.plugin() == nullptr) return;
  HvUniClient& plugin = *b.plugin();
  b.place(laneView(b, CRect(172, 346, 748, 366), 428, &plugin.trackAndDisplayLanes.gateDisplayLane, 1086, 41,
                   kGateValueColours),
          0);
  for (auto [tag, rect, lane] : {std::tuple{430L, CRect(172, 169, 748, 234), &plugin.sequencerLanes.velocityLane},
                                 std::tuple{431L, CRect(172, 280, 748, 345), &plugin.sequencerLanes.gateLane}}) {
    HvTableView* view = b.place(laneView(b, rect, tag, lane, 1064, 65, kLevelColours), 0, true);
    b.controls().setLaneView(tag, view);
  }
  HvDisplay* factor = b.infoValue(placedControl(b, 6), 432, HvBoundValue(&plugin.stepSettings.gateDisplay),
                                  "Gate Time  ");
  factor->setNumberFormat(1, 1);
}

void buildVelocityGateLaneInfo(WindowBuilder& b) {
  b.attachInfo(placedControl(b, 430), b.infoText(nullptr, 447, "velocity sequencer"), true);
  b.attachInfo(placedControl(b, 431), b.infoText(nullptr, 448, "gate time sequencer"), true);
  b.attachInfo(placedControl(b, 413), b.infoText(nullptr, 449, " mute sequencer"), true);
  b.infoText(placedControl(b, 5), 450, "gate time action");
}

void buildGateControls(WindowBuilder& b) {
  if (b.plugin() == nullptr) return;
  HvUniClient& plugin = *b.plugin();
  HvKnob* multiply = b.place(boundKnob(b, CRect(60, 317, 152, 334), 36, 1110, 17, 15, 1.0f, 0.5f, 0.5f), 0, true);
  multiply->setMode(1);
  multiply->setHorizontal(true);
  HvDisplay* multiplier = b.infoValue(multiply, 459, HvBoundValue(&plugin.stepSettings.gateMultiplier), nullptr,
                                      "    gate time multiply");
  multiplier->setNumberFormat(3, 2);

  b.place(stateButton(b, CRect(904, 380, 955, 427), 7, 1010, kPushButton), 0, true);

  HvKnob* threshold = b.place(boundKnob(b, CRect(957, 380, 994, 417), 8, 1011, 37, 127, 1.0f, 0.919375f, 0.0f), 0, true);
  HvDisplay* level = b.infoValue(threshold, 460, derivedValueOf(b, 8), "Velocity Threshold  ", nullptr,
                                 &percentValueToText);
  level->setNumberFormat(3, 2);
  level->setNearestFrame(true);
  b.infoText(placedControl(b, 7), 461, "velocity gate action");
}
