#pragma once
// What each bitmap shows: one painter per resource id, grouped by family in
// the Paint*.cpp files.

#include "resources/artwork/BitmapCanvas.h"

/** Paints bitmap `canvas.info().id` completely. */
void paintBitmap(BitmapCanvas& canvas);
