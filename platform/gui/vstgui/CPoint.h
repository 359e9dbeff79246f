#pragma once
// A point in pixels of the GUI toolkit stand-in: x to the right, y downwards,
// in the coordinates of the view's parent (the frame's for its children).

/** A coordinate in whole pixels. */
using CCoord = long;

/** A point; a plain value. */
struct CPoint {
  CCoord x = 0;
  CCoord y = 0;

  constexpr CPoint() = default;
  constexpr CPoint(CCoord x, CCoord y) : x(x), y(y) {}

  /** Moves the point by (dx, dy). */
  constexpr CPoint& offset(CCoord dx, CCoord dy) {
    x += dx;
    y += dy;
    return *this;
  }

  constexpr CPoint operator+(const CPoint& other) const { return {x + other.x, y + other.y}; }
  constexpr CPoint operator-(const CPoint& other) const { return {x - other.x, y - other.y}; }
  constexpr bool operator==(const CPoint& other) const = default;
};
