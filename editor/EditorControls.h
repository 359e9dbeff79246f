#pragma once
// The controls of the open window that the editor's later code addresses:
// the dispatch's commands, the idle pass's lane redraws, the tail wiring of
// the window's construction. Each is null until the section that makes it
// has run, and all are null again once the window is closed (the frame owns
// them). User-interface thread.

#include <array>

#include "plugin/display/PluginEditor.h"

class HvButton;
class HvControl;
class HvMouseArea;
class HvOptionMenu;
class HvViewContainer;

/** A menu with the two buttons beside it that step it back and forth. */
struct StepperPair {
  long menuTag;
  long previousTag;  ///< the left button
  long nextTag;      ///< the right button
  HvOptionMenu* menu = nullptr;
  HvButton* previous = nullptr;
  HvButton* next = nullptr;
};

/** The addressed controls of one opening of the window. */
struct EditorControls {
  EditorControls();

  /** Forgets every control (the window is gone). */
  void clear();

  /** Enters `view` as the lane view of `tag` (one of kLaneViewTags); false for another tag. */
  bool setLaneView(long tag, HvControl* view);
  /** Enters `menu` as the stepped menu of `menuTag` (the table below); false for another tag. */
  bool setStepperMenu(long menuTag, HvOptionMenu* menu);
  /** Enters `button` as the stepper button `buttonTag` of its menu; false for a tag no pair has. */
  bool setStepperButton(long buttonTag, HvButton* button);

  HvControl* midiLearnMenu = nullptr;  ///< the option menu 563, opened by every learnable control
  HvViewContainer* aboutScreen = nullptr;
  std::array<HvOptionMenu*, 2> presetMenus{};  ///< 466 (category 0), 515 (category 1)
  HvMouseArea* patternLockArea = nullptr;      ///< 358
  HvMouseArea* keyboardArea = nullptr;         ///< 548
  /** The lane views in the order of the plug-in's lane-dirty bits (kLaneViewTags). */
  std::array<HvControl*, kLaneViewTags.size()> laneViews{};
  /** The 14 menus with stepper buttons, in the order the tail re-wires them. */
  std::array<StepperPair, 14> steppers;
};
