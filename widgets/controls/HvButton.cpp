// Buttons: press behaviours, drawing from a strip or plain, following the
// engine, and lighting while a menu is open.

#include "widgets/controls/HvButton.h"

#include "platform/gui/vstgui/CBitmap.h"
#include "widgets/base/FrameIndex.h"
#include "widgets/controls/ControlReport.h"
#include "widgets/controls/ControlText.h"
#include "widgets/controls/HvOptionMenu.h"

HvButton::HvButton(long left, long top, long right, long bottom, CControlListener* listener, long tag,
                   HvFrame* frame, const char* text, unsigned char initialValue, long mode)
    : HvControl(CRect(left, top, right, bottom), listener, tag, frame, nullptr), mode(mode) {
  kind = kHvKindButton;
  textColor = CColor{200, 200, 200, 255};
  value = initialValue;
  if (text != nullptr) this->text = text;
}

float HvButton::shownValue() const {
  if (boundValue.isBound()) return boundValue.read();
  if (stateSource) return stateSource->isOn() ? 1.0f : 0.0f;
  return value;
}

void HvButton::report() { reportEdited(*this); }

void HvButton::draw(CDrawContext* context) {
  if (!isVisibleOnPage() || hideDrawing) return;
  value = shownValue();
  if (pBackground != nullptr) {
    const int perState = 1 + ((frameFlags & kHvButtonPressedFrame) ? 1 : 0) + ((frameFlags & kHvButtonHoverFrame) ? 1 : 0);
    float frameIndex = static_cast<float>(clampFrameIndex(value, 1 << 20) * perState);
    if (pressed && (frameFlags & kHvButtonPressedFrame)) {
      frameIndex += 1;
    } else if (hovered && (frameFlags & kHvButtonHoverFrame)) {
      frameIndex += (frameFlags & kHvButtonPressedFrame) ? 2 : 1;
    }
    const CCoord height = size.height();
    const int frames = height > 0 ? static_cast<int>(pBackground->getHeight() / height) : 0;
    pBackground->draw(context, size, CPoint(0, clampFrameIndex(frameIndex, frames) * height));
  } else if (convert != nullptr && boundValue.isBound()) {
    context->setFillColor(backColor);
    context->fillRect(size);
    char converted[256] = {};
    convert(boundValue.read(), converted, sizeof converted);
    converted[sizeof converted - 1] = '\0';
    drawControlText(*this, context, size, converted, textAlign);
  } else {
    context->setFillColor(value == 0.0f ? CColor{150, 150, 150, 255} : CColor{60, 60, 60, 255});
    context->fillRect(size);
    context->setFrameColor(CColor{200, 200, 200, 255});
    context->drawRect(size);
  }
  if (!text.empty()) {
    drawControlText(*this, context, size, text.c_str(), textAlign);
  } else if (fallbackText != nullptr) {
    drawControlText(*this, context, size, fallbackText, textAlign);
  }
  HvControl::draw(context);
}

bool HvButton::pressValue(long buttons) {
  const bool right = (buttons & kRButton) != 0;
  switch (mode) {
    case 1:
      value += 1.0f;
      if (value >= static_cast<float>(stateCount) || (right && stateCount > 2)) value = 0.0f;
      return true;
    case 6:
      if (value == 0.0f) {
        value = right ? 2.0f : 1.0f;
      } else {
        value = 0.0f;
      }
      return true;
    case 7:
      return false;
    default:  // 0, 2 to 5, 8 without an option menu, 9 and above
      value = 1.0f;
      return true;
  }
}

CMouseEventResult HvButton::onMouseDown(CPoint& where, const long& buttons) {
  if (!mouseableArea.pointInsideWithEdges(where)) return kMouseEventNotHandled;
  if (!isVisibleOnPage() && !activeWhenHidden) return kMouseEventNotHandled;
  if (mode == 8) {
    if (auto* menu = dynamic_cast<HvOptionMenu*>(contextMenu)) {
      const CPoint corner = menu->getViewSize().getTopLeft();
      menu->openList(0, &corner);
      return kMouseEventNotHandled;
    }
  }
  if ((buttons & (kRButton | kApple)) != 0 && contextMenu != nullptr) {
    contextMenu->moveToX(where.x);
    contextMenu->moveToY(where.y);
    contextMenu->openAsPopup(2, &where, tag);
    contextMenu->setContextTag(tag);
    return kMouseDownEventHandledButDontNeedMovedOrUpEvents;
  }
  showHoverViews();
  pressed = true;
  if (pressValue(buttons)) report();
  setDirty(true);
  return kMouseEventHandled;
}

CMouseEventResult HvButton::onMouseUp(CPoint& where, const long& buttons) {
  pressed = false;
  restartHideCountdown();
  switch (mode) {
    case 0:
      if (value != 0.0f) {
        value = 0.0f;
        report();
      }
      break;
    case 4:
      if (releasedWithoutModifiers(buttons)) {
        value = 0.0f;
        report();
        return kMouseEventHandled;  // no redraw after this report
      }
      break;
    case 5:
      value = 0.0f;
      report();
      break;
    case 7:
      if (releasedWithoutModifiers(buttons) && size.pointInsideWithEdges(where)) {
        value += 1.0f;
        if (value >= static_cast<float>(stateCount)) value = 0.0f;
        report();
      }
      break;
    default:
      break;
  }
  setDirty(true);
  return kMouseEventHandled;
}

CMouseEventResult HvButton::onMouseMoved(CPoint& where, const long& buttons) {
  if (mode == 5 && (buttons & (kLButton | kMButton | kRButton)) == 0) report();
  if (mode == 7) {
    const bool inside = size.pointInsideWithEdges(where);
    if (inside != hovered) {
      hovered = inside;
      setDirty(true);
    }
  }
  return kMouseEventHandled;
}

CMouseEventResult HvButton::onMouseEntered(CPoint& where, const long& buttons) {
  HvControl::onMouseEntered(where, buttons);
  hovered = true;
  if (frameFlags & kHvButtonHoverFrame) setDirty(true);
  return kMouseEventHandled;
}

CMouseEventResult HvButton::onMouseExited(CPoint& where, const long& buttons) {
  HvControl::onMouseExited(where, buttons);
  hovered = false;
  if (frameFlags & kHvButtonHoverFrame) setDirty(true);
  return kMouseEventHandled;
}

void HvButton::idle(CDrawContext* context) {
  if (!isVisibleOnPage()) return;
  if (boundValue.isBound() && boundValue.read() != value) {
    setDirty(true);
    restartHideCountdown();
  }
  if (stateSource && (stateSource->isOn() ? 1.0f : 0.0f) != value) setDirty(true);
  HvControl::idle(context);
}

void HvButton::menuOpened(HvOptionMenu*) {
  value = 1.0f;
  setDirty(true);
}

void HvButton::menuClosed(HvOptionMenu*) {
  value = 0.0f;
  setDirty(true);
}
