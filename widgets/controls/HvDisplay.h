#pragma once
// A read-out of the editor: a fixed text, a number or converted value, or a
// frame of a bitmap strip chosen by a value; it follows an engine value on
// idle and can be dragged or wheeled to change its own value. The editor's
// labels and tooltip texts are displays too. User-interface thread.

#include <string>

#include "widgets/base/HvBoundValue.h"
#include "widgets/base/HvControl.h"
#include "widgets/controls/ValueToText.h"

/** A display. */
class HvDisplay : public HvControl {
 public:
  /** Longest value text (characters); longer ones are cut. */
  static constexpr std::size_t kTextCapacity = 255;

  /** A value display: the value printed as "%3.3f", black text. */
  HvDisplay(long left, long top, long right, long bottom, CControlListener* listener, long tag, HvFrame* frame);
  /** A text display: `text` first (when given), the value after it only with `showValue`. */
  HvDisplay(long left, long top, long right, long bottom, CControlListener* listener, long tag, HvFrame* frame,
            const char* text, bool showValue);

  /** Replaces the fixed text (null is ignored) and redraws. */
  void setText(const char* text);
  /** The text after a number (null: none). */
  void setUnit(const char* unit);
  /** The text before a number or a converted value (null: none). */
  void setLabel(const char* label);
  /** Shown instead of the value text while the value is below the threshold (−300000 by default). */
  void setBelowText(const char* text, float threshold = -300000.0f);
  /** The number's field width and decimals ("%3.3f" by default). */
  void setNumberFormat(int fieldWidth, int decimals);
  /**
   * Follows `value` on idle: normalised into `minimum` .. `maximum`, or with
   * `directIndex` the value itself as the strip's frame index.
   */
  void bindValue(const HvBoundValue& value, float maximum, float minimum, bool directIndex);
  /** The strip's frames (count, height in pixels). */
  void setFrames(int frameCount, int frameHeight);
  /** The strip of frames (not owned; null: none). */
  void setFrameBitmap(CBitmap* strip) { frameBitmap = strip; }
  /** The value text comes from `convert` (null: the number format). */
  void setStringConvert(HvValueToText convert) { this->convert = convert; }
  /** The value text is `source`'s info text (null: none). */
  void setInfoSource(HvControl* source) { infoSource = source; }
  void setTextAlign(int align) { textAlign = align; }
  void setInsets(int left, int top, int right, int bottom);
  void setDragScale(float scale) { dragScale = scale; }
  /** Draws the background bitmap alpha-blended with `alpha` (or by the transparency flag when off). */
  void setAlphaBackground(bool on, unsigned char alpha);
  void setShowValue(bool show) { showValue = show; }
  /** Shows the value as an integer and truncates it after a drag. */
  void setIntegerValue(bool integer) { integerValue = integer; }
  void setHorizontalDrag(bool horizontal) { horizontalDrag = horizontal; }
  /** Rounds to the nearest frame (instead of truncating) when the frame comes from a bound value. */
  void setNearestFrame(bool nearest) { nearestFrame = nearest; }
  /** Paints no background when there is neither a bitmap nor a strip. */
  void setNoFill(bool off) { noFill = off; }

  /** The value text as it would be drawn now (empty when the value is not shown). */
  std::string valueText() const;
  const std::string& getText() const { return text; }
  bool isDragging() const { return dragging; }
  int getShownFrameOffset() const { return shownFrameOffset; }

  void draw(CDrawContext* context) override;
  /** A right press with a context menu opens it; any other press inside starts a drag. */
  CMouseEventResult onMouseDown(CPoint& where, const long& buttons) override;
  /** Ends the drag (an integer display truncates its value); not handled. */
  CMouseEventResult onMouseUp(CPoint& where, const long& buttons) override;
  /** While dragging a shown value: up or right raises it, 0.01 per pixel times the drag scale (0.0005 with shift). */
  CMouseEventResult onMouseMoved(CPoint& where, const long& buttons) override;
  /** 0.0175 per step, within the range, reported. */
  bool onWheel(const CPoint& where, const float& distance, const long& buttons) override;
  /** Follows the bound value (not while dragging), then the hover countdowns; nothing while hidden. */
  void idle(CDrawContext* context) override;
  void setContextMenu(HvControl* menu) override { contextMenu = menu; }

 private:
  /** The strip frame's source offset from a bound value (nearest rounding only when drawing). */
  int boundFrameOffset(bool drawing) const;

  HvValueToText convert = nullptr;
  HvControl* contextMenu = nullptr;
  HvControl* infoSource = nullptr;
  CBitmap* frameBitmap = nullptr;
  int textAlign = 0;
  std::string text;
  std::string unit;
  std::string label;
  std::string belowText;
  CPoint lastMouse;
  HvBoundValue boundValue;
  float boundMax = 1.0f;
  float boundMin = 0.0f;
  float dragScale = 1.0f;
  float belowThreshold = -300000.0f;
  int fieldWidth = 3;
  int decimals = 3;
  int frameHeight = 0;
  int frameCount = 0;
  int shownFrameOffset = -1;
  int insetLeft = 0;
  int insetTop = 0;
  int insetRight = 0;
  int insetBottom = 0;
  unsigned char backgroundAlpha = 0;
  bool alphaBackground = false;
  bool showValue = true;
  bool dragging = false;
  bool directIndex = false;
  bool integerValue = false;
  bool horizontalDrag = false;
  bool nearestFrame = false;
  bool noFill = false;
};
