// The closed option menu: its face, the press that opens it, the wheel and
// the value steps.

#include "platform/gui/vstgui/CBitmap.h"
#include "widgets/base/FrameIndex.h"
#include "widgets/base/HvPictureFont.h"
#include "widgets/controls/ControlText.h"
#include "widgets/controls/HvOptionMenu.h"
#include "widgets/controls/ValueMath.h"

int HvOptionMenu::faceAlignment() const {
  if (menuStyle & HvMenuStyle::kFaceLeft) return 0;
  if (menuStyle & HvMenuStyle::kFaceCentredFit) return 2;
  return 1;
}

CRect HvOptionMenu::faceTextRect(bool afterArrow) const {
  CRect rect = size;
  rect.left += textOffset;
  if (afterArrow && (menuStyle & HvMenuStyle::kArrowLeft) && arrowBitmap != nullptr && !open &&
      !(menuStyle & HvMenuStyle::kNoFace)) {
    rect.left += arrowBitmap->getWidth();
  }
  return rect;
}

void HvOptionMenu::draw(CDrawContext* context) {
  if (!isVisibleOnPage()) return;
  context->setFont(font, fontSize - fontReduction, -1);
  context->setFontColor(highlightTextColor);
  if ((menuStyle & HvMenuStyle::kShowCurrent) && current >= 0) {
    if (entryStrip != nullptr) {
      // A current past the entries (the browser's signals) shows no frame.
      if (current < count) {
        const int frames = entryStripFrameHeight > 0 ? static_cast<int>(entryStrip->getHeight() / entryStripFrameHeight) : 0;
        const int frameIndex = clampFrameIndex(static_cast<float>(current), frames);
        entryStrip->draw(context, CRect(size.left, size.top, size.left + entryStrip->getWidth(), size.bottom),
                         CPoint(0, static_cast<CCoord>(frameIndex) * entryStripFrameHeight));
      }
    } else if (listBitmap != nullptr && pBackground != nullptr) {
      if (current < count) {
        CRect slice(size.left, size.top, size.left + pBackground->getWidth(), size.bottom);
        if ((menuStyle & HvMenuStyle::kArrowLeft) && arrowBitmap != nullptr) slice.offset(arrowBitmap->getWidth(), 0);
        pBackground->drawAlphaBlend(context, slice, CPoint(0, static_cast<CCoord>(current) * fontSize), alpha);
      }
    } else if (const char* text = leafText(current)) {
      drawFaceText(context, faceTextRect(true), text, highlightTextColor);
    }
  } else if ((menuStyle & HvMenuStyle::kPresetBrowser) && currentName != nullptr) {
    if (pBackground != nullptr) pBackground->draw(context, size);
    const CRect rect = faceTextRect(true);
    if (upperLine != nullptr && upperLineSwitch != nullptr) {
      CRect upper = rect;
      upper.bottom = rect.top + rect.height() / 2;
      CRect lower = rect;
      lower.top = upper.bottom;
      drawFaceText(context, upper, upperLine->c_str(), textColor);
      drawFaceText(context, lower, currentName->c_str(), textColor);
    } else {
      drawFaceText(context, rect, currentName->c_str(), textColor);
    }
  } else if (!(menuStyle & HvMenuStyle::kNoFace)) {
    drawFaceText(context, faceTextRect(false), hasFaceText ? faceText.c_str() : "MENU", textColor);
  }
  drawArrow(context);
  HvControl::draw(context);
}

// The face's texts: with the face font (centred vertically, shortened to fit), else in `colour`.
void HvOptionMenu::drawFaceText(CDrawContext* context, const CRect& rect, const char* text, CColor colour) {
  if (faceFont != nullptr) {
    faceFont->drawString(context, rect, text, faceAlignment(), true, true);
    return;
  }
  context->setFontColor(colour);
  drawTextAligned(context, text, rect, faceAlignment());
}

void HvOptionMenu::drawArrow(CDrawContext* context) {
  if ((menuStyle & HvMenuStyle::kNoFace) || arrowBitmap == nullptr) return;
  const CCoord width = arrowBitmap->getWidth();
  CRect arrow(size.right - width, size.top, size.right, size.bottom);
  if (menuStyle & HvMenuStyle::kArrowLeft) arrow = CRect(size.left, size.top, size.left + width, size.bottom);
  CRect savedClip;
  context->getClipRect(savedClip);
  CRect clip = arrow;
  clip.bound(savedClip);
  context->setClipRect(clip);
  arrowBitmap->draw(context, arrow, CPoint(0, open ? size.height() : 0));
  context->setClipRect(savedClip);
}

CMouseEventResult HvOptionMenu::pressClosed(CPoint& where, const long& buttons) {
  if (!isVisibleOnPage() || !size.pointInsideWithEdges(where)) return kMouseEventNotHandled;
  if ((buttons & kRButton) != 0 && contextMenu != nullptr) {
    contextMenu->moveToX(where.x);
    contextMenu->moveToY(where.y);
    contextMenu->openAsPopup(2, &where, tag);
    contextMenu->setContextTag(tag);
    return kMouseDownEventHandledButDontNeedMovedOrUpEvents;
  }
  const CPoint corner = size.getTopLeft();
  openList(0, &corner);
  hideHoverViews();
  return kMouseEventHandled;
}

// A wheel over a menu that is not shown on its page does nothing: it would
// step a value the user cannot see.
bool HvOptionMenu::wheelClosed(float distance) {
  if ((menuStyle & HvMenuStyle::kPresetBrowser) || !isVisibleOnPage()) return false;
  const long step = distance > 0.0f ? 1 : -1;
  long next = truncToInt(value) + step;
  if (next == getNbEntries()) next = (hasLoadPreset() ? 1 : 0) + (hasSavePreset() ? 1 : 0);
  if (next < 0) next = getNbEntries() - 1;
  setValue(static_cast<float>(next));
  valueChanged();
  setDirty(true);
  return true;
}

void HvOptionMenu::setValue(float newValue) {
  value = newValue;
  const int whole = truncToInt(newValue);
  if (whole >= 0) {
    current = whole;
    setDirty(true);
  }
}

void HvOptionMenu::stepBy(long step, long wrapTo) {
  long next = truncToInt(value) + step;
  if (step > 0 && next == count) next = wrapTo;
  if (step < 0 && next < 0) next = count - 1;
  setValue(static_cast<float>(next));
  valueChanged();
}

void HvOptionMenu::stepForward() { stepBy(1, 0); }

void HvOptionMenu::stepBackward() { stepBy(-1, 0); }

void HvOptionMenu::openAsPopup(long, const CPoint* where, long newContextTag) {
  contextTag = newContextTag;
  setVisible(true);
  const CPoint at = where != nullptr ? CPoint(where->x + 1, where->y + 1) : size.getTopLeft();
  openList(0, &at);
}
