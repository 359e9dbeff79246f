#pragma once
// The control that stands for an option menu's open list in the frame: it
// lies over the list's rectangle as the frame's pop-up view and hands its
// drawing, mouse, wheel and closing back to the menu. User-interface thread.

#include "widgets/base/HvControl.h"

class HvOptionMenu;

/** The open list's stand-in view; owned by its menu. */
class HvMenuHelper : public HvControl {
 public:
  /** A helper of `owner` (empty rectangle, tag −1, the menu's frame, the menu as listener). */
  explicit HvMenuHelper(HvOptionMenu* owner);

  HvOptionMenu* getOwner() const { return owner; }
  /** The menu is gone: from now on the helper does nothing. */
  void detach() { owner = nullptr; }

  void draw(CDrawContext* context) override;
  CMouseEventResult onMouseDown(CPoint& where, const long& buttons) override;
  CMouseEventResult onMouseUp(CPoint& where, const long& buttons) override;
  CMouseEventResult onMouseMoved(CPoint& where, const long& buttons) override;
  bool onWheel(const CPoint& where, const float& distance, const long& buttons) override;
  /** Closes the owner's list. */
  void closePopup() override;
  /** The slot handling of the control base, for the owner's closing. */
  void giveSlotBack() { HvControl::closePopup(); }

 private:
  HvOptionMenu* owner;
};
