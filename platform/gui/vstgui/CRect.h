#pragma once
// A rectangle in pixels of the GUI toolkit stand-in. It covers the pixel
// columns left .. right - 1 and the rows top .. bottom - 1; a rectangle whose
// right is not past its left (or bottom past top) covers nothing.

#include <algorithm>

#include "platform/gui/vstgui/CPoint.h"

/** A rectangle (left, top, right, bottom); a plain value. */
struct CRect {
  CCoord left = 0;
  CCoord top = 0;
  CCoord right = 0;
  CCoord bottom = 0;

  constexpr CRect() = default;
  constexpr CRect(CCoord left, CCoord top, CCoord right, CCoord bottom)
      : left(left), top(top), right(right), bottom(bottom) {}

  constexpr CCoord width() const { return right - left; }
  constexpr CCoord height() const { return bottom - top; }
  /** Keeps left and moves right to left + w. */
  constexpr CRect& setWidth(CCoord w) {
    right = left + w;
    return *this;
  }
  /** Keeps top and moves bottom to top + h. */
  constexpr CRect& setHeight(CCoord h) {
    bottom = top + h;
    return *this;
  }
  constexpr CPoint getTopLeft() const { return {left, top}; }

  /** Moves the rectangle by (dx, dy). */
  constexpr CRect& offset(CCoord dx, CCoord dy) {
    left += dx;
    right += dx;
    top += dy;
    bottom += dy;
    return *this;
  }
  /** Moves the top-left corner to (x, y), keeping the size. */
  constexpr CRect& moveTo(CCoord x, CCoord y) { return offset(x - left, y - top); }
  /** Shrinks by dx on the left and right and by dy at the top and bottom (negative values grow it). */
  constexpr CRect& inset(CCoord dx, CCoord dy) {
    left += dx;
    right -= dx;
    top += dy;
    bottom -= dy;
    return *this;
  }

  /** True when the rectangle covers no pixel. */
  constexpr bool isEmpty() const { return right <= left || bottom <= top; }
  /** True when the point lies on a covered pixel: left <= x < right, top <= y < bottom. */
  constexpr bool pointInside(const CPoint& p) const { return p.x >= left && p.x < right && p.y >= top && p.y < bottom; }
  /** True when the point lies inside or on any edge: left <= x <= right, top <= y <= bottom. */
  constexpr bool pointInsideWithEdges(const CPoint& p) const {
    return p.x >= left && p.x <= right && p.y >= top && p.y <= bottom;
  }
  /** True when the two rectangles share at least one covered pixel. */
  constexpr bool rectOverlap(const CRect& other) const {
    return !isEmpty() && !other.isEmpty() && left < other.right && other.left < right && top < other.bottom &&
           other.top < bottom;
  }

  /** Cuts the rectangle down to its intersection with `other`; no intersection leaves an empty one. */
  constexpr CRect& bound(const CRect& other) {
    left = std::max(left, other.left);
    top = std::max(top, other.top);
    right = std::max(left, std::min(right, other.right));
    bottom = std::max(top, std::min(bottom, other.bottom));
    return *this;
  }
  /** Grows the rectangle to cover `other` too; an empty side is ignored (both empty: unchanged). */
  constexpr CRect& unite(const CRect& other) {
    if (other.isEmpty()) return *this;
    if (isEmpty()) return *this = other;
    left = std::min(left, other.left);
    top = std::min(top, other.top);
    right = std::max(right, other.right);
    bottom = std::max(bottom, other.bottom);
    return *this;
  }

  constexpr bool operator==(const CRect& other) const = default;
};
