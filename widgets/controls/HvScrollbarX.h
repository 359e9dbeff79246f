#pragma once
// A horizontal scroll bar: dragging moves the bound position by horizontal
// moves and the share by vertical ones (0.005 per pixel); drawn through an
// off-screen context. Views outside the editor's widget set create it.
// User-interface thread.

#include "widgets/controls/HvScrollbarBase.h"

/** A horizontal scroll bar over two of its owner's floats. */
class HvScrollbarX : public HvScrollbarBase {
 public:
  HvScrollbarX(long left, long top, long right, long bottom, CControlListener* listener, long tag, HvFrame* frame,
               float* share, float* position);

  /** The share's upper limit (0 until the owner sets it). */
  void setShareMax(float maximum) { shareMax = maximum; }

  void draw(CDrawContext* context) override;
  /** Horizontal moves change the position, vertical ones the share; reports after every move. */
  CMouseEventResult onMouseMoved(CPoint& where, const long& buttons) override;

 private:
  float shareMax = 0.0f;
};
