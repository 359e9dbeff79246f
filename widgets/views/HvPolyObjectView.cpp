// The poly-object view: binding, integer copies, drawing, mouse and size.

#include "widgets/views/HvPolyObjectView.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "platform/gui/vstgui/CBitmap.h"

namespace {

// Truncation that stays defined for NaN and values past the integer range.
int32_t truncated(float v) {
  if (!(v > -2147483520.0f && v < 2147483520.0f)) return 0;
  return static_cast<int32_t>(v);
}

unsigned char lowByte(int32_t v) { return static_cast<unsigned char>(v & 0xFF); }

}  // namespace

HvPolyObjectView::HvPolyObjectView(long left, long top, long right, long bottom, CControlListener* listener,
                                   long tag, HvFrame* frame)
    : HvControl(CRect(left, top, right, bottom), listener, tag, frame, nullptr) {}

void HvPolyObjectView::setAppearance(int, CBitmap* background, CBitmap* bitmap, bool colours, bool transparent,
                                     bool alpha) {
  setBackground(background);
  setTransparency(transparent);
  objectBitmap = bitmap;
  colourMode = colours;
  setAlphaDrawing(alpha);
  objectCount = 0;
}

void HvPolyObjectView::bindValues(const float* countValue, const float* x, const float* y, const float* width,
                                  const float* height, const float* alpha, const float* sourceX, const float* sourceY,
                                  const float* red, const float* green, const float* blue) {
  const float* given[kArrayCount] = {x, y, width, height, alpha, sourceX, sourceY, red, green, blue};
  for (int a = 0; a < kArrayCount; ++a) arrays[a] = HvBoundArray(given[a]);
  count.bind(countValue);
  const bool shape = countValue != nullptr && x != nullptr && y != nullptr && width != nullptr && height != nullptr;
  const bool colours = !colourMode || (red != nullptr && green != nullptr && blue != nullptr);
  const bool sources = objectBitmap == nullptr || sourceX == nullptr || sourceY != nullptr;
  if (!shape || !colours || !sources) count.unbind();
  refreshCopies();
}

void HvPolyObjectView::setEditable(bool editable) {
  objectsClickable = editable;
  setMouseEnabled(editable);
}

void HvPolyObjectView::setSizeOutputs(std::atomic<float>* width, std::atomic<float>* height) {
  widthOut = width;
  heightOut = height;
}

// A NaN or negative count shows no objects.
int HvPolyObjectView::boundCount() const {
  if (!count.isBound()) return 0;
  return std::max(0, truncated(count.read(0.0f)));
}

// The copies grow with the count and are never shrunk.
void HvPolyObjectView::refreshCopies() {
  const int n = boundCount();
  if (n > static_cast<int>(copies[kX].size())) {
    for (auto& copy : copies) copy.assign(static_cast<size_t>(n), 0);
    reallocated = true;
  }
  objectCount = n;
  for (int a = 0; a < kArrayCount; ++a) {
    if (!arrays[a].isBound()) continue;
    for (int i = 0; i < n; ++i) copies[a][static_cast<size_t>(i)] = truncated(arrays[a].read(static_cast<size_t>(i)));
  }
}

CRect HvPolyObjectView::objectRect(int i) const {
  const auto at = [this, i](Array a) { return static_cast<CCoord>(copies[a][static_cast<size_t>(i)]); };
  CCoord left = size.left + at(kX);
  CCoord right = left + at(kWidth);
  CCoord bottom = size.top + (size.height() - at(kY));
  CCoord top = bottom - at(kHeight);
  if (left > right) std::swap(left, right);
  if (top > bottom) std::swap(top, bottom);
  return CRect(left, top, right, bottom);
}

// The background is painted whenever the view is bound, so that objects
// that vanished do not stay on screen.
void HvPolyObjectView::draw(CDrawContext* context) {
  if (!isVisibleOnPage() || !isBound()) return;
  refreshCopies();
  if (drawBackground) {
    if (pBackground != nullptr) {
      pBackground->draw(context, size);
    } else {
      context->setFillColor(kWhiteCColor);
      context->fillRect(size);
    }
  }
  for (int i = 0; i < objectCount; ++i) {
    const CRect rect = objectRect(i);
    const auto index = static_cast<size_t>(i);
    if (colourMode) {
      context->setFillColor(
          CColor{lowByte(copies[kRed][index]), lowByte(copies[kGreen][index]), lowByte(copies[kBlue][index]), 255});
      context->fillRect(rect);
    } else if (objectBitmap != nullptr) {
      const CPoint source(copies[kSourceX][index], copies[kSourceY][index]);
      if (getAlphaDrawing() && arrays[kAlpha].isBound()) {
        objectBitmap->drawAlphaBlend(context, rect, source, lowByte(copies[kAlpha][index]));
      } else if (getTransparency()) {
        objectBitmap->drawTransparent(context, rect, source);
      } else {
        objectBitmap->draw(context, rect, source);
      }
    }
  }
  setDirty(false);
}

void HvPolyObjectView::idle(CDrawContext* context) {
  HvControl::idle(context);
  if (!isBound()) return;
  bool changed = boundCount() != objectCount;
  for (int a = 0; a < kArrayCount && !changed; ++a) {
    if (!arrays[a].isBound()) continue;
    for (int i = 0; i < objectCount && !changed; ++i)
      changed = truncated(arrays[a].read(static_cast<size_t>(i))) != copies[a][static_cast<size_t>(i)];
  }
  if (changed) setDirty(true);
}

void HvPolyObjectView::reportEvent() {
  if (listener != nullptr) listener->valueChanged(this);
}

// The hit test uses the rectangle as drawn. The press also starts the
// pointer track, so the first move reports the motion since the press.
CMouseEventResult HvPolyObjectView::onMouseDown(CPoint& where, const long& buttons) {
  if (!size.pointInsideWithEdges(where) || !isVisibleOnPage() || !isBound() || !objectsClickable)
    return kMouseEventNotHandled;
  lastMouseX = static_cast<int32_t>(where.x);
  lastMouseY = static_cast<int32_t>(where.y);
  for (int i = 0; i < objectCount; ++i) {
    if (!objectRect(i).pointInside(where)) continue;
    draggedObject = i;
    event[kPressed] = 1.0f;
    event[kRightButton] = (buttons & kRButton) != 0 ? 1.0f : 0.0f;
    event[kObjectIndex] = static_cast<float>(i);
    event[kDeltaX] = event[kDeltaY] = 0.0f;
    reportEvent();
    return kMouseEventHandled;
  }
  return kMouseEventNotHandled;
}

CMouseEventResult HvPolyObjectView::onMouseMoved(CPoint& where, const long&) {
  if (draggedObject < 0 && objectsClickable) return kMouseEventNotHandled;
  event[kDeltaX] = static_cast<float>(where.x - lastMouseX);
  event[kDeltaY] = static_cast<float>(where.y - lastMouseY);
  lastMouseX = static_cast<int32_t>(where.x);
  lastMouseY = static_cast<int32_t>(where.y);
  reportEvent();
  setDirty(true);
  return kMouseEventHandled;
}

CMouseEventResult HvPolyObjectView::onMouseUp(CPoint&, const long&) {
  if (draggedObject < 0 && objectsClickable) return kMouseEventNotHandled;
  draggedObject = -1;
  for (float& field : event) field = 0.0f;
  reportEvent();
  return kMouseEventHandled;
}

void HvPolyObjectView::setSize(long left, long top, long right, long bottom) {
  HvControl::setSize(left, top, right, bottom);
  if (widthOut != nullptr) widthOut->store(static_cast<float>(size.width()), std::memory_order_relaxed);
  if (heightOut != nullptr) heightOut->store(static_cast<float>(size.height()), std::memory_order_relaxed);
}
