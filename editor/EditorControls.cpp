#include "editor/EditorControls.h"

namespace {

// Menu, its previous (left) and next (right) button, in the tail's order.
constexpr std::array<std::array<long, 3>, 14> kStepperTags{{
    {493, 495, 496}, {466, 557, 558}, {330, 332, 333}, {353, 355, 356}, {1, 385, 386}, {515, 559, 560},
    {48, 56, 57}, {49, 58, 59}, {50, 60, 61}, {51, 62, 63}, {52, 64, 65}, {53, 66, 67}, {54, 68, 69}, {55, 70, 71},
}};

}  // namespace

EditorControls::EditorControls() { clear(); }

void EditorControls::clear() {
  midiLearnMenu = nullptr;
  aboutScreen = nullptr;
  presetMenus = {};
  patternLockArea = nullptr;
  keyboardArea = nullptr;
  laneViews = {};
  for (std::size_t i = 0; i < steppers.size(); ++i) {
    steppers[i] = StepperPair{kStepperTags[i][0], kStepperTags[i][1], kStepperTags[i][2]};
  }
}

bool EditorControls::setLaneView(long tag, HvControl* view) {
  const int bit = laneViewBit(static_cast<int>(tag));
  if (bit < 0) return false;
  laneViews[static_cast<std::size_t>(bit)] = view;
  return true;
}

bool EditorControls::setStepperMenu(long menuTag, HvOptionMenu* menu) {
  for (StepperPair& pair : steppers) {
    if (pair.menuTag != menuTag) continue;
    pair.menu = menu;
    return true;
  }
  return false;
}

bool EditorControls::setStepperButton(long buttonTag, HvButton* button) {
  for (StepperPair& pair : steppers) {
    if (pair.previousTag == buttonTag) {
      pair.previous = button;
      return true;
    }
    if (pair.nextTag == buttonTag) {
      pair.next = button;
      return true;
    }
  }
  return false;
}
