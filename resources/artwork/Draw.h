#pragma once
// The generator's drawing kit: rounded panels, bevels, recesses, gradients,
// LEDs and labels, in the look every bitmap shares (dark grounds, a light
// upper edge on raised parts, antialiased shapes, whole-pixel text).

#include <cairo.h>

#include <string>

#include "resources/artwork/BitmapCanvas.h"
#include "resources/artwork/Palette.h"

/** A rectangle in pixels: left, top, width, height. */
struct Box {
  double x;
  double y;
  double w;
  double h;

  double right() const { return x + w; }
  double bottom() const { return y + h; }
  double centreX() const { return x + w / 2; }
  double centreY() const { return y + h / 2; }
  /** The box shrunk by `d` on every side. */
  Box inset(double d) const { return {x + d, y + d, w - 2 * d, h - 2 * d}; }
};

/** The box of one frame of `canvas`, at the frame's origin. */
Box frameBox(const BitmapCanvas& canvas);

/** Adds a rounded rectangle to the path (radius held to half the shorter side). */
void roundedRectangle(cairo_t* cr, Box box, double radius);
/** Fills `box` with `colour`, no rounding, whole pixels. */
void fillBox(cairo_t* cr, Box box, Rgb colour);
/** Fills `box` with a vertical gradient from `top` to `bottom`. */
void fillGradient(cairo_t* cr, Box box, Rgb top, Rgb bottom, double radius = 0);

/** A raised part: gradient face, dark outline, a light line along the upper edge. */
void raisedFace(cairo_t* cr, Box box, double radius, Rgb face);
/** A recessed part: dark face, a shadow along the upper edge and a faint light along the lower one. */
void recessedFace(cairo_t* cr, Box box, double radius, Rgb face);
/** A round lamp centred at (x, y): dark glass when off, `colour` with a halo when lit. */
void lamp(cairo_t* cr, double x, double y, double radius, Rgb colour, bool lit);

enum class Align { Left, Centre, Right };

/** How a label looks: pixel size, weight, ink and the flat ground it lies on. */
struct TextStyle {
  double size;
  bool bold;
  Rgb ink;
  Rgb ground;
};

/** Width in pixels of `text` in `style`. */
double textWidth(const BitmapCanvas& canvas, const std::string& text, const TextStyle& style);
/**
 * Draws `text` in `box`, aligned horizontally and centred vertically on its
 * capitals, the baseline on a whole pixel, set smaller (to 6 pixels at the
 * least) when it would not fit the box's width, and records it. Throws
 * std::logic_error when ink and ground contrast less than 4.5:1.
 */
void drawLabel(BitmapCanvas& canvas, const std::string& text, Box box, Align align, const TextStyle& style);

/** The usual styles: small capitals for labels, on a given ground. */
TextStyle labelStyle(Rgb ground, double size = 9, bool bold = true);
TextStyle dimLabelStyle(Rgb ground, double size = 9);
