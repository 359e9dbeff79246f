// The drawing kit's shapes and labels.

#include "resources/artwork/Draw.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>
#include <utility>

#include "resources/artwork/ArtworkFont.h"

namespace {

constexpr double kPi = 3.14159265358979323846;
constexpr double kMinimumContrast = 4.5;

void selectStyle(cairo_t* cr, const BitmapCanvas& canvas, const TextStyle& style) {
  useFont(cr, style.bold ? canvas.fonts().bold() : canvas.fonts().regular(), style.size);
}

}  // namespace

Box frameBox(const BitmapCanvas& canvas) {
  return {0, 0, static_cast<double>(canvas.width()), static_cast<double>(canvas.frameHeight())};
}

void roundedRectangle(cairo_t* cr, Box box, double radius) {
  const double r = std::max(0.0, std::min(radius, std::min(box.w, box.h) / 2));
  if (r <= 0) {
    cairo_rectangle(cr, box.x, box.y, box.w, box.h);
    return;
  }
  cairo_new_sub_path(cr);
  cairo_arc(cr, box.right() - r, box.y + r, r, -kPi / 2, 0);
  cairo_arc(cr, box.right() - r, box.bottom() - r, r, 0, kPi / 2);
  cairo_arc(cr, box.x + r, box.bottom() - r, r, kPi / 2, kPi);
  cairo_arc(cr, box.x + r, box.y + r, r, kPi, 3 * kPi / 2);
  cairo_close_path(cr);
}

void fillBox(cairo_t* cr, Box box, Rgb colour) {
  setSource(cr, colour);
  cairo_rectangle(cr, box.x, box.y, box.w, box.h);
  cairo_fill(cr);
}

void fillGradient(cairo_t* cr, Box box, Rgb top, Rgb bottom, double radius) {
  cairo_pattern_t* gradient = cairo_pattern_create_linear(0, box.y, 0, box.bottom());
  cairo_pattern_add_color_stop_rgb(gradient, 0, top.red / 255.0, top.green / 255.0, top.blue / 255.0);
  cairo_pattern_add_color_stop_rgb(gradient, 1, bottom.red / 255.0, bottom.green / 255.0, bottom.blue / 255.0);
  roundedRectangle(cr, box, radius);
  cairo_set_source(cr, gradient);
  cairo_fill(cr);
  cairo_pattern_destroy(gradient);
}

void raisedFace(cairo_t* cr, Box box, double radius, Rgb face) {
  roundedRectangle(cr, box, radius);
  setSource(cr, palette::kBevelDark);
  cairo_fill(cr);
  const Box inner = box.inset(1);
  fillGradient(cr, inner, shade(face, 0.07), shade(face, -0.10), radius - 1);
  // The light catches the upper edge.
  cairo_save(cr);
  roundedRectangle(cr, inner, radius - 1);
  cairo_clip(cr);
  setSource(cr, shade(face, 0.32), 0.9);
  cairo_rectangle(cr, inner.x, inner.y, inner.w, 1);
  cairo_fill(cr);
  cairo_restore(cr);
}

void recessedFace(cairo_t* cr, Box box, double radius, Rgb face) {
  roundedRectangle(cr, box, radius);
  setSource(cr, shade(face, 0.12));
  cairo_fill(cr);
  const Box inner{box.x, box.y, box.w, box.h - 1};
  roundedRectangle(cr, inner, radius);
  setSource(cr, palette::kBevelDark);
  cairo_fill(cr);
  roundedRectangle(cr, {inner.x + 1, inner.y + 1, inner.w - 2, inner.h - 1}, radius - 1);
  setSource(cr, face);
  cairo_fill(cr);
}

void lamp(cairo_t* cr, double x, double y, double radius, Rgb colour, bool lit) {
  if (lit) {
    cairo_pattern_t* halo = cairo_pattern_create_radial(x, y, radius * 0.4, x, y, radius * 1.9);
    cairo_pattern_add_color_stop_rgba(halo, 0, colour.red / 255.0, colour.green / 255.0, colour.blue / 255.0, 0.55);
    cairo_pattern_add_color_stop_rgba(halo, 1, colour.red / 255.0, colour.green / 255.0, colour.blue / 255.0, 0);
    cairo_arc(cr, x, y, radius * 1.9, 0, 2 * kPi);
    cairo_set_source(cr, halo);
    cairo_fill(cr);
    cairo_pattern_destroy(halo);
  }
  cairo_arc(cr, x, y, radius, 0, 2 * kPi);
  setSource(cr, palette::kBevelDark);
  cairo_fill(cr);
  const Rgb glass = lit ? colour : mix(colour, palette::kDisplay, 0.78);
  cairo_pattern_t* body = cairo_pattern_create_radial(x - radius * 0.3, y - radius * 0.3, 0, x, y, radius);
  const Rgb centre = lit ? shade(glass, 0.55) : shade(glass, 0.15);
  cairo_pattern_add_color_stop_rgb(body, 0, centre.red / 255.0, centre.green / 255.0, centre.blue / 255.0);
  cairo_pattern_add_color_stop_rgb(body, 1, glass.red / 255.0, glass.green / 255.0, glass.blue / 255.0);
  cairo_arc(cr, x, y, radius - 0.8, 0, 2 * kPi);
  cairo_set_source(cr, body);
  cairo_fill(cr);
  cairo_pattern_destroy(body);
}

double textWidth(const BitmapCanvas& canvas, const std::string& text, const TextStyle& style) {
  cairo_t* cr = canvas.context();
  cairo_save(cr);
  selectStyle(cr, canvas, style);
  cairo_text_extents_t extents;
  cairo_text_extents(cr, text.c_str(), &extents);
  cairo_restore(cr);
  return extents.x_advance;
}

void drawLabel(BitmapCanvas& canvas, const std::string& text, Box box, Align align, const TextStyle& style) {
  if (contrastRatio(style.ink, style.ground) < kMinimumContrast)
    throw std::logic_error("label \"" + text + "\" of bitmap " + std::to_string(canvas.info().id) +
                           " has too little contrast");
  cairo_t* cr = canvas.context();
  cairo_save(cr);
  // A text wider than its box is set smaller, down to 6 pixels.
  TextStyle fitted = style;
  while (fitted.size > 6 && textWidth(canvas, text, fitted) > box.w) fitted.size -= 0.5;
  selectStyle(cr, canvas, fitted);
  cairo_text_extents_t capitals;
  cairo_text_extents(cr, "H", &capitals);
  cairo_text_extents_t extents;
  cairo_text_extents(cr, text.c_str(), &extents);
  double x = box.x - extents.x_bearing;
  if (align == Align::Centre) x = box.x + (box.w - extents.width) / 2 - extents.x_bearing;
  if (align == Align::Right) x = box.right() - extents.width - extents.x_bearing;
  const double baseline = std::round(box.centreY() + capitals.height / 2);
  x = std::round(x);
  setSource(cr, style.ink);
  cairo_move_to(cr, x, baseline);
  cairo_show_text(cr, text.c_str());
  cairo_restore(cr);

  // The box around the ink, in the frame's pixels (under any rotation), for the contrast tests.
  const double inkLeft = x + extents.x_bearing;
  const double inkTop = baseline + extents.y_bearing;
  double left = 1e9, top = 1e9, right = -1e9, bottom = -1e9;
  for (const auto& [cornerX, cornerY] : {std::pair{inkLeft, inkTop}, {inkLeft + extents.width, inkTop},
                                        {inkLeft, inkTop + extents.height}, {inkLeft + extents.width, inkTop + extents.height}}) {
    double deviceX = cornerX;
    double deviceY = cornerY;
    cairo_user_to_device(cr, &deviceX, &deviceY);
    left = std::min(left, deviceX);
    right = std::max(right, deviceX);
    top = std::min(top, deviceY);
    bottom = std::max(bottom, deviceY);
  }
  const double frameTop = static_cast<double>(canvas.currentFrame()) * canvas.frameHeight();
  canvas.recordLabel(static_cast<int>(std::floor(left)), static_cast<int>(std::floor(top - frameTop)),
                     static_cast<int>(std::ceil(right)), static_cast<int>(std::ceil(bottom - frameTop)), text);
}

TextStyle labelStyle(Rgb ground, double size, bool bold) { return {size, bold, palette::kText, ground}; }

TextStyle dimLabelStyle(Rgb ground, double size) { return {size, true, palette::kTextDim, ground}; }
