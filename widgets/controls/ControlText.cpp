// One-line control texts.

#include "widgets/controls/ControlText.h"

#include "widgets/base/HvPictureFont.h"

namespace {

CHoriTxtAlign toolkitAlignment(int align) {
  if (align == 1) return kCenterText;
  if (align == 2) return kRightText;
  return kLeftText;
}

}  // namespace

CCoord drawControlText(HvControl& control, CDrawContext* context, const CRect& rect, const char* text, int align) {
  if (HvPictureFont* font = control.getPictureFont()) {
    font->drawString(context, rect, text, align == 1 ? 1 : 0, true, false);
    return 0;
  }
  context->setFont(control.getFont(), control.getFontSize());
  context->setFontColor(control.getTextColor());
  context->drawString(text, rect, false, toolkitAlignment(align));
  return context->getStringWidth(text);
}

void drawTextAligned(CDrawContext* context, const char* text, const CRect& rect, int align) {
  CHoriTxtAlign alignment = kLeftText;
  if (align == 1) alignment = kCenterText;
  if (align == 2 && context->getStringWidth(text) < rect.width()) alignment = kCenterText;
  context->drawString(text, rect, false, alignment);
}
