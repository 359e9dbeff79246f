#pragma once
// The draw context of the GUI toolkit stand-in: every view draws through it
// into a cairo image surface (the window's, or an off-screen one). Fills,
// frames, lines, dashes, clipping and text are cairo's:
// - a rectangle covers the pixels left .. right - 1, top .. bottom - 1; a
//   stroked one is framed inside that area, one line width thick;
// - a horizontal or vertical line lies on whole pixels, from its start up to
//   but without its end point, the line width thick across it (0 draws one
//   pixel); slanted lines and text are antialiased;
// - fills, frames, lines and texts draw their colour opaque, ignoring its
//   alpha; bitmaps and pixel copies go through paintSurface;
// - every coordinate is offset by the context's origin (setOffset), and
//   drawing stays inside the clip rectangle and the surface.
// User-interface thread.

#include <cairo.h>

#include "platform/gui/vstgui/CColor.h"
#include "platform/gui/vstgui/CFontDesc.h"
#include "platform/gui/vstgui/CRect.h"
#include "platform/gui/vstgui/DrawStyles.h"

/** Drawing into one surface. */
class CDrawContext {
 public:
  /** Draws into `surface`, a cairo image surface, which it references while it lives. */
  explicit CDrawContext(cairo_surface_t* surface);
  virtual ~CDrawContext();
  CDrawContext(const CDrawContext&) = delete;
  CDrawContext& operator=(const CDrawContext&) = delete;

  /** Colour of frames and lines (alpha ignored). */
  void setFrameColor(CColor colour) { frameColor_ = colour; }
  CColor getFrameColor() const { return frameColor_; }
  /** Colour of fills and opaque text backgrounds (alpha ignored). */
  void setFillColor(CColor colour) { fillColor_ = colour; }
  CColor getFillColor() const { return fillColor_; }
  /** Colour of texts (alpha ignored). */
  void setFontColor(CColor colour) { fontColor_ = colour; }
  CColor getFontColor() const { return fontColor_; }
  /** Line width in pixels; 0 and 1 both draw one pixel. */
  void setLineWidth(CCoord width) { lineWidth_ = width; }
  CCoord getLineWidth() const { return lineWidth_; }
  void setLineStyle(CLineStyle style) { lineStyle_ = style; }
  CLineStyle getLineStyle() const { return lineStyle_; }
  /**
   * The text size: `size` when above 0, else the font's size when above 0,
   * else unchanged (12 to begin with). The face is always the pinned one;
   * a null font only sets the size. Style −1 keeps the font's own.
   */
  void setFont(const CFontDesc* font, CCoord size = 0, int style = -1);
  CCoord getFontSize() const { return fontSize_; }

  /** The origin: every coordinate given afterwards is moved by it. */
  void setOffset(const CPoint& offset) { offset_ = offset; }
  CPoint getOffset() const { return offset_; }
  /** Limits drawing to `clip` (in the current coordinates) within the surface. */
  void setClipRect(const CRect& clip);
  /** The clip rectangle in the current coordinates. */
  CRect& getClipRect(CRect& clip) const;
  /** Drawing may reach the whole surface again. */
  void resetClipRect();

  /** Moves the pen without drawing. */
  void moveTo(const CPoint& point) { pen_ = point; }
  /** Draws a line from the pen to `point` (without it) and moves the pen there. */
  void lineTo(const CPoint& point);
  CPoint getPenPosition() const { return pen_; }
  /** Frames, fills or both: the frame in the frame colour, line width and style, the inside in the fill colour. */
  void drawRect(const CRect& rect, CDrawStyle style = kDrawStroked);
  /** Fills the rectangle with the fill colour. */
  void fillRect(const CRect& rect);

  /** Width in whole pixels of the box that holds the text's ink as drawString places it; 0 without text or font. */
  CCoord getStringWidth(const char* text);
  /**
   * Draws one line of text in the font colour inside `rect`, vertically
   * centred, horizontally by `align` in a box of getStringWidth pixels
   * (centred: left + (width - text width) / 2, truncated), clipped to the
   * rectangle; `opaque` fills the rectangle with the fill colour first.
   * Bytes that are not printable UTF-8 draw as '?'.
   */
  void drawString(const char* text, const CRect& rect, bool opaque = false, CHoriTxtAlign align = kCenterText);

  /**
   * Puts the part of `source` that starts at `sourceOffset` into
   * `destination` (both moved by the origin), leaving out what lies outside
   * the source, the clip or the surface. `replace` copies the pixels as they
   * are; otherwise they are composited by their alpha times `alpha` (0..1).
   */
  void paintSurface(cairo_surface_t* source, const CRect& destination, const CPoint& sourceOffset, double alpha,
                    bool replace);

  /** The surface drawn into. */
  cairo_surface_t* getSurface() const { return surface_; }
  /** The surface's size in pixels. */
  CCoord getSurfaceWidth() const;
  CCoord getSurfaceHeight() const;

 private:
  void setSource(CColor colour);
  void applyLineStyle(double width);
  void strokeSegment(CPoint from, CPoint to);
  bool prepareText();
  CRect deviceRect(const CRect& rect) const;

  cairo_surface_t* surface_;
  cairo_t* cr_;
  CColor frameColor_ = kBlackCColor;
  CColor fillColor_ = kBlackCColor;
  CColor fontColor_ = kBlackCColor;
  CCoord lineWidth_ = 1;
  CLineStyle lineStyle_ = kLineSolid;
  CCoord fontSize_ = 12;
  CPoint offset_;
  CPoint pen_;
  CRect clip_;  // in surface pixels
};
