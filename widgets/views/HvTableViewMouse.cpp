// The lane view's mouse and wheel: context menu, range strip, toggles,
// plain, line, offset and fine drags, and the hover countdowns. Every path
// that reads or writes the table's values takes it first (view lock); a path
// that cannot take it changes nothing.

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "widgets/lanes/HvTable.h"
#include "widgets/views/ContextMenuOpening.h"
#include "widgets/views/HvTableView.h"

namespace {

constexpr long kMouseButtons = kLButton | kMButton | kRButton;

bool anyButton(long buttons) { return (buttons & kMouseButtons) != 0; }

}  // namespace

CMouseEventResult HvTableView::onMouseDown(CPoint& where, const long& buttons) {
  if (!size.pointInsideWithEdges(where) || !isVisibleOnPage() || table == nullptr || !hasFlag(kEditable))
    return kMouseEventNotHandled;
  if (!lockTableForView()) return kMouseDownEventHandledButDontNeedMovedOrUpEvents;
  pressPoint = where;
  if ((buttons & (kRButton | kApple)) != 0 && contextMenu != nullptr) {
    const int step = stepUnder(where.x);
    unlockTable();
    openContextMenu(contextMenu, tag, step, where);
    return kMouseDownEventHandledButDontNeedMovedOrUpEvents;
  }
  lastPoint = where;
  rangeDrag = false;
  // Each press describes its own gesture: a range drag or a toggle must not
  // inherit the modes of an earlier drag.
  offsetMode = fineMode = lineMode = false;
  if (hasFlag(kRangeStrip) && rangeStripRect.pointInsideWithEdges(where)) {
    const CMouseEventResult result = startRangeDrag(where.x);
    unlockTable();
    return result;
  }
  if (hasFlag(kToggle)) {
    const auto step = static_cast<float>(stepUnder(where.x));
    table->writeNormalised(step, table->readNormalised(step) == 0.0f ? 1.0f : 0.0f);
    changed();
    unlockTable();
    return kMouseDownEventHandledButDontNeedMovedOrUpEvents;
  }
  pressStep = stepUnder(where.x);
  pressValue = yToValue(where.y);
  offsetMode = (buttons & kAlt) != 0;
  if (offsetMode) {
    const int count = table->getCount();
    offsetValue = 0.0f;
    if (backupTable == nullptr) backupTable = std::make_unique<HvTable>(table->getSystem(), count);
    backupTable->setSize(count, HvTable::kKeepValues);
    for (int i = 0; i < count; ++i) {
      const auto position = static_cast<float>(i);
      backupTable->writeNormalised(position, table->readNormalised(position));
    }
  } else {
    table->writeNormalised(static_cast<float>(pressStep), pressValue);
  }
  showHoverViews();
  dragging = true;
  fineMode = (buttons & kShift) != 0;
  lineMode = (buttons & kControl) != 0;
  // With Alt held too the gesture is an offset drag, which starts from 0.
  if (fineMode && !offsetMode) offsetValue = table->readNormalised(xToPosition(where.x));
  changed();
  unlockTable();
  return kMouseEventHandled;
}

// A range of no length takes the whole range: its handle ratio is undefined.
CMouseEventResult HvTableView::startRangeDrag(CCoord x) {
  rangeDrag = true;
  startHandle = wholeRangeHandle = endHandle = false;
  const float p = xToPosition(x);
  const float start = table->visibleStart;
  const float end = table->visibleEnd;
  if (p < start) {
    startHandle = true;
  } else if (p > end) {
    endHandle = true;
  } else {
    const float span = end - start;
    const float r = span > 0.0f ? (p - start) / span : 0.5f;
    if (r < 0.2f) {
      startHandle = true;
    } else if (r > 0.8f) {
      endHandle = true;
    } else {
      wholeRangeHandle = true;
      grabPosition = static_cast<int>(p);
    }
  }
  dragging = true;
  if (frame != nullptr) frame->setCursor(kCursorHSize);
  return kMouseEventHandled;
}

void HvTableView::clearHandles() {
  startHandle = wholeRangeHandle = endHandle = false;
  grabPosition = 0;
}

CMouseEventResult HvTableView::onMouseMoved(CPoint& where, const long& buttons) {
  if (!dragging) return kMouseEventHandled;
  const CCoord dx = where.x - pressPoint.x;
  const CCoord dy = where.y - pressPoint.y;
  pressPoint = where;
  lastPoint.offset(dx, dy);
  if (rangeDrag && !offsetMode && !fineMode && !anyButton(buttons)) {
    clearHandles();
    return kMouseEventHandled;
  }
  if (!lockTableForView()) return kMouseEventHandled;
  if (offsetMode) {
    offsetValue -= static_cast<float>(dy) * 0.002f;
    const int count = std::min(table->getCount(), backupTable->getCount());
    for (int i = 0; i < count; ++i) {
      const auto position = static_cast<float>(i);
      table->writeNormalised(position, std::clamp(backupTable->readNormalised(position) + offsetValue, 0.0f, 1.0f));
    }
  } else if (fineMode) {
    offsetValue -= static_cast<float>(dy) * 0.002f;
    table->writeNormalised(static_cast<float>(pressStep), offsetValue);
  } else if (rangeDrag) {
    moveRange();
  } else {
    if (!anyButton(buttons)) {
      clearHandles();
      dragging = false;
    }
    dragValues(dx);
  }
  changed();
  unlockTable();
  return kMouseEventHandled;
}

// The range stays inside 0..count: a whole-range move stops at either end
// instead of handing the table a bound it would refuse.
void HvTableView::moveRange() {
  const int count = table->getCount();
  const int shortest = table->minRangeLength;
  int start = static_cast<int>(table->visibleStart);
  int end = static_cast<int>(table->visibleEnd);
  const int p = static_cast<int>(xToPosition(lastPoint.x));
  if (startHandle) {
    start = p;
  } else if (endHandle) {
    end = p;
  } else if (wholeRangeHandle) {
    const int shift = std::clamp(p - grabPosition, -start, count - end);
    start += shift;
    end += shift;
    grabPosition = p;
  }
  if (end - start < shortest) {
    end = start + shortest <= count ? start + shortest : count;
    if (end - start < shortest) start = std::max(0, end - shortest);
  }
  table->setVisibleStart(static_cast<float>(start));
  table->setVisibleEnd(static_cast<float>(end));
  setValue(0.0f);
  if (listener != nullptr) listener->valueChanged(this);
}

void HvTableView::dragValues(CCoord dx) {
  const int p = stepUnder(lastPoint.x);
  const float v = yToValue(lastPoint.y);
  if (lineMode) {
    if (p == pressStep) {
      pressValue = v;
      table->writeNormalised(static_cast<float>(p), v);
      return;
    }
    // The anchor stays at the press: every move draws the whole line anew.
    const int direction = p > pressStep ? 1 : -1;
    const float increment = (v - pressValue) / static_cast<float>(std::abs(p - pressStep));
    float value = pressValue;
    for (int step = pressStep + direction;; step += direction) {
      value += increment;
      table->writeNormalised(static_cast<float>(step), value);
      if (step == p) break;
    }
    return;
  }
  // Every step between the last two positions: none is skipped by a fast move.
  const CCoord x = lastPoint.x;
  const int from = stepUnder(std::min(x, x - dx));
  const int to = stepUnder(std::max(x, x - dx));
  for (int step = from; step <= to; ++step) table->writeNormalised(static_cast<float>(step), v);
}

// The release ends the gesture: the button it reports has just gone up.
CMouseEventResult HvTableView::onMouseUp(CPoint&, const long&) {
  dragging = false;
  offsetMode = false;
  restartHideCountdown();
  clearHandles();
  if (rangeDrag) {
    rangeDrag = false;
    if (frame != nullptr) frame->setCursor(kCursorDefault);
    return kMouseEventHandled;
  }
  setDirty(true);
  if (hasFlag(kBuffered) && lockTableForView()) {
    renderBuffer();
    unlockTable();
  }
  return kMouseEventHandled;
}

CMouseEventResult HvTableView::onMouseEntered(CPoint& where, const long& buttons) {
  return HvControl::onMouseEntered(where, buttons);
}

CMouseEventResult HvTableView::onMouseExited(CPoint&, const long&) {
  if (!dragging) restartHideCountdown();
  showCountdown = -1;
  return kMouseEventHandled;
}

bool HvTableView::onWheel(const CPoint& where, const float& distance, const long& buttons) {
  if (!size.pointInsideWithEdges(where) || !isVisibleOnPage() || table == nullptr || !hasFlag(kEditable)) return false;
  if (!lockTableForView()) return true;
  const int step = stepUnder(where.x);
  const float low = std::min(table->min, table->max);
  const float high = std::max(table->min, table->max);
  if (hasFlag(kIntegerValues)) {
    const float v = table->readStep(step);
    const float next = std::trunc(distance > 0.0f ? v + 1.0f : v - 1.0f);
    table->setStep(step, std::clamp(next, low, high));
  } else {
    float d = distance * -0.35f;
    if ((buttons & kShift) != 0) d *= 0.25f;
    const auto position = static_cast<float>(step);
    table->writeNormalised(position, std::clamp(table->readNormalised(position) - d * 0.05f, low, high));
  }
  changed();
  unlockTable();
  return true;
}
