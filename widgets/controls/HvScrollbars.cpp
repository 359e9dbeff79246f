// The scroll controls: drags into bound floats, and their drawing.

#include <algorithm>

#include "platform/gui/vstgui/COffscreenContext.h"
#include "widgets/controls/HvScrollXY.h"
#include "widgets/controls/HvScrollbarX.h"
#include "widgets/controls/HvScrollbarY.h"
#include "widgets/controls/ScrollStep.h"

namespace {

int thumbPixels(float share, int length) { return truncToInt((1.0 - share) * (length - 5) + 5); }

}  // namespace

HvScrollbarBase::HvScrollbarBase(long left, long top, long right, long bottom, CControlListener* listener, long tag,
                                 HvFrame* frame, float* share, float* position)
    : HvControl(CRect(left, top, right, bottom), listener, tag, frame, nullptr), share(share), position(position) {}

CMouseEventResult HvScrollbarBase::onMouseDown(CPoint& where, const long&) {
  last = where;
  setDirty(true);
  return kMouseEventHandled;
}

CMouseEventResult HvScrollbarBase::onMouseUp(CPoint&, const long&) {
  setDirty(true);
  return kMouseEventHandled;
}

CPoint HvScrollbarBase::takeMove(const CPoint& where) {
  const CPoint moved = where - last;
  last = where;
  return moved;
}

HvScrollbarY::HvScrollbarY(long left, long top, long right, long bottom, CControlListener* listener, long tag,
                           HvFrame* frame, float* share, float* position)
    : HvScrollbarBase(left, top, right, bottom, listener, tag, frame, share, position) {
  backColor = kBlackCColor;
}

int HvScrollbarY::thumbLength(int trackHeight) const { return thumbPixels(shareValue(), trackHeight); }

void HvScrollbarY::draw(CDrawContext* context) {
  if (!isVisibleOnPage()) return;
  context->setFillColor(backColor);
  context->fillRect(size);
  context->setFrameColor(thumbColor);
  context->drawRect(size);
  CRect track = size;
  track.inset(2, 2);
  const int height = static_cast<int>(track.height());
  const int length = thumbLength(height);
  const int top = truncToInt((height - length) * static_cast<double>(positionValue()) + track.top);
  context->setFillColor(thumbColor);
  context->fillRect(CRect(track.left, top, track.right, top + length));
  setDirty(false);
}

CMouseEventResult HvScrollbarY::onMouseMoved(CPoint& where, const long&) {
  const CPoint moved = takeMove(where);
  bool changed = moveShare && scrollBy(share, moved.x, 1.0f);
  changed = scrollBy(position, moved.y, 1.0f) || changed;
  if (changed) valueChanged();
  setDirty(true);
  return kMouseEventHandled;
}

HvScrollbarX::HvScrollbarX(long left, long top, long right, long bottom, CControlListener* listener, long tag,
                           HvFrame* frame, float* share, float* position)
    : HvScrollbarBase(left, top, right, bottom, listener, tag, frame, share, position) {
  backColor = CColor{60, 60, 60, 0};
  textColor = CColor{60, 60, 60, 0};
}

void HvScrollbarX::draw(CDrawContext* context) {
  if (!isVisibleOnPage()) return;
  const CCoord width = size.width();
  const CCoord height = size.height();
  COffscreenContext offscreen(width + 1, height + 1, CColor{190, 190, 190, 0});
  offscreen.setFrameColor(textColor);
  offscreen.drawRect(CRect(0, 0, width, height));
  const int length = static_cast<int>(width - 2);
  const int thumb = thumbPixels(shareValue(), length);
  const int start = truncToInt((length - thumb) * static_cast<double>(positionValue()) + 1);
  offscreen.setFillColor(backColor);
  offscreen.fillRect(CRect(start, 1, start + thumb, height - 1));
  offscreen.copyFrom(context, size);
  setDirty(false);
}

CMouseEventResult HvScrollbarX::onMouseMoved(CPoint& where, const long&) {
  const CPoint moved = takeMove(where);
  if (moveShare) scrollBy(share, moved.y, shareMax);
  scrollBy(position, moved.x, 1.0f);
  valueChanged();
  setDirty(true);
  return kMouseEventHandled;
}

HvScrollXY::HvScrollXY(long left, long top, long right, long bottom, CControlListener* listener, long tag,
                       HvFrame* frame, float* x, float* y, float* x2, float* y2)
    : HvControl(CRect(left, top, right, bottom), listener, tag, frame, nullptr), x(x), y(y), x2(x2), y2(y2) {
  backColor = kBlackCColor;
}

void HvScrollXY::setSecondMaxima(float x2Maximum, float y2Maximum) {
  x2Max = x2Maximum;
  y2Max = y2Maximum;
}

void HvScrollXY::draw(CDrawContext* context) {
  if (!isVisibleOnPage()) return;
  context->setFrameColor(backColor);
  context->drawRect(size);
  CRect inside = size;
  inside.inset(1, 1);
  context->setFillColor(textColor);
  context->fillRect(inside);
  setDirty(false);
}

// The press stores its point, so the first move of a drag is measured from
// where it began rather than from the end of the previous drag.
CMouseEventResult HvScrollXY::onMouseDown(CPoint& where, const long& buttons) {
  const CMouseEventResult result = HvControl::onMouseDown(where, buttons);
  if (result == kMouseEventHandled) last = where;
  return result;
}

CMouseEventResult HvScrollXY::onMouseUp(CPoint&, const long&) { return kMouseEventHandled; }

CMouseEventResult HvScrollXY::onMouseMoved(CPoint& where, const long& buttons) {
  const CPoint moved = where - last;
  last = where;
  if ((buttons & kRButton) != 0) {
    scrollBy(x2, moved.x, std::min(1.0f, x2Max));
    scrollBy(y2, moved.y, std::min(1.0f, y2Max));
  } else {
    scrollBy(x, moved.x, 1.0f);
    scrollBy(y, moved.y, 1.0f);
  }
  valueChanged();
  return kMouseEventHandled;
}
