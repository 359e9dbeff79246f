// The glyph strips of the two picture fonts: 1120 in light grey for texts,
// 1121 in the hover accent for a list's hovered row. The cells' widths are
// those of a capitals-only font (small letters are as wide as the capitals),
// so small letters are drawn as capitals. Each glyph is squeezed
// horizontally where it would not fit its width less one column of spacing,
// keeps its own left bearing, and is clipped to its cell; the ground stays
// transparent.

#include "resources/artwork/BitmapPainters.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdint>

#include "resources/GlyphWidths.h"
#include "resources/artwork/ArtworkFont.h"
#include "resources/artwork/Palette.h"

namespace {

constexpr double kGlyphSize = 9.0;
constexpr double kBaseline = 8.0;

void paintGlyph(cairo_t* cr, cairo_font_face_t* face, char character, int width, Rgb ink,
                cairo_antialias_t antialias = CAIRO_ANTIALIAS_GRAY) {
  if (width == 1) {
    // A one-column cell (the tilde's) holds no shape: a short mark at mid height keeps it visible.
    setSource(cr, ink);
    cairo_rectangle(cr, 0, 4, 1, 2);
    cairo_fill(cr);
    return;
  }
  const char upper = static_cast<char>(std::toupper(static_cast<unsigned char>(character)));
  const char text[2] = {upper, '\0'};
  // Glyphs of one or two columns fill them; wider ones keep their last column free.
  const double room = width <= 2 ? 1.0 : width - 1.0;
  // The narrowest cells are not squeezed (a one-column squeeze would leave no solid ink).
  const bool narrow = width <= 2;
  useFont(cr, face, kGlyphSize);
  cairo_font_options_t* options = cairo_font_options_create();
  cairo_get_font_options(cr, options);
  cairo_font_options_set_antialias(options, antialias);
  cairo_set_font_options(cr, options);
  cairo_font_options_destroy(options);
  cairo_text_extents_t extents;
  cairo_text_extents(cr, text, &extents);
  double squeeze = 1.0;
  if (extents.width > room && !narrow) {
    squeeze = room / extents.width;
    cairo_matrix_t matrix;
    cairo_matrix_init_scale(&matrix, kGlyphSize * squeeze, kGlyphSize);
    cairo_set_font_matrix(cr, &matrix);
    cairo_text_extents(cr, text, &extents);
  }
  // The glyph keeps its own left bearing where it fits, else it starts at column 0.
  const double inkLeft = std::clamp(std::round(extents.x_bearing), 0.0, std::max(0.0, std::floor(room - extents.width)));
  const double left = inkLeft - extents.x_bearing;
  cairo_rectangle(cr, 0, 0, width, kGlyphCellHeight);
  cairo_clip(cr);
  setSource(cr, ink);
  cairo_move_to(cr, left, kBaseline);
  cairo_show_text(cr, text);
}

// The strongest alpha in cell g.
int strongestAlpha(cairo_surface_t* surface, int g) {
  cairo_surface_flush(surface);
  const unsigned char* data = cairo_image_surface_get_data(surface);
  const int stride = cairo_image_surface_get_stride(surface);
  int strongest = 0;
  for (int y = g * kGlyphCellHeight; y < (g + 1) * kGlyphCellHeight; ++y) {
    const auto* row = reinterpret_cast<const std::uint32_t*>(data + static_cast<std::ptrdiff_t>(y) * stride);
    for (int x = 0; x < cairo_image_surface_get_width(surface); ++x) strongest = std::max<int>(strongest, row[x] >> 24);
  }
  return strongest;
}

}  // namespace

void paintGlyphStrip(BitmapCanvas& canvas) {
  const Rgb ink = canvas.info().id == 1121 ? palette::kZone : palette::kGlyph;
  for (int g = 1; g < kGlyphCount; ++g) {
    const char character = static_cast<char>(kFirstGlyphCharacter + g);
    const int width = kPictureFontGlyphWidths[g];
    canvas.inFrame(g, [&](cairo_t* cr) { paintGlyph(cr, canvas.fonts().regular(), character, width, ink); });
    // Thin diagonals (slashes, the accent) that leave no solid pixel are drawn
    // again in the bold face without antialiasing, which sets whole pixels.
    if (strongestAlpha(canvas.surface(), g) < 160) {
      canvas.inFrame(g, [&](cairo_t* cr) {
        cairo_set_operator(cr, CAIRO_OPERATOR_CLEAR);
        cairo_paint(cr);
        cairo_set_operator(cr, CAIRO_OPERATOR_OVER);
        paintGlyph(cr, canvas.fonts().bold(), character, width, ink, CAIRO_ANTIALIAS_NONE);
      });
    }
  }
}
