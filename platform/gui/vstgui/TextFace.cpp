// FreeType opens the pinned font file once; cairo draws from that face. The
// face is freed when cairo lets go of its last reference to it.

#include "platform/gui/vstgui/TextFace.h"

#include <cairo-ft.h>
#include <ft2build.h>
#include FT_FREETYPE_H

#include <cstdio>

#include "resources/PinnedFont.h"

namespace {

struct FaceState {
  FT_Library library = nullptr;
  FT_Face face = nullptr;
  cairo_font_face_t* cairoFace = nullptr;
  bool tried = false;
};

FaceState& faceState() {
  static FaceState state;
  return state;
}

cairo_user_data_key_t faceKey;

void releaseFace(void* face) {
  FaceState& state = faceState();
  FT_Done_Face(static_cast<FT_Face>(face));
  if (state.face == face) state.face = nullptr;
}

}  // namespace

cairo_font_face_t* textFontFace() {
  FaceState& state = faceState();
  if (state.cairoFace != nullptr || state.tried) return state.cairoFace;
  state.tried = true;
  if (state.library == nullptr && FT_Init_FreeType(&state.library) != 0) {
    state.library = nullptr;
    std::fprintf(stderr, "text font: FreeType could not start; texts are not drawn\n");
    return nullptr;
  }
  if (FT_New_Face(state.library, kPinnedFontPath, 0, &state.face) != 0) {
    state.face = nullptr;
    std::fprintf(stderr, "text font: cannot open %s; texts are not drawn\n", kPinnedFontPath);
    return nullptr;
  }
  cairo_font_face_t* face = cairo_ft_font_face_create_for_ft_face(state.face, 0);
  if (cairo_font_face_status(face) != CAIRO_STATUS_SUCCESS ||
      cairo_font_face_set_user_data(face, &faceKey, state.face, releaseFace) != CAIRO_STATUS_SUCCESS) {
    cairo_font_face_destroy(face);
    FT_Done_Face(state.face);
    state.face = nullptr;
    std::fprintf(stderr, "text font: cairo cannot use %s; texts are not drawn\n", kPinnedFontPath);
    return nullptr;
  }
  state.cairoFace = face;
  return face;
}

void releaseDrawingResources() {
  FaceState& state = faceState();
  if (state.cairoFace != nullptr) cairo_font_face_destroy(state.cairoFace);
  state.cairoFace = nullptr;
  state.tried = false;
  // cairo's font caches hold the last references to the face; emptying them
  // runs releaseFace.
  cairo_debug_reset_static_data();
  if (state.face == nullptr && state.library != nullptr) {
    FT_Done_FreeType(state.library);
    state.library = nullptr;
  }
}
