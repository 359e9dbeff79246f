#pragma once
// A two-axis drag pad: dragging moves two bound floats, or with the right
// button two others (capped), by 0.005 per pixel. Views outside the
// editor's widget set create it. User-interface thread.

#include "widgets/base/HvControl.h"

/** A drag pad over four of its owner's floats. */
class HvScrollXY : public HvControl {
 public:
  HvScrollXY(long left, long top, long right, long bottom, CControlListener* listener, long tag, HvFrame* frame,
             float* x, float* y, float* x2, float* y2);

  /** The caps of the right button's pair (1.0 each by default). */
  void setSecondMaxima(float x2Maximum, float y2Maximum);

  void draw(CDrawContext* context) override;
  /** Taken inside; the drag is measured from here. */
  CMouseEventResult onMouseDown(CPoint& where, const long& buttons) override;
  CMouseEventResult onMouseUp(CPoint& where, const long& buttons) override;
  /** Reports after every move. */
  CMouseEventResult onMouseMoved(CPoint& where, const long& buttons) override;

 private:
  CPoint last;
  float* x;
  float* y;
  float* x2;
  float* y2;
  float x2Max = 1.0f;
  float y2Max = 1.0f;
};
