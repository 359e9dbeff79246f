#pragma once
// The nine-part frame an option menu's open list can be drawn in: four
// corners, four tiled edges and a fill colour. User-interface thread.

#include "platform/gui/vstgui/CDrawContext.h"

class CBitmap;

/** A list frame of eight bitmaps (not owned) and a fill colour. */
struct PopupFrameSkin {
  CBitmap* topLeft = nullptr;
  CBitmap* topRight = nullptr;
  CBitmap* topEdge = nullptr;
  CBitmap* bottomLeft = nullptr;
  CBitmap* bottomRight = nullptr;
  CBitmap* bottomEdge = nullptr;
  CBitmap* leftEdge = nullptr;
  CBitmap* rightEdge = nullptr;
  CColor fill{0, 0, 0, 255};
  bool valid = false;  ///< the corners and the top and bottom edges are set

  /** The fill colour and the bitmaps in the order top-left, top-right, top, bottom-left, bottom-right, bottom, left, right. */
  void set(CColor colour, CBitmap* b0, CBitmap* b1, CBitmap* b2, CBitmap* b3, CBitmap* b4, CBitmap* b5, CBitmap* b6,
           CBitmap* b7);
  /** True when all eight bitmaps are set: only then is the skin drawn. */
  bool isComplete() const;
  /** Fills the inside, draws the corners and tiles the edges (the last tile of each cut to fit). */
  void draw(long left, long top, long right, long bottom, CDrawContext* context) const;
};
