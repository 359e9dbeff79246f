#pragma once
// The vertical scroll bar of an option menu's open list: dragging moves the
// bound position (and, unless turned off, the bound share) by 0.005 per
// pixel; it draws a thumb whose length shows the visible share.
// User-interface thread; the bound floats belong to the owner.

#include "widgets/base/HvControl.h"

/** A vertical scroll bar over two of its owner's floats. */
class HvScrollbarY : public HvControl {
 public:
  /** A bar moving `*position` (0..1, down) and `*share` (0..1, the hidden share, by horizontal moves); null: none. */
  HvScrollbarY(long left, long top, long right, long bottom, CControlListener* listener, long tag, HvFrame* frame,
               float* share, float* position);

  /** Whether horizontal moves change the share (on by default). */
  void setMoveShare(bool on) { moveShare = on; }
  void setThumbColor(CColor colour) { thumbColor = colour; }
  CColor getThumbColor() const { return thumbColor; }
  /** The thumb's length in pixels on a track of `trackHeight` at the bound share. */
  int thumbLength(int trackHeight) const;

  void draw(CDrawContext* context) override;
  CMouseEventResult onMouseDown(CPoint& where, const long& buttons) override;
  CMouseEventResult onMouseUp(CPoint& where, const long& buttons) override;
  /** Reports only when a value changed. */
  CMouseEventResult onMouseMoved(CPoint& where, const long& buttons) override;

 private:
  CColor thumbColor = kWhiteCColor;
  CPoint last;
  float* share;
  float* position;
  bool moveShare = true;
};
