#pragma once
// The poly-object view: a list of rectangles whose positions, sizes, source
// offsets, alphas or colours come from engine arrays, drawn from one bitmap
// or as coloured fills, redrawn when the arrays change. A press on an object
// and the drag after it are reported to the listener through the view's
// public event, and the view writes its own size back to the engine.
// User-interface thread.

#include <atomic>
#include <cstdint>
#include <vector>

#include "widgets/base/HvBoundValue.h"
#include "widgets/base/HvControl.h"
#include "widgets/views/HvBoundArray.h"

/** The poly-object view. */
class HvPolyObjectView : public HvControl {
 public:
  /** The engine arrays, in the order of `bindValues`. */
  enum Array { kX, kY, kWidth, kHeight, kAlpha, kSourceX, kSourceY, kRed, kGreen, kBlue, kArrayCount };
  /** What the listener reads of `event`. */
  enum EventField { kPressed, kRightButton, kObjectIndex, kDeltaX, kDeltaY, kEventFields };

  HvPolyObjectView(long left, long top, long right, long bottom, CControlListener* listener, long tag,
                   HvFrame* frame);

  /** Background (not owned), object bitmap (not owned), colour mode, transparency, alpha drawing; forgets the copies. */
  void setAppearance(int unused, CBitmap* background, CBitmap* objectBitmap, bool colourMode, bool transparent,
                     bool alphaDrawing);
  /**
   * Binds the count and the ten arrays (null: none), then checks them: the
   * view is disabled without count, x, y, width and height, in colour mode
   * without the three colours, and with an object bitmap and source x but no
   * source y. Then the copies are refreshed.
   */
  void bindValues(const float* count, const float* x, const float* y, const float* width, const float* height,
                  const float* alpha, const float* sourceX, const float* sourceY, const float* red,
                  const float* green, const float* blue);
  /** Presses hit objects, and the view takes the mouse, only when editable. */
  void setEditable(bool editable);
  /** Engine values that receive the view's width and height (not owned; null: none). */
  void setSizeOutputs(std::atomic<float>* width, std::atomic<float>* height);
  void setDrawBackground(bool on) { drawBackground = on; }

  void draw(CDrawContext* context) override;
  CMouseEventResult onMouseDown(CPoint& where, const long& buttons) override;
  CMouseEventResult onMouseUp(CPoint& where, const long& buttons) override;
  CMouseEventResult onMouseMoved(CPoint& where, const long& buttons) override;
  /** Hover step, then a redraw when any bound array differs from its copy. */
  void idle(CDrawContext* context) override;
  /** Resizes, then writes the width and height to the outputs. */
  void setSize(long left, long top, long right, long bottom) override;

  /** True while count, x, y, width and height are bound and the checks passed. */
  bool isBound() const { return count.isBound(); }
  int getObjectCount() const { return objectCount; }
  bool wasReallocated() const { return reallocated; }
  /** Object i's rectangle as drawn (edges ordered). */
  CRect objectRect(int i) const;

  /** Read by the listener: pressed, right button, object index, dx, dy. */
  float event[kEventFields] = {};

 private:
  void refreshCopies();
  int boundCount() const;
  void reportEvent();

  int32_t lastMouseX = 0;
  int32_t lastMouseY = 0;
  HvBoundValue count;
  HvBoundArray arrays[kArrayCount];
  int32_t objectCount = 0;
  std::vector<int32_t> copies[kArrayCount];
  std::atomic<float>* widthOut = nullptr;
  std::atomic<float>* heightOut = nullptr;
  CBitmap* objectBitmap = nullptr;
  int32_t draggedObject = -1;
  bool colourMode = false;
  bool reallocated = false;
  bool drawBackground = true;
  bool objectsClickable = true;
};
