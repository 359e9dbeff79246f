// The zone view's set-up, key geometry, drawing, idle and commands.

#include "widgets/views/HvZoneView.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "foundation/HvZone.h"
#include "foundation/HvZoneHandlerInterface.h"
#include "platform/gui/vstgui/CBitmap.h"
#include "widgets/base/FrameIndex.h"

HvZoneView::HvZoneView(const CRect& size, CControlListener* listener, long tag, HvFrame* frame,
                       HvZoneHandlerInterface* zoneSource)
    : HvControl(size, listener, tag, frame, nullptr), zoneSource(zoneSource) {}

void HvZoneView::configure(int keys, HvBoundValue scroll, CBitmap* tiles, bool canDelete, bool canCreate, int type,
                           bool push, CColor low, CColor high, bool drawOutline, CColor outlineColour, int limit,
                           int tileAlpha) {
  visibleKeys = keys;
  scrollSource = scroll;
  zoneBitmap = tiles;
  allowDelete = canDelete;
  allowCreate = canCreate;
  newZoneType = type;
  pushNeighbours = push;
  lowColor = low;
  highColor = high;
  outline = drawOutline;
  outlineColor = outlineColour;
  keyLimit = limit;
  alpha = tileAlpha;
  setDirty(true);
}

float HvZoneView::keyWidth() const {
  return visibleKeys > 0 ? static_cast<float>(size.width()) / static_cast<float>(visibleKeys) : 0.0f;
}

int HvZoneView::firstVisibleKey() const {
  const float first = scrollSource.read(0.0f);
  if (!(first > -1e9f && first < 1e9f)) return 0;  // NaN and runaway values read 0
  return static_cast<int>(first);
}

int HvZoneView::keyAt(const CPoint& where) const {
  if (where.y < size.top || where.y > size.bottom) return -1;
  const float width = keyWidth();
  for (int k = 0; k < visibleKeys; ++k) {
    const auto left = static_cast<CCoord>(static_cast<float>(k) * width + static_cast<float>(size.left));
    const auto right = static_cast<CCoord>(static_cast<float>(left) + width);
    if (where.x >= left && where.x <= right) return k;
  }
  return -1;
}

void HvZoneView::drawTile(CDrawContext* context, const CRect& rect, int tile, int alphaValue) {
  const CCoord height = size.height();
  const int tiles = height > 0 ? std::min(kTileCount, static_cast<int>(zoneBitmap->getHeight() / height)) : 0;
  const CPoint source(0, clampFrameIndex(static_cast<float>(tile), tiles) * height);
  if (alphaValue != 0) {
    zoneBitmap->drawAlphaBlend(context, rect, source, static_cast<unsigned char>(std::clamp(alphaValue, 0, 255)));
  } else {
    zoneBitmap->draw(context, rect, source);
  }
}

void HvZoneView::drawZone(CDrawContext* context, int index, const HvZone& zone, int first) {
  const int lo = zone.getLow() - first;
  const int hi = zone.getHigh() - first;
  if (hi < 0 || lo >= visibleKeys) return;
  const float width = keyWidth();
  const auto left = static_cast<float>(size.left);
  const CCoord x0 = lo < 0 ? size.left : static_cast<CCoord>(static_cast<float>(lo) * width + left);
  const CCoord x1 = hi > visibleKeys ? size.right : static_cast<CCoord>(static_cast<float>(hi + 1) * width + left);
  const CRect rect(x0, size.top, x1, size.bottom);
  if (zoneBitmap != nullptr) {
    const int s = zoneSource->isSelected(index) ? 4 : 0;
    int span = zone.getHigh() - zone.getLow();
    if (lo < 0) span -= -lo;
    if (hi > visibleKeys) span -= hi - visibleKeys;
    if (span <= 0) {
      drawTile(context, rect, s, alpha);
    } else {
      for (int j = 0; j <= span; ++j) {
        const auto kx = static_cast<CCoord>(static_cast<float>(j) * width + static_cast<float>(x0));
        const int tile = j == 0 ? (lo < 0 ? s + 2 : s + 1) : (j == span ? s + 3 : s + 2);
        drawTile(context, CRect(kx, size.top, static_cast<CCoord>(static_cast<float>(kx) + width), size.bottom),
                 tile, alpha);
      }
    }
  } else {
    const int middle = zone.getLow() + (zone.getHigh() - zone.getLow() + 1) / 2;
    const float m = visibleKeys > 0 ? static_cast<float>(middle) / static_cast<float>(visibleKeys) : 0.0f;
    auto channel = [m](unsigned char a, unsigned char b) {
      return static_cast<unsigned char>(std::clamp(static_cast<float>(a) + (static_cast<float>(b) - a) * m, 0.0f, 255.0f));
    };
    context->setFillColor(CColor{channel(lowColor.red, highColor.red), channel(lowColor.green, highColor.green),
                                 channel(lowColor.blue, highColor.blue), lowColor.alpha});
    context->fillRect(rect);
    char text[16];
    std::snprintf(text, sizeof text, "%d", index);
    context->drawString(text, rect, false, kCenterText);
  }
  if (outline) {
    context->setFrameColor(outlineColor);
    context->drawRect(rect, kDrawStroked);
    context->setFrameColor(kBlackCColor);
  }
}

// The attempted place of a refused move, translucent over the zones.
void HvZoneView::drawMovePreview(CDrawContext* context, int first) {
  if (dragZone == nullptr || !moveMode || zoneBitmap == nullptr) return;
  const int attempted = currentKey - grabOffset;
  if (attempted == dragZone->getLow()) return;
  const int length = dragZone->getHigh() - dragZone->getLow();
  const int start = attempted - first;
  if (start + length >= visibleKeys) return;
  const int index = zoneSource->indexOfZone(dragZone);
  const int s = index >= 0 && zoneSource->isSelected(index) ? 4 : 0;
  const float width = keyWidth();
  for (int j = 0; j <= length; ++j) {
    const auto kx = static_cast<CCoord>(static_cast<float>(start + j) * width + static_cast<float>(size.left));
    drawTile(context, CRect(kx, size.top, static_cast<CCoord>(static_cast<float>(kx) + width), size.bottom), s + 2,
             128);
  }
}

// Zones crossing the view's edges are drawn key by key past them: the clip
// keeps every tile inside the view.
void HvZoneView::draw(CDrawContext* context) {
  if (!isVisibleOnPage()) return;
  if (pBackground != nullptr) pBackground->draw(context, size);
  if (zoneSource == nullptr) {
    setDirty(false);
    return;
  }
  CRect savedClip;
  context->getClipRect(savedClip);
  CRect clip = size;
  clip.bound(savedClip);
  context->setClipRect(clip);
  context->setFont(font, fontSize);
  context->setFontColor(kBlackCColor);
  context->setFrameColor(kBlackCColor);
  const int n = zoneSource->zoneCount();
  const std::vector<HvZone*>* zones = zoneSource->zoneList();
  bool complete = zones != nullptr && static_cast<int>(zones->size()) >= n;
  if (complete) {
    const int first = firstVisibleKey();
    for (int i = 0; i < n; ++i) {
      if (zoneSource->getBusy()) {
        complete = false;
        break;
      }
      const HvZone* zone = (*zones)[static_cast<size_t>(i)];
      if (zone == nullptr || zone->isDeleted()) continue;
      drawZone(context, i, *zone, first);
    }
    if (complete) drawMovePreview(context, first);
  }
  context->setClipRect(savedClip);
  // A list that is being changed, or a source the audio side holds: try again.
  setDirty(!complete);
}

void HvZoneView::idle(CDrawContext* context) {
  HvControl::idle(context);
  if (zoneSource == nullptr) return;
  zoneSource->processPendingRemovals();
  if (const int selection = zoneSource->spareQuery(); selection != drawnSelection) {
    drawnSelection = selection;
    setDirty(true);
  } else if (zoneSource->zonesChanged.load()) {
    setDirty(true);
    zoneSource->zonesChanged.store(false);
  }
}

void HvZoneView::valueChanged(CControl* control) {
  if (control != nullptr && control->getValue() == 1.0f && zoneSource != nullptr) {
    switch (control->getTag()) {
      case kTagClearZones: zoneSource->clearZones(false); break;
      case kTagSpareHook1: zoneSource->spareHook1(); break;
      case kTagSpareHook2: zoneSource->spareHook2(); break;
      default: break;
    }
  }
  setDirty(true);
  if (frame != nullptr) frame->setDirty(true);
}

long HvZoneView::onKeyDown(VstKeyCode&) { return 0; }

long HvZoneView::onKeyUp(VstKeyCode&) { return 0; }
