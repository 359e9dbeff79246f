// Opening a control as the frame's pop-up view, giving the slot back, and
// the drop shadow pop-ups draw.

#include <algorithm>

#include "platform/gui/vstgui/CBitmap.h"
#include "widgets/base/HvControl.h"

void HvControl::openAsPopup(long, const CPoint*, long) {
  if (frame == nullptr) return;
  if (HvControl* open = frame->getPopupView(); open != nullptr && open != this) previousPopup = open;
  frame->setPopupView(this);
  if (frame->isChild(this)) {
    // Added again, so that it is drawn last, above every other child.
    frame->removeView(this, false);
    frame->addView(this);
  }
  CRect area = size;
  if (style & kHvStyleShadow) {
    area.right += shadowWidth;
    area.bottom += shadowWidth;
  }
  invalidRect(area);
  setDirty(true);
}

void HvControl::closePopup() {
  if (frame == nullptr) return;
  if (frame->getPopupView() == this) frame->setPopupView(nullptr);
  if (previousPopup != nullptr) frame->setPopupView(previousPopup);
  previousPopup = nullptr;
  frame->setDirty(true);
}

void HvControl::drawShadow(CDrawContext* context, const CRect& rect) {
  CBitmap* shade = frame != nullptr ? frame->getShadowBitmap() : nullptr;
  CBitmap* temporary = nullptr;
  if (shade == nullptr) shade = temporary = new CBitmap(1, 1);
  for (std::int32_t ring = 0; ring < shadowWidth; ++ring) {
    const auto alpha = static_cast<unsigned char>(std::clamp(shadowAlpha + ring * shadowAlphaStep, 0, 255));
    const CCoord x = rect.right + ring;
    for (CCoord y = rect.top + 1 + ring, n = 0; n < rect.height(); ++y, ++n) {
      shade->drawAlphaBlend(context, CRect(x, y, x + 1, y + 1), CPoint(), alpha);
    }
    const CCoord y = rect.bottom + ring;
    for (CCoord x2 = rect.left + 1 + ring, n = 0; n < rect.width() - 1; ++x2, ++n) {
      shade->drawAlphaBlend(context, CRect(x2, y, x2 + 1, y + 1), CPoint(), alpha);
    }
  }
  if (temporary != nullptr) temporary->forget();
}
