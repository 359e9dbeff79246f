#pragma once
// An off-screen draw context: a draw context over its own opaque surface,
// whose pixels are later copied into another context (copyFrom), as a
// window-sized back buffer or a cache of a drawn list. User-interface thread.

#include "platform/gui/vstgui/CDrawContext.h"

/** Drawing into an opaque surface of its own. */
class COffscreenContext : public CDrawContext {
 public:
  /** A width x height surface (at least 1 x 1) filled with `background`. */
  COffscreenContext(CCoord width, CCoord height, CColor background = kBlackCColor);

  CCoord getWidth() const { return getSurfaceWidth(); }
  CCoord getHeight() const { return getSurfaceHeight(); }

  /**
   * Copies this context's pixels from `sourceOffset` on into `destination`
   * of `context` (moved by that context's origin), as they are; what lies
   * outside either surface or the destination's clip is left out.
   */
  void copyFrom(CDrawContext* context, const CRect& destination, const CPoint& sourceOffset = CPoint());
};
