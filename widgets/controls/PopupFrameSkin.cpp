// The list frame: corners, tiled edges, the inside.

#include "widgets/controls/PopupFrameSkin.h"

#include <algorithm>

#include "platform/gui/vstgui/CBitmap.h"

namespace {

// Tiles `tile` along x from `from` to `to` (row `top`), or along y when `down`.
void tileEdge(CDrawContext* context, CBitmap* tile, CCoord from, CCoord to, CCoord across, bool down) {
  const CCoord step = down ? tile->getHeight() : tile->getWidth();
  if (step <= 0) return;
  for (CCoord at = from; at < to; at += step) {
    const CCoord length = std::min(step, to - at);
    if (down) {
      tile->draw(context, CRect(across, at, across + tile->getWidth(), at + length));
    } else {
      tile->draw(context, CRect(at, across, at + length, across + tile->getHeight()));
    }
  }
}

void corner(CDrawContext* context, CBitmap* bitmap, CCoord left, CCoord top) {
  bitmap->draw(context, CRect(left, top, left + bitmap->getWidth(), top + bitmap->getHeight()));
}

}  // namespace

void PopupFrameSkin::set(CColor colour, CBitmap* b0, CBitmap* b1, CBitmap* b2, CBitmap* b3, CBitmap* b4, CBitmap* b5,
                         CBitmap* b6, CBitmap* b7) {
  fill = colour;
  topLeft = b0;
  topRight = b1;
  topEdge = b2;
  bottomLeft = b3;
  bottomRight = b4;
  bottomEdge = b5;
  leftEdge = b6;
  rightEdge = b7;
  valid = topLeft != nullptr && topRight != nullptr && topEdge != nullptr && bottomLeft != nullptr &&
          bottomRight != nullptr && bottomEdge != nullptr;
}

bool PopupFrameSkin::isComplete() const { return valid && leftEdge != nullptr && rightEdge != nullptr; }

void PopupFrameSkin::draw(long left, long top, long right, long bottom, CDrawContext* context) const {
  if (!isComplete()) return;
  context->setFillColor(fill);
  context->fillRect(CRect(left + leftEdge->getWidth(), top + topEdge->getHeight(), right - rightEdge->getWidth(),
                          bottom - bottomEdge->getHeight()));
  corner(context, topLeft, left, top);
  corner(context, topRight, right - topRight->getWidth(), top);
  corner(context, bottomLeft, left, bottom - bottomLeft->getHeight());
  corner(context, bottomRight, right - bottomRight->getWidth(), bottom - bottomRight->getHeight());
  tileEdge(context, topEdge, left + topLeft->getWidth(), right - topRight->getWidth(), top, false);
  tileEdge(context, bottomEdge, left + bottomLeft->getWidth(), right - bottomRight->getWidth(),
           bottom - bottomEdge->getHeight(), false);
  tileEdge(context, leftEdge, top + topLeft->getHeight(), bottom - bottomLeft->getHeight(), left, true);
  tileEdge(context, rightEdge, top + topRight->getHeight(), bottom - bottomRight->getHeight(),
           right - rightEdge->getWidth(), true);
}
