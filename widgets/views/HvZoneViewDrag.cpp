// The zone view's mouse: deleting, creating, and dragging a zone or one of
// its edges, with the push of a touching neighbour. Every key a drag reaches
// stays within keyFloor .. keyLimit − 1 and within 0 .. 127.

#include <algorithm>

#include "foundation/HvZone.h"
#include "foundation/HvZoneHandlerInterface.h"
#include "widgets/views/HvZoneView.h"

void HvZoneView::report(float value) {
  setValue(value);
  if (listener != nullptr) listener->valueChanged(this);
}

bool HvZoneView::keyAllowed(int key) const {
  return key >= std::max(keyFloor, HvZone::kLowestKey) && key <= std::min(keyLimit - 1, HvZone::kHighestKey);
}

CMouseEventResult HvZoneView::onMouseDown(CPoint& where, const long& buttons) {
  if (!size.pointInsideWithEdges(where) || !isVisibleOnPage() || zoneSource == nullptr) return kMouseEventNotHandled;
  const int visible = keyAt(where);
  if (visible < 0) return kMouseEventHandled;
  const int key = visible + firstVisibleKey();
  if (key < HvZone::kLowestKey || key > HvZone::kHighestKey) return kMouseEventHandled;
  showHoverViews();
  HvZone* zone = zoneSource->zoneAtKey(key);
  const bool deleteClick = (buttons & kRButton) != 0 || ((buttons & kDoubleClick) != 0 && deleteOnDoubleClick);
  if (allowDelete && zone != nullptr && deleteClick) {
    zoneSource->removeZone(zone);
    report(1.0f);
    setDirty(true);
    return kMouseEventHandled;
  }
  if (zone == nullptr) {
    if ((buttons & kLButton) == 0) return kMouseEventHandled;
    if (!allowCreate) return kMouseDownEventHandledButDontNeedMovedOrUpEvents;
    HvZone* created = zoneSource->createZone(newZoneType);
    if (created == nullptr) return kMouseEventHandled;
    created->setRange(key, key);
    setDirty(true);
    if (!zoneSource->addZone(created)) {
      zoneSource->deleteZone(created);
      return kMouseEventHandled;
    }
    zone = created;
  }
  dragZone = zone;
  pressKey = currentKey = key;
  const int low = zone->getLow();
  const int high = zone->getHigh();
  leftEdge = key < low + (high - low + 1) / 2;
  moveMode = (buttons & kControl) != 0 || (high - low >= 1 && key != low && key != high);
  grabOffset = key - low;
  pushMode = pushNeighbours || (buttons & kShift) != 0;
  zoneSource->spareIntHook(key);
  if (frame != nullptr) frame->setCursor(moveMode ? kCursorHand : kCursorHSize);
  report(1.0f);
  setDirty(true);
  return kMouseEventHandled;
}

CMouseEventResult HvZoneView::onMouseMoved(CPoint& where, const long&) {
  CPoint at(where.x, size.top + 1);  // only x counts
  const int visible = keyAt(at);
  if (visible < 0 || dragZone == nullptr) return kMouseEventHandled;
  const int key = visible + firstVisibleKey();
  if (moveMode) {
    moveZone(key);
  } else {
    if (leftEdge && key > dragZone->getHigh()) leftEdge = false;
    else if (!leftEdge && key < dragZone->getLow()) leftEdge = true;
    if (keyAllowed(key)) {
      if (leftEdge) {
        dragLeftEdge(key);
      } else {
        dragRightEdge(key);
      }
    }
  }
  setDirty(true);
  return kMouseEventHandled;
}

// A refused move changes nothing; the preview shows where it was tried.
void HvZoneView::moveZone(int key) {
  currentKey = key;
  const int newLow = key - grabOffset;
  const int low = dragZone->getLow();
  if (newLow == low) return;
  const int length = dragZone->getHigh() - low;
  if (!keyAllowed(newLow) || !keyAllowed(newLow + length) || newLow + length + 1 > keyLimit) return;
  for (int k = newLow; k <= newLow + length; ++k) {
    const HvZone* other = zoneSource->zoneAtKey(k);
    if (other != nullptr && other != dragZone) return;
  }
  dragZone->setRange(newLow, newLow + length);
}

void HvZoneView::dragLeftEdge(int key) {
  const int low = dragZone->getLow();
  HvZone* neighbour = zoneSource->zoneAtKey(low - 1);
  if (neighbour == dragZone) neighbour = nullptr;
  if (key < low) {
    for (int k = key; k < low; ++k) {
      const HvZone* other = zoneSource->zoneAtKey(k);
      if (other == nullptr || other == dragZone) continue;
      const bool pushable = pushMode && other == neighbour && other->getLow() < key;
      if (!pushable) return;
    }
  }
  // A touching neighbour also follows a shrinking edge.
  if (pushMode && neighbour != nullptr && neighbour->getHigh() != key - 1) neighbour->setHigh(key - 1);
  if (dragZone->getLow() != key) dragZone->setLow(key);
}

void HvZoneView::dragRightEdge(int key) {
  const int high = dragZone->getHigh();
  HvZone* neighbour = zoneSource->zoneAtKey(high + 1);
  if (neighbour == dragZone) neighbour = nullptr;
  if (key > high) {
    for (int k = high + 1; k <= key; ++k) {
      const HvZone* other = zoneSource->zoneAtKey(k);
      if (other == nullptr || other == dragZone) continue;
      const bool pushable = pushMode && other == neighbour && other->getHigh() > key;
      if (!pushable) return;
    }
  }
  if (pushMode && neighbour != nullptr && neighbour->getLow() != key + 1) neighbour->setLow(key + 1);
  if (dragZone->getHigh() != key) dragZone->setHigh(key);
}

CMouseEventResult HvZoneView::onMouseUp(CPoint&, const long&) {
  dragZone = nullptr;
  restartHideCountdown();
  if (frame != nullptr) frame->setCursor(kCursorDefault);
  report(0.0f);
  hideHoverViews();
  setDirty(true);
  return kMouseEventHandled;
}
