#pragma once
// The vertical scroll bar of an option menu's open list: dragging moves the
// bound position (and, unless turned off, the bound share) by 0.005 per
// pixel; it draws a thumb whose length shows the visible share.
// User-interface thread; the bound floats belong to the owner.

#include "widgets/controls/HvScrollbarBase.h"

/** A vertical scroll bar over two of its owner's floats. */
class HvScrollbarY : public HvScrollbarBase {
 public:
  /** A bar moving `*position` (0..1, down) and `*share` (0..1, the hidden share, by horizontal moves); null: none. */
  HvScrollbarY(long left, long top, long right, long bottom, CControlListener* listener, long tag, HvFrame* frame,
               float* share, float* position);

  /** The thumb's length in pixels on a track of `trackHeight` at the bound share. */
  int thumbLength(int trackHeight) const;

  void draw(CDrawContext* context) override;
  /** Horizontal moves change the share, vertical ones the position; reports only when a value changed. */
  CMouseEventResult onMouseMoved(CPoint& where, const long& buttons) override;
};
