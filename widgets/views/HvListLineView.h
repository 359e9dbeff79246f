#pragma once
// The list-row view: the current row of a list line as a strip of choice
// cells. A press opens the choice grid (HvListLineViewMenu) at the mouse and
// the release over a choice picks it; Control steps a cell up (left button)
// or down, Shift with the left button copies the pressed value into the
// cells the drag passes, the right button erases, the wheel steps.
// Edits go straight into the plug-in's line. User-interface thread.

#include "widgets/views/HvStepLineView.h"

class HvListLine;
class HvListLineViewMenu;

/** The list-row view. */
class HvListLineView : public HvStepLineView {
 public:
  /** Creates its choice menu over the same rectangle. */
  HvListLineView(const CRect& size, CControlListener* listener, long tag, HvFrame* frame);
  /** Closes the choice menu when it is open, then releases it. */
  ~HvListLineView() override;

  /**
   * Binds `line` (not owned) with its cell strip, the playing step's strip
   * (may be null), the grid's vertical offset from the press, zero-is-empty
   * (value v shows frame v − 1, 0 nothing) and the grid's horizontal offset
   * (0: centred on the press and kept over the view).
   */
  void setLine(HvListLine* line, CBitmap* cells, CBitmap* second, int menuOffsetY, bool zeroBlank, int menuOffsetX);
  /** Sets up the choice grid: columns x rows over `bitmap` inside the margins, its two highlight images. */
  void setupMenu(int columns, int rows, bool zeroBlank, CBitmap* bitmap, CBitmap* selectedBitmap,
                 CBitmap* hoverBitmap, int marginLeft, int marginTop, int marginRight, int marginBottom);

  CMouseEventResult onMouseDown(CPoint& where, const long& buttons) override;
  CMouseEventResult onMouseUp(CPoint& where, const long& buttons) override;
  CMouseEventResult onMouseMoved(CPoint& where, const long& buttons) override;
  /** Hover step, a pending frame redraw, a moved row or play position, hover step. */
  void idle(CDrawContext* context) override;
  /** The choice menu's pick: its value (+ 1 with zero-is-empty) into the step it was opened for. */
  void valueChanged(CControl* control) override;

  /** Called by the closing menu. */
  void menuClosed();

  HvListLine* getLine() const { return line; }
  HvListLineViewMenu* getMenu() const { return menu; }
  bool isMenuOpen() const { return menuOpen; }

 protected:
  /** Value v shows frame v, or with zero-is-empty v − 1 and nothing for 0. */
  float frameOf(float value) const override;
  void stepCellUp(int cell) override;
  void stepCellDown(int cell) override;

 private:
  void openMenu(int cell, CPoint& where);

  HvListLine* line = nullptr;
  HvListLineViewMenu* menu;
  float dragValue = 0.0f;
  int menuOffsetY = 0;
  int menuOffsetX = 0;
  bool painting = false;
  bool menuOpen = false;
  bool frameRedrawPending = false;
  bool zeroBlank = false;
};
