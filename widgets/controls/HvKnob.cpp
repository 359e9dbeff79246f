// Knobs: the mouse, the wheel, following the engine.

#include "widgets/controls/HvKnob.h"

#include <cstdlib>

#include "widgets/controls/ControlReport.h"
#include "widgets/controls/ValueMath.h"

namespace {

// Where p lies between low and high: 0 below, 1 above.
float positionIn(CCoord p, CCoord high, CCoord low) {
  if (p > high) return 1.0f;
  if (p < low) return 0.0f;
  const CCoord span = std::labs(low - high);
  return span == 0 ? 0.0f : static_cast<float>(p - low) / static_cast<float>(span);
}

}  // namespace

HvKnob::HvKnob(long left, long top, long right, long bottom, CControlListener* listener, long tag, HvFrame* frame,
               CBitmap* frameBitmap, int frameHeight, int frameCount, float dragScale)
    : HvControl(CRect(left, top, right, bottom), listener, tag, frame, nullptr),
      frameBitmap(frameBitmap),
      frameHeight(frameHeight),
      frameCount(frameCount),
      dragScale(dragScale) {
  kind = kHvKindKnob;
}

void HvKnob::bindValue(const HvBoundValue& bound, float maximum, float minimum) {
  boundValue = bound;
  boundMax = maximum;
  boundMin = minimum;
  value = normalisedIn(boundValue.read(), boundMax, boundMin);
}

void HvKnob::setIndicator(CBitmap* bitmap, const HvBoundValue& shown, int drawMode, unsigned char alpha) {
  indicatorBitmap = bitmap;
  indicatorValue = shown;
  indicatorDraw = drawMode;
  indicatorAlpha = alpha;
}

void HvKnob::setMouseMargin(int margin) {
  mouseMargin = margin;
  setSize(size.left, size.top, size.right, size.bottom);
}

void HvKnob::setSize(long left, long top, long right, long bottom) {
  HvControl::setSize(left, top, right, bottom);
  mouseableArea = CRect(left - mouseMargin, top - mouseMargin, right + mouseMargin, bottom + mouseMargin);
}

void HvKnob::setSizeAndMouseArea(long left, long top, long right, long bottom) { setSize(left, top, right, bottom); }

float HvKnob::normalisedValue() const {
  return boundValue.isBound() ? normalisedIn(boundValue.read(), boundMax, boundMin) : value;
}

void HvKnob::report() { reportEdited(*this); }

CMouseEventResult HvKnob::onMouseDown(CPoint& where, const long& buttons) {
  if (!mouseableArea.pointInsideWithEdges(where) || !isVisibleOnPage()) return kMouseEventNotHandled;
  if ((buttons & (kRButton | kApple)) != 0 && contextMenu != nullptr) {
    contextMenu->setVisible(true);
    contextMenu->setContextTag(tag);
    contextMenu->openAsPopup(2, &where, tag);
    return kMouseDownEventHandledButDontNeedMovedOrUpEvents;
  }
  if ((buttons & kControl) != 0 || ((buttons & kDoubleClick) != 0 && mode == 0)) {
    value = getDefaultValue();
    report();
    setDirty(true);
    return kMouseDownEventHandledButDontNeedMovedOrUpEvents;
  }
  showHoverViews();
  dragging = true;
  lastMouse = where;
  if (touchFlag != nullptr) touchFlag->store(1.0f, std::memory_order_relaxed);
  if (editNotifications) beginEdit();
  if (mode != 0) {
    value = horizontal ? positionIn(where.x, size.right, size.left) : 1.0f - positionIn(where.y, size.bottom, size.top);
    valueChanged();
    setDirty(true);
  }
  return kMouseEventHandled;
}

CMouseEventResult HvKnob::onMouseMoved(CPoint& where, const long& buttons) {
  if ((buttons & (kLButton | kRButton)) == 0 || !dragging) return kMouseEventHandled;
  if (mode != 0 && horizontal) {
    value = positionIn(where.x, size.right, size.left);
  } else {
    value += relativeDragStep(lastMouse, where, buttons, dragScale, horizontal);
  }
  value = limitedTo(value, vmin, vmax);
  valueChanged();
  setDirty(true);
  return kMouseEventHandled;
}

CMouseEventResult HvKnob::onMouseUp(CPoint& where, const long&) {
  if (!size.pointInsideWithEdges(where)) restartHideCountdown();
  dragging = false;
  if (springBack) {
    value = 0.5f;
    valueChanged();
  } else if (touchFlag != nullptr) {
    touchFlag->store(0.0f, std::memory_order_relaxed);
    valueChanged();
  }
  if (editNotifications) endEdit();
  setDirty(true);
  return kMouseEventHandled;
}

CMouseEventResult HvKnob::onMouseExited(CPoint&, const long&) {
  if (!dragging) restartHideCountdown();
  showCountdown = -1;
  return kMouseEventHandled;
}

bool HvKnob::onWheel(const CPoint&, const float& distance, const long& buttons) {
  if (!isVisibleOnPage() || springBack) return false;
  const float perStep = (buttons & kShift) != 0 ? 0.11f * 0.05f : 0.35f * 0.05f;
  value = limitedTo(value + distance * perStep, vmin, vmax);
  report();
  setDirty(true);
  return true;
}

void HvKnob::idle(CDrawContext* context) {
  if (isVisibleOnPage()) {
    if (boundValue.isBound() && !dragging) {
      const float bound = normalisedIn(boundValue.read(), boundMax, boundMin);
      if (bound != value) {
        value = bound;
        setDirty(true);
      }
    }
    if (indicatorBitmap != nullptr && orientation != kHvKnobNoIndicator && indicatorValue.isBound()) {
      const float indicator = indicatorValue.read();
      if (indicator != lastIndicator) {
        lastIndicator = indicator;
        setDirty(true);
      }
    }
  }
  HvControl::idle(context);
}
