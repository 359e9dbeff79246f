// Which painter draws which bitmap.

#include "resources/artwork/BitmapPainters.h"

#include <stdexcept>
#include <string>

void paintBitmap(BitmapCanvas& canvas) {
  const int id = canvas.info().id;
  if (id == 1000) {
    paintBackground(canvas);
    return;
  }
  if (id == 1120 || id == 1121) {
    paintGlyphStrip(canvas);
    return;
  }
  for (bool (*painter)(BitmapCanvas&) : {paintButton, paintKnob, paintDisplay, paintKeyboardPart, paintMenuPart,
                                         paintLaneCell, paintChoiceGrid, paintPanel}) {
    if (painter(canvas)) return;
  }
  throw std::logic_error("no painter for bitmap " + std::to_string(id));
}
