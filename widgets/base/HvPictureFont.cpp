// Measuring, shortening and drawing texts from a strip of glyph cells.

#include "widgets/base/HvPictureFont.h"

#include <algorithm>
#include <cstring>

#include "platform/gui/vstgui/CBitmap.h"

int pictureFontGlyph(unsigned char character) {
  if (character < 32 || character > 126) return '?' - 32;
  return character - 32;
}

HvPictureFont::HvPictureFont() { std::fill(std::begin(glyphWidths), std::end(glyphWidths), std::uint8_t{10}); }

HvPictureFont::~HvPictureFont() = default;

void HvPictureFont::setGlyphWidth(int index, std::uint8_t width) {
  if (index >= 0 && index < kGlyphCount) glyphWidths[index] = width;
}

void HvPictureFont::setGlyphWidths(int index, const std::uint8_t widths[8]) {
  for (int i = 0; i < 8; ++i) setGlyphWidth(index + i, widths[i]);
}

int HvPictureFont::getStringWidth(const char* text) const {
  if (text == nullptr) return 0;
  const int spacing = letterSpacing - (condensed ? condenseAmount : 0);
  int width = 0;
  for (const char* c = text; *c != 0; ++c) width += glyphWidths[pictureFontGlyph(static_cast<unsigned char>(*c))] + spacing;
  return width;
}

void HvPictureFont::drawString(CDrawContext* context, CRect rect, const char* text, int align,
                               bool centreVertically, bool shorten) {
  if (context == nullptr || glyphBitmap == nullptr || text == nullptr) return;
  bool centred = align == 1;
  if (centreVertically && cellHeight < rect.height()) rect.top += (rect.height() - cellHeight) / 2;
  const int width = getStringWidth(text);
  const long available = rect.right - rect.left;
  if (align == 2 && width < available) centred = true;
  if (width > available && shorten && std::strlen(text) < 128) {
    char copy[128];
    std::strcpy(copy, text);
    condensed = true;
    shortenToFit(text, copy, static_cast<int>(available));
    drawString(context, rect, copy, centred ? 1 : align, false, false);
    condensed = false;
    return;
  }
  long x = rect.left;
  if (centred && width <= available) x = rect.left + (available - width) / 2;
  drawGlyphs(context, x, rect.top, text, letterSpacing - (condensed ? condenseAmount : 0), -1);
}

void HvPictureFont::drawStringAlpha(CDrawContext* context, long left, long top, long right, long, const char* text,
                                    int alpha, bool centred) {
  if (context == nullptr || glyphBitmap == nullptr || text == nullptr) return;
  int width = 0;
  for (const char* c = text; *c != 0; ++c) width += glyphWidths[pictureFontGlyph(static_cast<unsigned char>(*c))] + letterSpacing;
  const long x = centred ? left + (right - left - width) / 2 : left;
  drawGlyphs(context, x, top, text, letterSpacing, std::clamp(alpha, 0, 255));
}

// alpha −1: opaque, or transparent with the font's flag.
void HvPictureFont::drawGlyphs(CDrawContext* context, long x, long top, const char* text, int spacing, int alpha) {
  for (const char* c = text; *c != 0; ++c) {
    const int glyph = pictureFontGlyph(static_cast<unsigned char>(*c));
    const long left = x + spacing;
    const CRect cell(left, top, left + glyphWidths[glyph], top + cellHeight);
    const CPoint source(0, static_cast<CCoord>(glyph) * cellHeight);
    if (alpha >= 0) {
      glyphBitmap->drawAlphaBlend(context, cell, source, static_cast<unsigned char>(alpha));
    } else if (transparent) {
      glyphBitmap->drawTransparent(context, cell, source);
    } else {
      glyphBitmap->draw(context, cell, source);
    }
    x = cell.right;
  }
}

// Each step drops the last character and makes the last two left "..";
// steps go on while the length before the previous step was 4 or more, and
// never start below 3 characters.
void HvPictureFont::shortenToFit(const char* source, char* text, int maxWidth) {
  if (source == nullptr || text == nullptr || getStringWidth(text) <= maxWidth) return;
  std::size_t length = std::strlen(text);
  bool first = true;
  std::size_t before = length;
  while (length >= 3 && (first || before >= 4)) {
    first = false;
    before = length;
    --length;
    text[length] = 0;
    text[length - 1] = '.';
    text[length - 2] = '.';
    if (getStringWidth(text) <= maxWidth) break;
  }
  const std::size_t sourceLength = std::strlen(source);
  if (length == 3) {
    const std::size_t keep = std::min<std::size_t>(2, sourceLength);
    std::memcpy(text, source, keep);
    text[keep] = 0;
    if (keep == 2 && getStringWidth(text) > maxWidth) text[1] = 0;
  } else if (length == 2 && sourceLength > 0) {
    text[0] = source[0];
    text[1] = 0;
  }
}
