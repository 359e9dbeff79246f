#pragma once
// A curve renderer fed from a ring buffer of samples: each pass it takes
// evenly spaced samples, oldest at the left and newest at the right, starting
// one step after the ring's write position on a whole number of steps, and
// draws them. Samples outside 0..1 (NaN too) draw as 0; a ring shorter than
// the view steps one sample per column. User-interface thread; the ring and
// its write position are read as they stand.

#include "widgets/base/HvBufferDraw.h"

/** The ring-fed renderer. */
class HvBufferDrawAuto {
 public:
  /** Colours line (169, 169, 169), background (118, 118, 118), fill (109, 130, 109). */
  HvBufferDrawAuto(long left, long top, long right, long bottom, const float* source, const unsigned* writePosition,
                   unsigned sourceLength);
  virtual ~HvBufferDrawAuto();

  /** Fills the renderer's columns from the ring. */
  void sampleSource();
  /** The renderer's drawCurve from column 0, not copied out. */
  void render();
  /** sampleSource, drawCurve, then the block copied to the view rectangle. */
  void paint(CDrawContext* context);
  /** The same filled above the curve. */
  void paintFilledAbove(CDrawContext* context);
  void setColors(CColor line, CColor background, CColor fill) { renderer.setColors(line, background, fill); }

  HvBufferDraw renderer;
  const float* source;
  const unsigned* writePosition;
  unsigned sourceLength;
};
