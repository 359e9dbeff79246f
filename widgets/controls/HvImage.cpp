// Images: following the engine's move, size, source and alpha values.

#include "widgets/controls/HvImage.h"

#include "platform/gui/vstgui/CBitmap.h"
#include "widgets/controls/ValueMath.h"

HvImage::HvImage(long left, long top, long right, long bottom, CControlListener* listener, long tag, HvFrame* frame,
                 CBitmap* bitmap, CBitmap* hoverBitmap)
    : HvControl(CRect(left, top, right, bottom), listener, tag, frame, nullptr),
      bitmap(bitmap != nullptr ? bitmap : hoverBitmap),
      hoverBitmap(hoverBitmap),
      homeRect(left, top, right, bottom) {
  kind = kHvKindImage;
  setMouseEnabled(false);
}

void HvImage::bindOffset(const HvBoundValue& x, const HvBoundValue& y) {
  offsetX = x;
  offsetY = y;
}

void HvImage::bindGrow(const HvBoundValue& x, const HvBoundValue& y) {
  growX = x;
  growY = y;
}

void HvImage::bindSource(const HvBoundValue& x, const HvBoundValue& y) {
  sourceX = x;
  sourceY = y;
}

void HvImage::idle(CDrawContext* context) {
  lastOffsetX = offsetX.read();
  lastOffsetY = offsetY.read();
  lastGrowX = growX.read();
  lastGrowY = growY.read();
  const CRect moved(truncToInt(static_cast<double>(homeRect.left) + lastOffsetX),
                    truncToInt(static_cast<double>(homeRect.top) + lastOffsetY),
                    truncToInt(static_cast<double>(homeRect.right) + lastOffsetX + lastGrowX),
                    truncToInt(static_cast<double>(homeRect.bottom) + lastOffsetY + lastGrowY));
  if (moved != size) {
    CRect both = size;
    both.unite(moved);
    setViewSize(moved, false);
    invalidRect(both);
  }
  const int sourceLeft = truncToInt(sourceX.read());
  if (sourceLeft != sourceOffsetX) {
    sourceOffsetX = sourceLeft;
    setDirty(true);
  }
  const int sourceTop = truncToInt(sourceY.read());
  if (sourceTop != sourceOffsetY) {
    sourceOffsetY = sourceTop;
    setDirty(true);
  }
  HvControl::idle(context);
}

CBitmap* HvImage::shownBitmap() const {
  if (hovered && hoverBitmap != nullptr) return hoverBitmap;
  return bitmap;
}

void HvImage::paint(CDrawContext* context, const CRect& area) {
  CBitmap* shown = shownBitmap();
  if (shown == nullptr) return;
  const CPoint source(sourceOffsetX + (area.left - size.left), sourceOffsetY + (area.top - size.top));
  if (alphaDrawing && alphaValue.isBound()) {
    shown->drawAlphaBlend(context, area, source, static_cast<unsigned char>(truncToInt(alphaValue.read()) & 0xFF));
  } else if (bTransparencyEnabled) {
    shown->drawTransparent(context, area, source);
  } else {
    shown->draw(context, area, source);
  }
}

void HvImage::draw(CDrawContext* context) {
  if (!isVisibleOnPage()) return;
  paint(context, size);
  HvControl::draw(context);
}

void HvImage::drawRect(CDrawContext* context, const CRect& updateRect) {
  if (!isVisibleOnPage()) return;
  CRect area = size;
  area.bound(updateRect);
  if (!area.isEmpty()) paint(context, area);
  setDirty(false);
}

bool HvImage::hitTest(const CPoint& where, const long) { return clickable && size.pointInsideWithEdges(where); }

CMouseEventResult HvImage::onMouseDown(CPoint& where, const long&) {
  return clickable && size.pointInsideWithEdges(where) ? kMouseEventHandled : kMouseEventNotHandled;
}

CMouseEventResult HvImage::onMouseEntered(CPoint&, const long&) {
  hovered = true;
  if (hoverBitmap != nullptr) setDirty(true);
  return kMouseEventHandled;
}

CMouseEventResult HvImage::onMouseExited(CPoint&, const long&) {
  hovered = false;
  if (hoverBitmap != nullptr) setDirty(true);
  return kMouseEventHandled;
}
