#pragma once
// Small vector pictures drawn onto buttons and cells, each inside a box in
// one ink: arrows, copy and paste sheets, a cross, dice, a wave, power, play.

#include <cairo.h>

#include "resources/artwork/Draw.h"

enum class Direction { Left, Right, Up, Down };

/** A filled triangle pointing `direction`, as large as `box` allows. */
void arrowIcon(cairo_t* cr, Box box, Direction direction, Rgb ink);
/** Two overlapping sheets. */
void copyIcon(cairo_t* cr, Box box, Rgb ink);
/** A clipboard with a sheet. */
void pasteIcon(cairo_t* cr, Box box, Rgb ink);
/** A diagonal cross. */
void crossIcon(cairo_t* cr, Box box, Rgb ink);
/** A die showing five. */
void diceIcon(cairo_t* cr, Box box, Rgb ink);
/** One wave period, for variation. */
void waveIcon(cairo_t* cr, Box box, Rgb ink);
/** The power symbol: an open ring with a bar. */
void powerIcon(cairo_t* cr, Box box, Rgb ink);
/** A play triangle. */
void playIcon(cairo_t* cr, Box box, Rgb ink);
/** A check mark. */
void checkIcon(cairo_t* cr, Box box, Rgb ink);
/** A padlock. */
void lockIcon(cairo_t* cr, Box box, Rgb ink);
