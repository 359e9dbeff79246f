// Opens the pinned font files through FreeType (no font lookup).

#include "resources/artwork/ArtworkFont.h"

#include <cairo-ft.h>
#include <ft2build.h>
#include FT_FREETYPE_H

#include <stdexcept>

#include "resources/PinnedFont.h"

namespace {

const cairo_user_data_key_t kFaceKey{};

cairo_font_face_t* openFace(FT_Library library, const char* path) {
  FT_Face face = nullptr;
  if (FT_New_Face(library, path, 0, &face) != 0) throw std::runtime_error(std::string("cannot open the font ") + path);
  cairo_font_face_t* cairoFace = cairo_ft_font_face_create_for_ft_face(face, FT_LOAD_FORCE_AUTOHINT);
  // cairo may keep the face in its caches; the FreeType face goes when cairo lets it go.
  cairo_font_face_set_user_data(cairoFace, &kFaceKey, face, [](void* f) { FT_Done_Face(static_cast<FT_Face>(f)); });
  return cairoFace;
}

}  // namespace

ArtworkFonts::ArtworkFonts() : library_(nullptr), regular_(nullptr), bold_(nullptr) {
  FT_Library library = nullptr;
  if (FT_Init_FreeType(&library) != 0) throw std::runtime_error("cannot start FreeType");
  library_ = library;
  try {
    regular_ = openFace(library, kPinnedFontPath);
    bold_ = openFace(library, kPinnedBoldFontPath);
  } catch (...) {
    if (regular_ != nullptr) cairo_font_face_destroy(regular_);
    cairo_debug_reset_static_data();
    FT_Done_FreeType(library);
    throw;
  }
}

ArtworkFonts::~ArtworkFonts() {
  cairo_font_face_destroy(regular_);
  cairo_font_face_destroy(bold_);
  cairo_debug_reset_static_data();
  FT_Done_FreeType(static_cast<FT_Library>(library_));
}

void useFont(cairo_t* cr, cairo_font_face_t* face, double pixelSize) {
  cairo_set_font_face(cr, face);
  cairo_set_font_size(cr, pixelSize);
  cairo_font_options_t* options = cairo_font_options_create();
  cairo_font_options_set_antialias(options, CAIRO_ANTIALIAS_GRAY);
  cairo_font_options_set_hint_style(options, CAIRO_HINT_STYLE_FULL);
  cairo_font_options_set_hint_metrics(options, CAIRO_HINT_METRICS_ON);
  cairo_set_font_options(cr, options);
  cairo_font_options_destroy(options);
}
