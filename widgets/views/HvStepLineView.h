#pragma once
// The common part of the button-row and list-row views: a strip of cells
// over the current row of a step line, one cell per step, each drawn as a
// frame of a film strip chosen by the step's whole value (the playing step
// from a second strip when one is set), the hit geometry of the cells, the
// watch of the line's current row and play position, and the shared context
// menu. User-interface thread; the line's values are read and written one
// float at a time while the audio side copies its play row.

#include "platform/gui/vstgui/CControlListener.h"
#include "widgets/base/HvControl.h"

class HvStepLine;

/** Base of the two row views. */
class HvStepLineView : public HvControl, public CControlListener {
 public:
  HvStepLineView(const CRect& size, CControlListener* listener, long tag, HvFrame* frame);

  void setContextMenu(HvControl* menu) override { contextMenu = menu; }
  /** Draws every step of the current row; nothing hidden, off its page, or without a line or cell strip. */
  void draw(CDrawContext* context) override;
  /** Only marks the view dirty. */
  void valueChanged(CControl* control) override;
  /** Over a cell, steps it up (positive distance) or down; false outside the view or without a line. */
  bool onWheel(const CPoint& where, const float& distance, const long& buttons) override;

  /** The cell under `where`: (view width / steps) pixels each, edges included, first match; −1 for none. */
  int cellAt(const CPoint& where) const;
  HvStepLine* getStepLine() const { return stepLine; }

 protected:
  /** Binds the line and both strips (not owned); the watched indices start again. */
  void bindLine(HvStepLine* line, CBitmap* cells, CBitmap* second);
  /** The strip frame (a whole number, unclamped) a step of `value` shows; negative or NaN for none. */
  virtual float frameOf(float value) const = 0;
  /** The line's own steppers of one cell of the current row. */
  virtual void stepCellUp(int cell) = 0;
  virtual void stepCellDown(int cell) = 0;
  /** True (and remembered) when the current row or the play position moved since the last call. */
  bool indicesMoved();
  /** Inside the view, shown on its page and bound. */
  bool accepts(const CPoint& where) const;

  HvControl* contextMenu = nullptr;
  HvStepLine* stepLine = nullptr;
  CBitmap* cellBitmap = nullptr;
  CBitmap* secondBitmap = nullptr;
  int watchedRow = -1;
  int watchedPlayPosition = -1;
};
