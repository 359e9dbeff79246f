// Knob drawing: the strip frame or slider handle, the plain fallback, the
// indicator layer under the plug-in's gate.

#include <cstdio>

#include "platform/gui/vstgui/CBitmap.h"
#include "widgets/base/FrameIndex.h"
#include "widgets/controls/HvKnob.h"
#include "widgets/controls/ValueMath.h"

namespace {

void drawByTransparency(CBitmap* bitmap, CDrawContext* context, const CRect& rect, const CPoint& offset,
                        bool transparent) {
  if (transparent) {
    bitmap->drawTransparent(context, rect, offset);
  } else {
    bitmap->draw(context, rect, offset);
  }
}

}  // namespace

// Equal bins send results below 0 to the last frame, as the knobs always did.
int HvKnob::frameFor(float v) const {
  if (!equalBins) return clampFrameIndex(static_cast<float>(frameCount - 1) * v, frameCount);
  const float bin = static_cast<float>(frameCount) * v;
  if (!(bin >= 0.0f)) return frameCount > 0 ? frameCount - 1 : 0;
  return clampFrameIndex(bin, frameCount);
}

void HvKnob::draw(CDrawContext* context) { paint(context, size); }

void HvKnob::drawRect(CDrawContext* context, const CRect& updateRect) {
  CRect area = size;
  area.bound(updateRect);
  if (area.isEmpty()) return;
  CRect savedClip;
  context->getClipRect(savedClip);
  CRect clip = area;
  clip.bound(savedClip);
  context->setClipRect(clip);
  paint(context, area);
  context->setClipRect(savedClip);
}

void HvKnob::paint(CDrawContext* context, const CRect& area) {
  if (!isVisibleOnPage() || hideDrawing) return;
  // The part of the view drawn starts this far into the bitmaps.
  const CPoint into(area.left - size.left, area.top - size.top);
  if (backgroundBitmap != nullptr) backgroundBitmap->draw(context, area, into);
  const float v = normalisedValue();
  if (frameBitmap != nullptr && mode == 2) {
    CRect handle(size.left, size.top, size.left + frameBitmap->getWidth(), size.top + frameBitmap->getHeight());
    if (orientation == kHvKnobHorizontal) {
      handle.offset(truncToInt(static_cast<double>(size.width() - frameBitmap->getWidth()) * v), 0);
    } else if (orientation == kHvKnobVertical) {
      handle.offset(0, truncToInt(static_cast<double>(size.height() - frameBitmap->getHeight()) * (1.0 - v)));
    } else {
      handle = size;
    }
    drawByTransparency(frameBitmap, context, handle, CPoint(), bTransparencyEnabled);
  } else if (frameBitmap != nullptr) {
    const CPoint source(into.x, into.y + frameFor(v) * frameHeight);
    drawByTransparency(frameBitmap, context, area, source, bTransparencyEnabled);
  } else {
    context->setFillColor(kWhiteCColor);
    context->fillRect(size);
    char text[64];
    std::snprintf(text, sizeof text, "%2.2f", static_cast<double>(boundValue.isBound() ? boundValue.read() : v));
    context->setFont(font, fontSize);
    context->setFontColor(kBlackCColor);
    context->drawString(text, size, false, kCenterText);
  }
  if (indicatorBitmap != nullptr && orientation != kHvKnobNoIndicator && indicatorValue.isBound()) {
    const float indicator = indicatorValue.read();
    if (indicator >= 0.0f && indicator != v) {
      lastIndicator = indicator;
      // While the plug-in's gate stands at exactly 1.0 the layer and the caption wait.
      if (frame != nullptr && frame->indicatorGateValue() == 1.0f) {
        setDirty(false);
        return;
      }
      drawIndicator(context, indicator);
    }
  }
  HvControl::draw(context);
}

void HvKnob::drawIndicator(CDrawContext* context, float indicator) {
  CRect rect = size;
  CPoint source;
  if (orientation == kHvKnobHorizontal) {
    rect.left += truncToInt(static_cast<double>(size.width() - indicatorBitmap->getWidth()) * indicator);
    rect.setWidth(indicatorBitmap->getWidth());
  } else if (orientation == kHvKnobVertical) {
    rect.top += truncToInt(static_cast<double>(size.height() - indicatorBitmap->getHeight()) * indicator);
    rect.setHeight(indicatorBitmap->getHeight());
  } else if (orientation == kHvKnobIndicatorFrame) {
    source.y = clampFrameIndex(static_cast<float>(frameCount - 1) * indicator, frameCount) * frameHeight;
  }
  switch (indicatorDraw) {
    case kHvIndicatorOpaque:
      indicatorBitmap->draw(context, rect, source);
      break;
    case kHvIndicatorAlpha:
      indicatorBitmap->drawAlphaBlend(context, rect, source, indicatorAlpha);
      break;
    case kHvIndicatorTransparent:
      indicatorBitmap->drawTransparent(context, rect, source);
      break;
    default:
      break;
  }
}
