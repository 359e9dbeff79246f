#pragma once
// A bitmap the engine can move, resize, scroll through and fade: six bound
// values shift its edges from the place it was built at and its source
// offset into the bitmap, a seventh gives its alpha; an optional hover
// bitmap shows while the pointer is over it. An unbound value reads 0, so an
// unbound image stays where it was built. User-interface thread.

#include "widgets/base/HvBoundValue.h"
#include "widgets/base/HvControl.h"

/** A moving image. */
class HvImage : public HvControl {
 public:
  /** An image of `bitmap` (not owned; null: the hover bitmap) with an optional `hoverBitmap`; not mouse-enabled. */
  HvImage(long left, long top, long right, long bottom, CControlListener* listener, long tag, HvFrame* frame,
          CBitmap* bitmap, CBitmap* hoverBitmap);

  /** The move from the home place, in pixels (unbound: 0). */
  void bindOffset(const HvBoundValue& x, const HvBoundValue& y);
  /** Pixels added to the right and bottom edges. */
  void bindGrow(const HvBoundValue& x, const HvBoundValue& y);
  /** The source offset into the bitmap, in pixels. */
  void bindSource(const HvBoundValue& x, const HvBoundValue& y);
  /** The alpha (low 8 bits of its whole part) used while alpha drawing is on. */
  void bindAlpha(const HvBoundValue& alpha) { alphaValue = alpha; }
  /** Presses inside are taken (and report nothing). */
  void setClickable(bool on) { clickable = on; }

  const CRect& getHomeRect() const { return homeRect; }
  bool isHovered() const { return hovered; }

  void draw(CDrawContext* context) override;
  /** Draws the part inside `updateRect`, without the caption. */
  void drawRect(CDrawContext* context, const CRect& updateRect) override;
  /** Inside the view, edges included, only when clickable. */
  bool hitTest(const CPoint& where, const long buttons = -1) override;
  CMouseEventResult onMouseDown(CPoint& where, const long& buttons) override;
  /** Shows the hover bitmap (no hover countdowns). */
  CMouseEventResult onMouseEntered(CPoint& where, const long& buttons) override;
  CMouseEventResult onMouseExited(CPoint& where, const long& buttons) override;
  /** Every pass, shown or not: follows the move, size and source values, then the hover countdowns. */
  void idle(CDrawContext* context) override;

 private:
  CBitmap* shownBitmap() const;
  void paint(CDrawContext* context, const CRect& area);

  CBitmap* bitmap;
  CBitmap* hoverBitmap;
  HvBoundValue offsetX;
  HvBoundValue offsetY;
  float lastOffsetX = 0.0f;
  float lastOffsetY = 0.0f;
  HvBoundValue growX;
  HvBoundValue growY;
  HvBoundValue sourceX;
  HvBoundValue sourceY;
  float lastGrowX = 0.0f;
  float lastGrowY = 0.0f;
  int sourceOffsetX = 0;
  int sourceOffsetY = 0;
  HvBoundValue alphaValue;
  CRect homeRect;
  bool hovered = false;
  bool clickable = false;
};
