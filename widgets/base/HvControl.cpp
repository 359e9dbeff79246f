// The control base: page visibility, mouse answers, caption, sizes.

#include "widgets/base/HvControl.h"

#include "widgets/lanes/GroupFlagSet.h"

HvControl::HvControl(const CRect& size, CControlListener* listener, long tag, HvFrame* frame, CBitmap* background)
    : CControl(size, listener, tag, background),
      frame(frame),
      font(frame != nullptr ? frame->getDefaultFont() : nullptr),
      fontSize(frame != nullptr ? frame->getDefaultFontSize() : 10) {
  pParentFrame = frame;
}

HvControl::~HvControl() = default;

bool HvControl::isVisibleOnPage() const {
  return shown && (groupSet == nullptr || groupSet->testFlag(groupNumber));
}

void HvControl::setGroup(GroupFlagSet* set, int number) {
  groupSet = set;
  groupNumber = number;
}

void HvControl::setTextFont(CFontDesc* newFont, long newFontSize, CColor colour) {
  font = newFont;
  fontSize = newFontSize;
  textColor = colour;
}

void HvControl::setCaption(const char* text) { caption = text != nullptr ? text : ""; }

void HvControl::setVisible(bool visible) {
  shown = visible;
  setDirty(true);
}

bool HvControl::isDirty() const { return isVisibleOnPage() && CControl::isDirty(); }

bool HvControl::hitTest(const CPoint& where, const long) {
  return mouseableArea.pointInsideWithEdges(where) && isVisibleOnPage() && getMouseEnabled();
}

CMouseEventResult HvControl::onMouseDown(CPoint& where, const long&) {
  return isVisibleOnPage() && size.pointInsideWithEdges(where) ? kMouseEventHandled : kMouseEventNotHandled;
}

CMouseEventResult HvControl::onMouseUp(CPoint&, const long&) { return kMouseEventNotHandled; }

CMouseEventResult HvControl::onMouseMoved(CPoint&, const long&) { return kMouseEventNotHandled; }

bool HvControl::handleMessage(long, long, long, const CPoint*, bool) { return false; }

void HvControl::getCoveredRect(CRect& out) { out = size; }

const char* HvControl::getInfoText() { return "no info"; }

void HvControl::setSize(long left, long top, long right, long bottom) {
  setViewSize(CRect(left, top, right, bottom), true);
}

void HvControl::setSizeAndMouseArea(long left, long top, long right, long bottom) {
  mouseableArea = CRect(left, top, right, bottom);
  setSize(left, top, right, bottom);
}

void HvControl::moveToX(long x) { setSize(x, size.top, x + size.width(), size.bottom); }

void HvControl::moveToY(long y) { setSize(size.left, y, size.right, y + size.height()); }

// The caption is measured in the font it is drawn in: measured in the font
// the context held before, it could be clipped or placed off centre.
void HvControl::draw(CDrawContext* context) {
  if (!isVisibleOnPage()) return;
  if (!caption.empty()) {
    constexpr CColor kCaptionColour{200, 200, 200, 255};
    context->setFont(font, 12);
    const CCoord width = context->getStringWidth(caption.c_str());
    CRect rect(0, size.top - 12, width, size.top);
    rect.moveTo(size.left + (size.width() - width) / 2, size.top - 12);
    context->setFontColor(kCaptionColour);
    context->setFrameColor(kCaptionColour);
    context->drawString(caption.c_str(), rect, false, kCenterText);
  }
  setDirty(false);
}
