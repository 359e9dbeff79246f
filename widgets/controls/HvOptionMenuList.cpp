// The option menu's open list: opening (the before-open hook, the registry
// list, width, height and place inside the frame, the scroll bar of a list
// too tall), the hovered row and its sub-menu on idle, and closing.

#include <algorithm>

#include "foundation/NumberedSettings.h"
#include "platform/gui/vstgui/CBitmap.h"
#include "widgets/base/HvPictureFont.h"
#include "widgets/controls/HvMenuHelper.h"
#include "widgets/controls/HvOptionMenu.h"
#include "widgets/controls/HvScrollbarY.h"
#include "widgets/controls/ValueMath.h"

namespace {

bool touchesWithEdges(const CRect& a, const CRect& b) {
  return a.left <= b.right && b.left <= a.right && a.top <= b.bottom && b.top <= a.bottom;
}

}  // namespace

bool HvOptionMenu::runBeforeOpen() {
  if (menuStyle & HvMenuStyle::kRegistryList) {
    removeAllEntry();
    std::vector<std::string> values;
    readNumberedSettings(registryPrefix.c_str(), &values, 10);
    for (std::size_t i = 0; i < values.size(); ++i) addEntry(values[i].c_str(), static_cast<long>(i), false);
  }
  return beforeOpen == nullptr || beforeOpen(this, beforeOpenContext);
}

long HvOptionMenu::measureListWidth() {
  if (listBitmap != nullptr) return listBitmap->getWidth();
  long width = size.width();
  COffscreenContext measure(1, 1);
  measure.setFont(font, fontSize - fontReduction, -1);
  const auto measured = [&](const char* text) -> long {
    return pictureFont != nullptr ? pictureFont->getStringWidth(text) : measure.getStringWidth(text);
  };
  for (long i = 0; i < count; ++i) width = std::max(width, measured(entries[static_cast<std::size_t>(i)].text.c_str()));
  width += extraWidth + 8 + leftMargin;
  if (menuStyle & HvMenuStyle::kNumberedRows) width += 16;
  if (subMenuIndicator != nullptr) {
    width += subMenuIndicator->getWidth();
  } else if (hasSubMenus()) {
    width += measured(">");
  }
  if (maxListWidth > 0) width = std::min<long>(width, maxListWidth);
  if (minListWidth > 0) width = std::max<long>(width, minListWidth);
  return width;
}

void HvOptionMenu::makeScrollingList(CCoord frameHeight) {
  const CCoord before = listRect.height();
  scrollPosition = 0.0f;
  scrollHidden = before > 0 ? 1.0f - static_cast<float>(frameHeight) / static_cast<float>(before) : 0.0f;
  listRect.top = 0;
  listRect.bottom = scrollListHeight > 0 ? scrollListHeight : frameHeight + 4;
  listRect.right += scrollBarWidth;
  scrollRect = CRect(listRect.right - 3 - scrollBarWidth, listRect.top + 2, listRect.right - 3, listRect.bottom - 2);
  if (skin.isComplete()) {
    scrollRect.offset(-(skin.rightEdge->getWidth() - 3), 0);
    scrollRect.top += skin.topRight->getHeight();
    scrollRect.bottom = listRect.bottom - 6 - skin.bottomRight->getHeight();
  }
  scrollBar->setSizeAndMouseArea(scrollRect.left, scrollRect.top, scrollRect.right, scrollRect.bottom);
  scrollBar->setVisible(true);
  scrollBar->setBackColor(scrollTrackColor);
  scrollBar->setThumbColor(scrollThumbColor);
}

void HvOptionMenu::placeList(const CPoint& where) {
  listWidth = measureListWidth();
  const CCoord height = count * fontSize + topMargin + bottomMargin;
  listRect = CRect(0, 0, listWidth, height);
  if (listBitmap != nullptr && pBackground != nullptr) listRect = CRect(0, 0, pBackground->getWidth(), pBackground->getHeight());
  CRect area = frame != nullptr ? frame->getViewSize() : CRect(0, 0, 0, 0);
  area.inset(2, 2);
  const CCoord areaWidth = area.width();
  const CCoord areaHeight = area.height();
  listRect.offset(popupOffsetX + where.x, std::max<CCoord>(1, popupOffsetY + where.y));
  scrollBar->setVisible(false);
  scrollRect = CRect();
  if (listRect.bottom > areaHeight) listRect.offset(0, -(listRect.bottom - areaHeight));
  if (listRect.right > areaWidth) listRect.offset(-(listRect.right - areaWidth), 0);
  if (listRect.top < 1) makeScrollingList(areaHeight);
}

void HvOptionMenu::openList(long, const CPoint* where) {
  if (current == -1) current = 0;
  committed = false;
  if (!runBeforeOpen()) return;
  placeList(where != nullptr ? *where : size.getTopLeft());
  overlapsMenu = touchesWithEdges(listRect, size);
  open = true;
  listDirty = true;
  hoverRow = -1;
  if (menuStyle & HvMenuStyle::kSubFolders) selectedPath = "none";
  popupView->setSizeAndMouseArea(listRect.left, listRect.top, listRect.right, listRect.bottom);
  if (frame != nullptr) {
    if (!frame->isChild(popupView)) {
      popupView->remember();  // the frame's own reference, dropped when the list closes
      frame->addView(popupView);
    }
    popupView->HvControl::openAsPopup(2, nullptr, 0);
  }
  setDirty(true);
  if (extraCallback != nullptr) extraCallback->menuOpened(this);
}

void HvOptionMenu::closeOpenSubMenu() {
  HvOptionMenu* sub = openSubMenu;
  openSubMenu = nullptr;
  if (sub == nullptr) return;
  const CReferenceGuard guard(sub);
  sub->closePopup();
  if (frame != nullptr) frame->removeView(sub, true);
}

void HvOptionMenu::closeChain() {
  if (rootMenu != nullptr) {
    rootMenu->closePopup();
  } else {
    closePopup();
  }
}

void HvOptionMenu::closePopup() {
  committed = false;
  closeOpenSubMenu();
  open = false;
  hoverRow = -1;
  popupView->giveSlotBack();
  if (frame != nullptr) {
    frame->setDirty(true);
    if (frame->isChild(popupView)) frame->removeView(popupView, true);
    frame->setRedrawAll(true);
  }
  setDirty(true);
  if (extraCallback != nullptr) extraCallback->menuClosed(this);
}

long HvOptionMenu::visibleRows() const {
  if (fontSize <= 0) return 0;
  return static_cast<long>((listRect.height() - topMargin - bottomMargin) / fontSize);
}

long HvOptionMenu::firstVisibleRow() const {
  if (!scrollBar->isVisibleOnPage()) return 0;
  const long first = static_cast<long>(static_cast<float>(count - visibleRows()) * scrollPosition);
  return std::max(0L, first);
}

long HvOptionMenu::rowAt(const CPoint& where, bool shortOfRight) const {
  if (fontSize <= 0) return -1;
  const CCoord right = shortOfRight ? listRect.right - 20 : listRect.right;
  if (where.x < listRect.left || where.x > right) return -1;
  const CCoord top = listRect.top + topMargin;
  if (where.y < top) return -1;
  const long row = firstVisibleRow() + static_cast<long>((where.y - top) / fontSize);
  return row < count ? row : -1;
}

void HvOptionMenu::hoverIdle(const CPoint& mouse) {
  const long row = rowAt(mouse, (menuStyle & HvMenuStyle::kSubFolders) != 0);
  if (row < 0 || row == hoverRow) return;
  HvOptionMenu* sub = entries[static_cast<std::size_t>(row)].subMenu;
  if (sub != nullptr && sub != openSubMenu) {
    closeOpenSubMenu();
    if (sub->getNbEntries() > 0) {
      openSubMenu = sub;
      sub->rootMenu = rootMenu != nullptr ? rootMenu : this;
      sub->setSizeAndMouseArea(listRect.right + 2, mouse.y, listRect.right + 20, mouse.y + 5);
      if (frame != nullptr) {
        sub->remember();
        frame->addView(sub);
      }
      const CCoord rowBottom = listRect.top + topMargin + (row - firstVisibleRow() + 1) * fontSize;
      const CPoint at(listRect.right + 2, rowBottom - topMargin);
      sub->openList(0, &at);
    }
  } else {
    closeOpenSubMenu();
    setDirty(true);
  }
  hoverRow = row;
  popupView->setDirty(true);
}

void HvOptionMenu::idle(CDrawContext* context) {
  if (!isVisibleOnPage() || inMouseDown || reporting) return;
  HvControl::idle(context);
  if (boundValue.isBound()) {
    const float bound = boundValue.read();
    const long whole = truncToInt(bound);
    if (whole != current) setValue(static_cast<float>(whole));
  }
  CPoint mouse;
  if (frame == nullptr || !frame->getCurrentMouseLocation(mouse)) return;
  if (open && listRect.pointInsideWithEdges(mouse) && !scrollDragging) {
    hoverIdle(mouse);
  } else if (openSubMenu != nullptr) {
    openSubMenu->idle(context);
  } else if ((menuStyle & HvMenuStyle::kHoverOpen) && !open && size.pointInsideWithEdges(mouse)) {
    if (hoverOpenCountdown-- == 0) {
      if (HvControl* popup = frame->getPopupView()) popup->closePopup();
      hoverOpenCountdown = 0;
      openList(0, &mouse);
    }
  } else {
    HvControl::idle(context);
  }
}

void HvOptionMenu::setSize(long left, long top, long right, long bottom) {
  if (open && listBitmap != nullptr && pBackground != nullptr) {
    const CCoord width = pBackground->getWidth();
    const CCoord frameWidth = frame != nullptr ? frame->getWidth() : left + width;
    if (left + width > frameWidth) left -= left + width - frameWidth + 5;
    HvControl::setSize(left, top, left + width, top + pBackground->getHeight());
    return;
  }
  HvControl::setSize(left, top, right, bottom);
}
