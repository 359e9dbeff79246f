#pragma once
// A proportional bitmap font: the glyphs are cells of one vertical strip
// bitmap (character 32 in the top cell), each printable ASCII character with
// its own advance width. Displays, buttons, option menus and lane views draw
// their texts with it. Characters outside 32..126 (bytes from 128 too)
// measure and draw as '?'. User-interface thread.

#include <cstdint>
#include <string>

#include "platform/gui/vstgui/CDrawContext.h"

class CBitmap;

/** The bitmap font; the editor fills its fields and sets its strip. */
class HvPictureFont {
 public:
  static constexpr int kGlyphCount = 95;  ///< characters 32 (space) to 126 (tilde)

  /** No strip, cell height 10, every width 10, name "none", no spacing. */
  HvPictureFont();
  virtual ~HvPictureFont();

  /** The strip of glyph cells (not owned; null: texts draw nothing). */
  void setGlyphBitmap(CBitmap* bitmap) { glyphBitmap = bitmap; }
  /** The advance width of glyph `index` (0..94; others are ignored). */
  void setGlyphWidth(int index, std::uint8_t width);
  /** Eight widths from glyph `index` on (those past glyph 94 are ignored). */
  void setGlyphWidths(int index, const std::uint8_t widths[8]);

  /** Sum of the widths plus the spacing per character (less the condense amount while condensed); 0 for none. */
  int getStringWidth(const char* text) const;
  /**
   * Draws one line in `rect`: align 0 left, 1 centred, 2 centred when it fits
   * (else left). With `centreVertically` a cell lower than the rectangle is
   * centred in it; with `shorten` a text that does not fit is shortened with
   * ".." and drawn condensed.
   */
  void drawString(CDrawContext* context, CRect rect, const char* text, int align, bool centreVertically,
                  bool shorten);
  /** Draws the glyphs alpha-blended from the top edge, centred or from the left; never shortened or condensed. */
  void drawStringAlpha(CDrawContext* context, long left, long top, long right, long bottom, const char* text,
                       int alpha, bool centred);
  /**
   * Shortens `text` (a copy of `source`, in a buffer at least that long)
   * to `maxWidth` when it is wider: characters give way to a closing "..",
   * and what is left of a single character becomes the first one or two of
   * `source`.
   */
  void shortenToFit(const char* source, char* text, int maxWidth);

  CBitmap* glyphBitmap = nullptr;
  std::int32_t cellHeight = 10;
  std::uint8_t glyphWidths[kGlyphCount];
  std::string name = "none";
  std::int32_t letterSpacing = 0;
  std::int32_t condenseAmount = 0;
  bool transparent = false;
  bool condensed = false;  ///< set only while a shortened text is drawn

 private:
  void drawGlyphs(CDrawContext* context, long x, long top, const char* text, int spacing, int alpha);
};

/** The glyph a character draws with: 0..94, '?' for anything outside 32..126. */
int pictureFontGlyph(unsigned char character);
