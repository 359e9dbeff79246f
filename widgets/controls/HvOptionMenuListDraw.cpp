// Drawing the open list: its frame or background, the rows through the
// off-screen cache (drawn again whole only when the list is dirty, else just
// the hovered row over the cached image), the highlight, titles, numbered
// rows and the sub-menu marks.

#include <cstdio>

#include "platform/gui/vstgui/CBitmap.h"
#include "widgets/base/HvPictureFont.h"
#include "widgets/controls/ControlText.h"
#include "widgets/controls/HvOptionMenu.h"
#include "widgets/controls/HvScrollbarY.h"

namespace {

std::string numbered(long index, const std::string& text) {
  char buffer[48];
  std::snprintf(buffer, sizeof buffer, "%ld ", index);
  return buffer + text;
}

}  // namespace

void HvOptionMenu::drawList(CDrawContext* context) {
  if (!open) return;
  if (skin.isComplete()) {
    skin.draw(listRect.left, listRect.top, listRect.right, listRect.bottom, context);
  } else if (pBackground != nullptr && pBackground->getWidth() >= listRect.width() &&
             pBackground->getHeight() >= listRect.height()) {
    pBackground->drawAlphaBlend(context, listRect, CPoint(), alpha);
  } else {
    context->setFillColor(listColor);
    context->fillRect(listRect);
  }
  context->setFillColor(highlightColor);
  context->setFontColor(textColor);
  context->setFont(font, fontSize - fontReduction, -1);

  CRect row(listRect.left + (listBitmap != nullptr ? 0 : leftMargin), listRect.top + topMargin, listRect.right - 1,
            listRect.top + topMargin + fontSize);
  if (skin.isComplete()) row.right = listRect.right - skin.rightEdge->getWidth();
  if (scrollBar->isVisibleOnPage()) row.right -= scrollRect.width();

  if (listBitmap != nullptr) {
    drawEntries(context, row, hoverRow, false);
  } else {
    const CRect rowsArea(row.left, row.top, row.right, listRect.bottom - bottomMargin);
    const CColor cacheGround = skin.isComplete() ? skin.fill : listColor;
    const bool wrongSize = listCache != nullptr && (listCache->getWidth() != listRect.width() ||
                                                    listCache->getHeight() != listRect.height());
    if (listCache == nullptr || wrongSize) {
      listCache = std::make_unique<COffscreenContext>(listRect.width(), listRect.height(), cacheGround);
      listDirty = true;
    } else if (listDirty) {
      listCache->setFillColor(cacheGround);
      listCache->fillRect(CRect(0, 0, listCache->getWidth(), listCache->getHeight()));
    }
    if (listDirty) {
      listCache->setFont(font, fontSize - fontReduction, -1);
      listCache->setFillColor(highlightColor);
      listCache->setFontColor(textColor);
      CRect cached = row;
      cached.moveTo(0, 0);
      drawEntries(listCache.get(), cached, -1, false);
      listDirty = false;
    }
    listCache->copyFrom(context, rowsArea);
    drawEntries(context, row, hoverRow, true);
  }
  if (scrollBar->isVisibleOnPage()) scrollBar->draw(context);
  if (drawOutline) {
    context->setFrameColor(outlineColor);
    context->drawRect(listRect);
  }
  if (openSubMenu == nullptr && (style & kHvStyleShadow)) drawShadow(context, listRect);
}

void HvOptionMenu::drawEntries(CDrawContext* context, const CRect& firstRow, long hoveredRow, bool hoverOnly) {
  // Rows stop at the list's bottom margin, measured from the first row wherever it is drawn.
  const CCoord limit = firstRow.top + (listRect.bottom - bottomMargin) - (listRect.top + topMargin);
  const long first = firstVisibleRow();
  CRect row = firstRow;
  for (long index = first; index < count; ++index, row.offset(0, fontSize)) {
    if (row.bottom > limit && listBitmap == nullptr) break;
    const HvOptionMenuEntryInfo& entry = entries[static_cast<std::size_t>(index)];
    const bool hovered = index == hoveredRow;
    if (rowDrawer != nullptr) {
      rowDrawer(this, context, row, entry, hovered, index);
      continue;
    }
    if (listBitmap != nullptr) {
      CBitmap* slices = pBackground;
      if (index == current && selectedRowBitmap != nullptr) {
        slices = selectedRowBitmap;
      } else if (hovered) {
        slices = listBitmap;
      }
      if (slices != nullptr) {
        slices->drawAlphaBlend(context, row, CPoint(row.left - listRect.left, index * fontSize + topMargin), alpha);
      }
      continue;
    }
    if (hovered && !entry.isTitle) {
      drawRowText(context, row, index, entry, true);
    } else if (!hoverOnly) {
      drawRowText(context, row, index, entry, false);
    }
    const bool marked = entry.subMenu != nullptr && entry.subMenu->getNbEntries() > 0;
    if (marked && (!hoverOnly || hovered)) drawSubMenuMark(context, row, hovered);
  }
}

void HvOptionMenu::drawRowText(CDrawContext* context, const CRect& row, long index, const HvOptionMenuEntryInfo& entry,
                               bool hovered) {
  const bool numberedRows = (menuStyle & HvMenuStyle::kNumberedRows) != 0;
  if (hovered) {
    context->setFontColor(highlightTextColor);
    if (!(menuStyle & HvMenuStyle::kNoHighlightBar)) {
      context->setFillColor(highlightColor);
      context->fillRect(row);
    }
    const std::string text = numberedRows ? numbered(index, entry.text) : entry.text;
    if (highlightFont != nullptr) {
      highlightFont->drawString(context, row, text.c_str(), 0, true, true);
    } else {
      drawTextAligned(context, text.c_str(), row, 0);
    }
    context->setFontColor(textColor);
    return;
  }
  context->setFontColor(textColor);
  if (entry.isTitle) {
    if (titleFont != nullptr) {
      titleFont->drawString(context, row, entry.text.c_str(), 1, false, false);
    } else {
      drawTextAligned(context, entry.text.c_str(), row, 1);
    }
    return;
  }
  if (numberedRows) {
    const std::string text = numbered(index, entry.text);
    HvPictureFont* rowFont = !entry.enabled && titleFont != nullptr ? titleFont : pictureFont;
    if (rowFont != nullptr) {
      rowFont->drawString(context, row, text.c_str(), 0, true, true);
    } else {
      drawTextAligned(context, text.c_str(), row, 0);
    }
    return;
  }
  const bool centred = index == 0 && (menuStyle & HvMenuStyle::kSavePreset) && (menuStyle & HvMenuStyle::kBracketed);
  if (pictureFont != nullptr) {
    pictureFont->drawString(context, row, entry.text.c_str(), centred ? 1 : 0, true, true);
  } else {
    drawTextAligned(context, entry.text.c_str(), row, centred ? 1 : 0);
  }
}

void HvOptionMenu::drawSubMenuMark(CDrawContext* context, const CRect& row, bool hovered) {
  if (subMenuIndicator != nullptr) {
    CCoord right = row.right - 1;
    if (scrollBar->isVisibleOnPage()) right -= 13;
    const CRect mark(right - subMenuIndicator->getWidth(), row.top + 1, right, row.top + fontSize);
    subMenuIndicator->draw(context, mark, CPoint(0, hovered ? fontSize : 0));
    return;
  }
  const CCoord against = skin.isComplete() ? row.right : row.right - extraWidth;
  HvPictureFont* markFont = hovered && highlightFont != nullptr ? highlightFont : pictureFont;
  if (markFont != nullptr) {
    const CCoord width = markFont->getStringWidth(">");
    markFont->drawString(context, CRect(against - width, row.top, against, row.bottom), ">", 0, true, false);
    return;
  }
  context->setFontColor(textColor);
  context->drawString(">", CRect(row.right - extraWidth - 18, row.top, against, row.bottom), false, kRightText);
}

void HvOptionMenu::drawHighlightedRow(CDrawContext* context, const CRect& row, long index) {
  const HvOptionMenuEntryInfo* entry = entryAt(index);
  if (entry == nullptr) return;
  context->setFillColor(highlightColor);
  context->fillRect(row);
  context->setFontColor(highlightTextColor);
  if (entry->isTitle) {
    if (titleFont != nullptr) {
      titleFont->drawString(context, row, entry->text.c_str(), 1, false, false);
    } else {
      drawTextAligned(context, entry->text.c_str(), row, 1);
    }
    return;
  }
  const bool numberedRow = (menuStyle & HvMenuStyle::kNumberedRows) && index < 128;
  const std::string text = numberedRow ? numbered(index, entry->text) : entry->text;
  if (highlightFont != nullptr) {
    highlightFont->drawString(context, row, text.c_str(), 0, true, true);
  } else {
    drawTextAligned(context, text.c_str(), row, 0);
  }
}
