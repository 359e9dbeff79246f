// The option menu: construction, look and layout, teardown.

#include "widgets/controls/HvOptionMenu.h"

#include "widgets/controls/HvMenuHelper.h"
#include "widgets/controls/HvScrollbarY.h"

void HvOptionMenuEntryInfo::releaseAttachments() {
  if (subMenu != nullptr) {
    if (subMenu->isOpen()) subMenu->closePopup();
    subMenu->forget();
    subMenu = nullptr;
  }
  delete userEntry;
  userEntry = nullptr;
}

HvOptionMenu::HvOptionMenu(const CRect& size, CControlListener* listener, long tag, HvFrame* frame,
                           const char* faceText, long style)
    : HvControl(size, listener, tag, frame, nullptr), menuStyle(static_cast<std::uint32_t>(style)) {
  kind = kHvKindOptionMenu;
  textColor = kWhiteCColor;
  if (faceText != nullptr) {
    this->faceText = faceText;
    hasFaceText = true;
  }
  scrollBar = new HvScrollbarY(size.right - 13, size.top + 19, size.right - 2, size.bottom - 18, this, 0, frame,
                               &scrollHidden, &scrollPosition);
  scrollBar->setVisible(false);
  scrollBar->setMoveShare(false);
  popupView = new HvMenuHelper(this);
}

// A menu destroyed with its list open closes it first, so that the frame
// keeps no pop-up of a menu that is gone. The frame holds a reference of its
// own to the helper while the list is open; a helper it still holds (while
// the frame itself is torn down) outlives the menu detached.
HvOptionMenu::~HvOptionMenu() {
  if (open && frame != nullptr && frame->isChild(popupView)) closePopup();
  removeAllEntry();
  popupView->detach();
  popupView->forget();
  scrollBar->forget();
}

void HvOptionMenu::setPopupOffset(long x, long y) {
  popupOffsetX = static_cast<std::int32_t>(x);
  popupOffsetY = static_cast<std::int32_t>(y);
}

void HvOptionMenu::setColors(CColor list, CColor highlight, CColor text, CColor highlightText, CColor outline,
                             CColor spare) {
  listColor = list;
  highlightColor = highlight;
  textColor = text;
  highlightTextColor = highlightText;
  outlineColor = outline;
  spareColor = spare;
}

void HvOptionMenu::setHighlightColors(CColor track, CColor thumb) {
  scrollTrackColor = track;
  scrollThumbColor = thumb;
}

void HvOptionMenu::setUpperLine(const std::string* line, const std::string* lineSwitch) {
  upperLine = line;
  upperLineSwitch = lineSwitch;
}

void HvOptionMenu::setListLayout(long top, long rowHeight, long left, long bottom, long extra) {
  topMargin = static_cast<std::int32_t>(top);
  fontSize = rowHeight;
  leftMargin = static_cast<std::int32_t>(left);
  bottomMargin = static_cast<std::int32_t>(bottom);
  extraWidth = static_cast<std::int32_t>(extra);
}

void HvOptionMenu::setEntryBitmap(CBitmap* strip, long frameHeight) {
  entryStrip = strip;
  entryStripFrameHeight = static_cast<std::int32_t>(frameHeight);
}

void HvOptionMenu::setGlobalIndexMode(bool on) {
  if (on) {
    menuStyle |= HvMenuStyle::kGlobalIndex;
  } else {
    menuStyle &= ~HvMenuStyle::kGlobalIndex;
  }
}

void HvOptionMenu::setBeforeOpenCallback(HvMenuBeforeOpen callback, void* context) {
  beforeOpen = callback;
  beforeOpenContext = context;
}

void HvOptionMenu::setListBitmaps(CBitmap* list, CBitmap* selectedRow) {
  listBitmap = list;
  selectedRowBitmap = selectedRow;
}

void HvOptionMenu::setStepOnRelease(bool back, bool forward) {
  stepBackOnRelease = back;
  stepForwardOnRelease = forward;
}

void HvOptionMenu::copyLookTo(HvOptionMenu* other) const {
  if (other == nullptr) return;
  other->subMenuIndicator = subMenuIndicator;
  other->scrollTrackColor = scrollTrackColor;
  other->scrollThumbColor = scrollThumbColor;
  other->setColors(listColor, highlightColor, textColor, highlightTextColor, outlineColor, spareColor);
  other->topMargin = topMargin;
  other->bottomMargin = bottomMargin;
  other->leftMargin = leftMargin;
  other->extraWidth = extraWidth;
  other->fontReduction = fontReduction;
  other->fontSize = fontSize;
  other->faceFont = faceFont;
  other->highlightFont = highlightFont;
  other->titleFont = titleFont;
  other->pictureFont = pictureFont;
  other->skin = skin;
  other->drawOutline = drawOutline;
}

bool HvOptionMenu::checkUpdate(const CRect& updateRect) const {
  return updateRect.rectOverlap(size) || (open && updateRect.rectOverlap(extraUpdateRect));
}

void HvOptionMenu::getCoveredRect(CRect& out) {
  out = size;
  if (openSubMenu != nullptr) {
    CRect sub;
    openSubMenu->getCoveredRect(sub);
    out.unite(sub);
  }
}
