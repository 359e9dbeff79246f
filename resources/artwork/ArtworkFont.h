#pragma once
// The generator's text: the pinned font (regular and bold) opened through
// FreeType by its file path and handed to cairo. Small labels need stems on
// whole pixels to keep their ink at full strength, so the glyphs take
// FreeType's automatic hinter at full strength with whole-pixel advances,
// grey antialiased.

#include <cairo.h>

#include <string>

/** The two faces of the pinned font for the run of the generator. */
class ArtworkFonts {
 public:
  /** Opens both faces; throws std::runtime_error naming the file when one is missing. */
  ArtworkFonts();
  /** Releases the faces and FreeType (call after every cairo object is gone). */
  ~ArtworkFonts();
  ArtworkFonts(const ArtworkFonts&) = delete;
  ArtworkFonts& operator=(const ArtworkFonts&) = delete;

  cairo_font_face_t* regular() const { return regular_; }
  cairo_font_face_t* bold() const { return bold_; }

 private:
  void* library_;  // FT_Library
  cairo_font_face_t* regular_;
  cairo_font_face_t* bold_;
};

/** Selects `face` at `pixelSize` on `cr`, with the generator's glyph options. */
void useFont(cairo_t* cr, cairo_font_face_t* face, double pixelSize);
