// Displays: the value text, drawing, following the bound value, drag and wheel.

#include "widgets/controls/HvDisplay.h"

#include <cstdio>

#include "platform/gui/vstgui/CBitmap.h"
#include "widgets/base/FrameIndex.h"
#include "widgets/controls/ControlReport.h"
#include "widgets/controls/ControlText.h"
#include "widgets/controls/ValueMath.h"

namespace {

std::string cutToCapacity(const char* text) {
  std::string cut = text != nullptr ? text : "";
  if (cut.size() > HvDisplay::kTextCapacity) cut.resize(HvDisplay::kTextCapacity);
  return cut;
}

}  // namespace

HvDisplay::HvDisplay(long left, long top, long right, long bottom, CControlListener* listener, long tag,
                     HvFrame* frame)
    : HvControl(CRect(left, top, right, bottom), listener, tag, frame, nullptr) {
  kind = kHvKindDisplay;
  textColor = kBlackCColor;
}

HvDisplay::HvDisplay(long left, long top, long right, long bottom, CControlListener* listener, long tag,
                     HvFrame* frame, const char* text, bool showValue)
    : HvDisplay(left, top, right, bottom, listener, tag, frame) {
  if (text != nullptr) this->text = text;
  this->showValue = showValue;
}

void HvDisplay::setText(const char* newText) {
  if (newText == nullptr) return;
  text = newText;
  setDirty(true);
}

void HvDisplay::setUnit(const char* newUnit) { unit = newUnit != nullptr ? newUnit : ""; }

void HvDisplay::setLabel(const char* newLabel) { label = newLabel != nullptr ? newLabel : ""; }

void HvDisplay::setBelowText(const char* newText, float threshold) {
  belowText = newText != nullptr ? newText : "";
  belowThreshold = threshold;
}

void HvDisplay::setNumberFormat(int width, int places) {
  fieldWidth = width;
  decimals = places;
}

void HvDisplay::bindValue(const HvBoundValue& value, float maximum, float minimum, bool frameIndex) {
  boundValue = value;
  boundMax = maximum;
  boundMin = minimum;
  directIndex = frameIndex;
}

void HvDisplay::setFrames(int count, int height) {
  frameCount = count;
  frameHeight = height;
}

void HvDisplay::setInsets(int left, int top, int right, int bottom) {
  insetLeft = left;
  insetTop = top;
  insetRight = right;
  insetBottom = bottom;
}

void HvDisplay::setAlphaBackground(bool on, unsigned char alpha) {
  alphaBackground = on;
  backgroundAlpha = alpha;
}

// The label and the unit are printed with "%s", so a '%' in them stays a character.
std::string HvDisplay::valueText() const {
  if (!showValue) return {};
  if (value < belowThreshold) return cutToCapacity(belowText.c_str());
  char buffer[kTextCapacity + 1] = {};
  if (infoSource != nullptr) return cutToCapacity(infoSource->getInfoText());
  if (convert != nullptr) {
    char converted[kTextCapacity + 1] = {};
    convert(value, converted, sizeof converted);
    converted[kTextCapacity] = '\0';
    std::snprintf(buffer, sizeof buffer, "%s%s", label.c_str(), converted);
    return buffer;
  }
  if (integerValue) {
    std::snprintf(buffer, sizeof buffer, "%d%s", truncToInt(value), unit.c_str());
  } else if (label.empty()) {
    std::snprintf(buffer, sizeof buffer, "%*.*f%s", fieldWidth, decimals, static_cast<double>(value), unit.c_str());
  } else {
    std::snprintf(buffer, sizeof buffer, "%s %*.*f%s", label.c_str(), fieldWidth, decimals,
                  static_cast<double>(value), unit.c_str());
  }
  return buffer;
}

int HvDisplay::boundFrameOffset(bool drawing) const {
  float index = 0.0f;
  if (directIndex) {
    index = boundValue.read();
  } else {
    index = normalisedIn(boundValue.read(), boundMax, boundMin) * static_cast<float>(frameCount - 1);
    if (drawing && nearestFrame) index += 0.5f;
  }
  return clampFrameIndex(index, frameCount) * frameHeight;
}

void HvDisplay::draw(CDrawContext* context) {
  if (!isVisibleOnPage()) return;
  if (pBackground != nullptr) {
    if (alphaBackground) {
      pBackground->drawAlphaBlend(context, size, CPoint(), backgroundAlpha);
    } else if (bTransparencyEnabled) {
      pBackground->drawTransparent(context, size);
    } else {
      pBackground->draw(context, size);
    }
  } else if (frameBitmap != nullptr) {
    int offset = 0;
    if (boundValue.isBound()) {
      offset = shownFrameOffset = boundFrameOffset(true);
    } else {
      offset = clampFrameIndex(static_cast<float>(frameCount - 1) * value, frameCount) * frameHeight;
    }
    if (bTransparencyEnabled) {
      frameBitmap->drawTransparent(context, size, CPoint(0, offset));
    } else {
      frameBitmap->draw(context, size, CPoint(0, offset));
    }
  } else if (!noFill) {
    context->setFillColor(backColor);
    context->fillRect(size);
  }

  CRect rect = size;
  const auto insetRect = [&] {
    rect.left += insetLeft;
    rect.top += insetTop;
    rect.right -= insetRight;
    rect.bottom -= insetBottom;
  };
  if (!text.empty()) {
    insetRect();
    rect.left += drawControlText(*this, context, rect, text.c_str(), textAlign);
  }
  if (showValue) {
    insetRect();
    drawControlText(*this, context, rect, valueText().c_str(), textAlign);
  }
  HvControl::draw(context);
}

CMouseEventResult HvDisplay::onMouseDown(CPoint& where, const long& buttons) {
  if (!size.pointInsideWithEdges(where) || !getMouseEnabled()) return kMouseEventNotHandled;
  if ((buttons & kRButton) != 0 && contextMenu != nullptr) {
    contextMenu->openAsPopup(2, &where, tag);
    return kMouseDownEventHandledButDontNeedMovedOrUpEvents;
  }
  dragging = true;
  lastMouse = where;
  return kMouseEventHandled;
}

CMouseEventResult HvDisplay::onMouseUp(CPoint&, const long&) {
  dragging = false;
  if (integerValue) value = static_cast<float>(truncToInt(value));
  setDirty(true);
  return kMouseEventNotHandled;
}

CMouseEventResult HvDisplay::onMouseMoved(CPoint& where, const long& buttons) {
  if (!showValue || (buttons & (kLButton | kRButton)) == 0 || !dragging) return kMouseEventHandled;
  value = limitedTo(value + relativeDragStep(lastMouse, where, buttons, dragScale, horizontalDrag), vmin, vmax);
  valueChanged();
  setDirty(true);
  return kMouseEventHandled;
}

bool HvDisplay::onWheel(const CPoint&, const float& distance, const long&) {
  if (!getMouseEnabled() || !isVisibleOnPage()) return false;
  value = limitedTo(value + distance * 0.35f * 0.05f, vmin, vmax);
  valueChanged();
  setDirty(true);
  return true;
}

void HvDisplay::idle(CDrawContext* context) {
  if (!isVisibleOnPage()) return;
  if (boundValue.isBound() && !dragging) {
    const float bound = boundValue.read();
    const float next = directIndex ? bound : normalisedIn(bound, boundMax, boundMin);
    if (next != value) {
      value = next;
      if (boundFrameOffset(false) != shownFrameOffset) {
        setDirty(true);
      } else {
        // The same frame stays: the new value counts as drawn.
        oldValue = value;
      }
    }
  }
  HvControl::idle(context);
}
