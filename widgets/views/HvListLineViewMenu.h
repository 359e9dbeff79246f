#pragma once
// The choice grid of a list-row view: a pop-up image of columns x rows
// choices inside margins, the current choice and the cell under the mouse
// highlighted from two further images of the same size. A press or a
// release over a choice hands its index to the owner and closes the grid; a
// press outside, or on no choice, closes it without a change; a release
// outside is ignored, so a plain click leaves the grid open. User-interface
// thread.

#include "widgets/base/HvControl.h"

class HvListLine;
class HvListLineView;

/** The list-row view's choice grid. */
class HvListLineViewMenu : public HvControl {
 public:
  /** Created by its owner with no listener and tag 0. */
  HvListLineViewMenu(const CRect& size, CControlListener* listener, long tag, HvFrame* frame);

  /** Stores the grid; cells are (bitmap size − margins) / columns or rows when a bitmap is given. */
  void setup(int columns, int rows, bool zeroBlank, CBitmap* bitmap, CBitmap* selectedBitmap, CBitmap* hoverBitmap,
             int marginLeft, int marginTop, int marginRight, int marginBottom, HvListLine* line,
             HvListLineView* owner);
  /** Choice k's rectangle relative to the menu's top-left corner. */
  CRect cellRect(int k) const;
  /** The first choice whose rectangle (edges included) holds `where` (frame coordinates), −1 for none. */
  int firstCellAt(const CPoint& where) const;

  void draw(CDrawContext* context) override;
  CMouseEventResult onMouseDown(CPoint& where, const long& buttons) override;
  CMouseEventResult onMouseUp(CPoint& where, const long& buttons) override;
  /** Leaves the frame (not deleted), gives the pop-up slot back, tells the owner. */
  void closePopup() override;
  /** Follows the mouse with the hover cell. */
  void idle(CDrawContext* context) override;

  CBitmap* getBitmap() const { return bitmap; }
  int getChoiceCount() const { return columns * rows; }
  int getCellWidth() const { return cellWidth; }
  int getCellHeight() const { return cellHeight; }
  int getHoverCell() const { return hoverCell; }

  /** The owner's step the menu edits. */
  int choiceCell = 0;
  /** The cell under the mouse, −1 for none. */
  int hoverCell = -1;

 private:
  /** Picks the last choice holding `where` (on a shared edge the later one), then closes. */
  CMouseEventResult pickAndClose(const CPoint& where);
  void drawCellFrom(CDrawContext* context, CBitmap* image, int k);

  int columns = 1;
  int rows = 1;
  int marginLeft = 0;
  int marginTop = 0;
  CBitmap* bitmap = nullptr;
  CBitmap* selectedBitmap = nullptr;
  CBitmap* hoverBitmap = nullptr;
  bool zeroBlank = false;
  int cellWidth = 10;
  int cellHeight = 10;
  HvListLineView* owner = nullptr;
  HvListLine* line = nullptr;
};
