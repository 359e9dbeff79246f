// The roll lane and the random-sequencer lane. The roll lane's info display
// comes with the top bar, which attaches it.

#include "editor/WindowBuilder.h"
#include "editor/window/ListLanes.h"
#include "editor/window/WindowSectionBuilders.h"
#include "plugin/HvUniClient.h"

using namespace window_sections;

namespace {

constexpr ListLaneLook kRoll{463, {172, 437, 748, 453}, 1059, 12, 0, 6, 3, 1084, 1082, 1083};
constexpr ListLaneLook kRandom{464, {172, 453, 748, 469}, 1058, -48, 10, 1, 17, 1081, 1079, 1080};

}  // namespace

void buildRollAndRandomLanes(WindowBuilder& b) {
  if (b.plugin() == nullptr) return;
  SequencerLanes& lanes = b.plugin()->sequencerLanes;
  placeListLane(b, lanes.rollLane, kRoll);
  b.attachInfo(placeListLane(b, lanes.randomLane, kRandom), b.infoText(nullptr, 465, "random sequencer"), true);
}
