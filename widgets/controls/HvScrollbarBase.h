#pragma once
// What the two scroll bars share: the owner's share and position floats they
// move, the thumb colour, and a press that starts the drag where it happens.
// User-interface thread; the bound floats belong to the owner.

#include "widgets/base/HvControl.h"

/** The base of the vertical and the horizontal scroll bar. */
class HvScrollbarBase : public HvControl {
 public:
  /** A bar over `*share` and `*position` (null: none). */
  HvScrollbarBase(long left, long top, long right, long bottom, CControlListener* listener, long tag, HvFrame* frame,
                  float* share, float* position);

  /** Whether drags also change the share (on by default). */
  void setMoveShare(bool on) { moveShare = on; }
  void setThumbColor(CColor colour) { thumbColor = colour; }
  CColor getThumbColor() const { return thumbColor; }

  /** Remembers the point the drag starts from. */
  CMouseEventResult onMouseDown(CPoint& where, const long& buttons) override;
  CMouseEventResult onMouseUp(CPoint& where, const long& buttons) override;

 protected:
  /** The pointer's move since the last point, which it replaces. */
  CPoint takeMove(const CPoint& where);
  float shareValue() const { return share != nullptr ? *share : 0.0f; }
  float positionValue() const { return position != nullptr ? *position : 0.0f; }

  CColor thumbColor = kWhiteCColor;
  CPoint last;
  float* share;
  float* position;
  bool moveShare = true;
};
