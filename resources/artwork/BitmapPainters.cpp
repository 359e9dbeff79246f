// Which painter draws which bitmap.

#include "resources/artwork/BitmapPainters.h"

namespace {

// A stand-in for bitmaps not yet drawn: each frame one flat colour that
// differs from its neighbours' (never the key colour: every channel stays
// within 30..229).
void paintPlaceholder(BitmapCanvas& canvas) {
  const int id = canvas.info().id;
  canvas.eachFrame([id](cairo_t* cr, int frame) {
    const double red = (id * 37 % 200 + 30) / 255.0;
    const double green = (frame * 7 % 200 + 30) / 255.0;
    const double blue = ((frame * 13 + id) % 200 + 30) / 255.0;
    cairo_set_source_rgb(cr, red, green, blue);
    cairo_paint(cr);
  });
}

}  // namespace

void paintBitmap(BitmapCanvas& canvas) { paintPlaceholder(canvas); }
