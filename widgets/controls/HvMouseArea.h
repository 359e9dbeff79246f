#pragma once
// An invisible rectangle that reports the pointer while it is pressed in it:
// buttons, position across the rectangle (0..1 from the left and the top)
// and modifier keys, read by the listener from the public fields.
// User-interface thread.

#include "widgets/base/HvControl.h"

/** A mouse area; its value is `x`. */
class HvMouseArea : public HvControl {
 public:
  HvMouseArea(long left, long top, long right, long bottom, CControlListener* listener, long tag, HvFrame* frame);

  /** Keeps x and y within 0..1 while the pointer leaves the rectangle (on by default). */
  void setClampPosition(bool clamp) { clampPosition = clamp; }
  bool isTracking() const { return tracking; }

  /** Draws nothing. */
  void draw(CDrawContext* context) override;
  CMouseEventResult onMouseDown(CPoint& where, const long& buttons) override;
  CMouseEventResult onMouseMoved(CPoint& where, const long& buttons) override;
  /** Clears the buttons and keys (x and y keep their last values) and reports once more. */
  CMouseEventResult onMouseUp(CPoint& where, const long& buttons) override;

  float leftButton = 0.0f;   ///< 1.0 while the left button is held
  float rightButton = 0.0f;  ///< 1.0 while the right button is held
  float x = 0.0f;            ///< 0 at the left edge, 1 at the right edge
  float y = 0.0f;            ///< 0 at the top edge, 1 at the bottom edge
  float shift = 0.0f;        ///< 1.0 while shift is held
  float control = 0.0f;      ///< 1.0 while control is held

 private:
  void take(const CPoint& where, long buttons);

  bool clampPosition = true;
  bool tracking = false;
};
