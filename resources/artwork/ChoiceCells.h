#pragma once
// The pictures of the choice lanes' values, drawn into any cell: the lanes'
// step strips and the choice grids that open over them show the same tiles.

#include "resources/artwork/Draw.h"

/** Paints choice `index` (0 for the first choice) into `cell`. */
using ChoiceCellPainter = void (*)(BitmapCanvas& canvas, cairo_t* cr, Box cell, int index);

void octaveCell(BitmapCanvas& canvas, cairo_t* cr, Box cell, int index);      ///< +2, +1, -1, -2
void slotNumberCell(BitmapCanvas& canvas, cairo_t* cr, Box cell, int index);  ///< 1..16
void randomTargetCell(BitmapCanvas& canvas, cairo_t* cr, Box cell, int index);  ///< the 17 targets, long names in wide cells
void chordCell(BitmapCanvas& canvas, cairo_t* cr, Box cell, int index);       ///< 54 chords
void bendCell(BitmapCanvas& canvas, cairo_t* cr, Box cell, int index);        ///< 20 bend curves
void rollCell(BitmapCanvas& canvas, cairo_t* cr, Box cell, int index);        ///< 18 roll figures
