#pragma once
// What each bitmap shows: one painter per family of bitmaps, in the
// Paint*.cpp files; each answers whether it drew the bitmap.

#include "resources/artwork/BitmapCanvas.h"

/** Paints bitmap `canvas.info().id` completely. */
void paintBitmap(BitmapCanvas& canvas);

void paintBackground(BitmapCanvas& canvas);
void paintGlyphStrip(BitmapCanvas& canvas);
bool paintButton(BitmapCanvas& canvas);
bool paintKnob(BitmapCanvas& canvas);
bool paintDisplay(BitmapCanvas& canvas);
bool paintKeyboardPart(BitmapCanvas& canvas);
bool paintMenuPart(BitmapCanvas& canvas);
bool paintLaneCell(BitmapCanvas& canvas);
bool paintChoiceGrid(BitmapCanvas& canvas);
bool paintPanel(BitmapCanvas& canvas);
