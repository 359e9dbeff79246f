#pragma once
// A value control drawn from a vertical strip of frames, or as a slider
// handle over a track: dragged vertically or horizontally, set from the
// pointer in the absolute modes, reset to its default by a control-click or
// (in mode 0) a double click, optionally springing back to the centre, with
// an indicator layer that follows a second engine value (a modulated value,
// say). User-interface thread; the touch flag is read by the engine.

#include <atomic>

#include "widgets/base/HvBoundValue.h"
#include "widgets/base/HvControl.h"

/** Where a knob's slider handle and indicator move. */
enum HvKnobOrientation : int {
  kHvKnobNoIndicator = 0,
  kHvKnobHorizontal = 1,
  kHvKnobVertical = 2,
  kHvKnobIndicatorFrame = 3,  ///< the indicator is a frame of its strip
};

/** How a knob's indicator layer is drawn. */
enum HvKnobIndicatorDraw : int { kHvIndicatorOpaque = 0, kHvIndicatorAlpha = 1, kHvIndicatorTransparent = 2 };

/** A knob or slider. */
class HvKnob : public HvControl {
 public:
  /**
   * A knob drawn from `frameBitmap` (not owned; null: a white field with the
   * value), `frameCount` frames of `frameHeight` pixels, dragged at
   * `dragScale` x 0.01 per pixel.
   */
  HvKnob(long left, long top, long right, long bottom, CControlListener* listener, long tag, HvFrame* frame,
         CBitmap* frameBitmap, int frameHeight, int frameCount, float dragScale);

  /** Follows `value` normalised into `minimum` .. `maximum`, and takes it at once. */
  void bindValue(const HvBoundValue& value, float maximum, float minimum);
  /** 0 relative knob; otherwise a press sets the value from the pointer; 2 also draws a slider handle. */
  void setMode(int mode) { this->mode = mode; }
  void setHorizontal(bool on) { horizontal = on; }
  /** Frames chosen by equal value bins (frameCount x value) instead of (frameCount − 1) x value. */
  void setEqualBins(bool on) { equalBins = on; }
  /** On release the value returns to 0.5; the wheel is ignored. */
  void setSpringBack(bool on) { springBack = on; }
  void setHideDrawing(bool hide) { hideDrawing = hide; }
  /** Drawn first over the whole knob (not owned). */
  void setBackgroundBitmap(CBitmap* bitmap) { backgroundBitmap = bitmap; }
  /** The handle's direction and indicator kind (see HvKnobOrientation). */
  void setOrientation(int orientation) { this->orientation = orientation; }
  /** The indicator layer: its bitmap (not owned), the value it shows (0..1) and how it is drawn. */
  void setIndicator(CBitmap* bitmap, const HvBoundValue& value, int drawMode, unsigned char alpha);
  /** Set to 1.0 while the knob is pressed, 0.0 on release (null: none); the engine reads it. */
  void setTouchFlag(std::atomic<float>* flag) { touchFlag = flag; }
  /** The mouse rectangle reaches this far beyond the view on every side. */
  void setMouseMargin(int margin);

  bool isDragging() const { return dragging; }
  /** The strip frame the knob shows for normalised value `v`. */
  int frameFor(float v) const;

  void draw(CDrawContext* context) override;
  /** Draws the part inside `updateRect`. */
  void drawRect(CDrawContext* context, const CRect& updateRect) override;
  CMouseEventResult onMouseDown(CPoint& where, const long& buttons) override;
  CMouseEventResult onMouseUp(CPoint& where, const long& buttons) override;
  CMouseEventResult onMouseMoved(CPoint& where, const long& buttons) override;
  /** Stops the show countdown; starts the hide countdown unless dragging. */
  CMouseEventResult onMouseExited(CPoint& where, const long& buttons) override;
  /** 0.0175 per step (0.0055 with shift), reported; ignored by a spring-back knob. */
  bool onWheel(const CPoint& where, const float& distance, const long& buttons) override;
  /** Follows the bound value (not while dragging) and the indicator, then the hover countdowns. */
  void idle(CDrawContext* context) override;
  /** The view rectangle, and the mouse rectangle grown by the mouse margin. */
  void setSize(long left, long top, long right, long bottom) override;
  void setSizeAndMouseArea(long left, long top, long right, long bottom) override;
  void setContextMenu(HvControl* menu) override { contextMenu = menu; }

 private:
  float normalisedValue() const;
  /** Draws the knob; the background and strip only into `area` (a part of the view), with source offsets to match. */
  void paint(CDrawContext* context, const CRect& area);
  void drawIndicator(CDrawContext* context, float indicator);
  void report();

  CPoint lastMouse;
  HvControl* contextMenu = nullptr;
  CBitmap* frameBitmap;
  CBitmap* backgroundBitmap = nullptr;
  CBitmap* indicatorBitmap = nullptr;
  HvBoundValue boundValue;
  HvBoundValue indicatorValue;
  std::atomic<float>* touchFlag = nullptr;
  int frameHeight;
  int frameCount;
  int orientation = kHvKnobNoIndicator;
  int indicatorDraw = kHvIndicatorOpaque;
  unsigned char indicatorAlpha = 0;
  int mouseMargin = 0;
  float lastIndicator = 0.0f;
  float boundMax = 1.0f;
  float boundMin = 0.0f;
  float dragScale;
  int mode = 0;
  bool dragging = false;
  bool springBack = false;
  bool horizontal = false;
  bool hideDrawing = false;
  bool equalBins = false;
};
