#pragma once
// The button-row view: the current row of a button line as a strip of
// multi-state buttons. A click steps a cell through 0 .. max (an empty cell
// at the press, a set one at the release), a drag paints the pressed cell's
// value, the right button erases (a right double click clears the row), the
// wheel steps a cell up and down. Edits go straight into the plug-in's line.
// User-interface thread.

#include "widgets/views/HvStepLineView.h"

class HvBtnLine;

/** The button-row view. */
class HvBtnLineView : public HvStepLineView {
 public:
  HvBtnLineView(const CRect& size, CControlListener* listener, long tag, HvFrame* frame);

  /** Binds `line` (not owned) with its cell strip and the playing step's strip (may be null). */
  void setLine(HvBtnLine* line, CBitmap* cells, CBitmap* second);

  CMouseEventResult onMouseDown(CPoint& where, const long& buttons) override;
  CMouseEventResult onMouseUp(CPoint& where, const long& buttons) override;
  CMouseEventResult onMouseMoved(CPoint& where, const long& buttons) override;
  /** Redraws when the line's current row or play position moved; one hover step. */
  void idle(CDrawContext* context) override;

  HvBtnLine* getLine() const { return line; }

 protected:
  /** Value v shows frame v − 1; 0 shows nothing. */
  float frameOf(float value) const override;
  void stepCellUp(int cell) override;
  void stepCellDown(int cell) override;

 private:
  HvBtnLine* line = nullptr;
  int pressCell = -1;
  float dragValue = 0.0f;
  bool painted = false;
  bool dragging = false;
  bool justSet = false;
};
