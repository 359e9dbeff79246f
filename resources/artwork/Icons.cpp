// The small vector pictures.

#include "resources/artwork/Icons.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr double kPi = 3.14159265358979323846;

}  // namespace

void arrowIcon(cairo_t* cr, Box box, Direction direction, Rgb ink) {
  const double cx = box.centreX();
  const double cy = box.centreY();
  const bool horizontal = direction == Direction::Left || direction == Direction::Right;
  const double half = std::min(horizontal ? box.h : box.w, (horizontal ? box.w : box.h) * 2) / 2;
  const double depth = half;
  setSource(cr, ink);
  switch (direction) {
    case Direction::Left:
      cairo_move_to(cr, cx - depth / 2, cy);
      cairo_line_to(cr, cx + depth / 2, cy - half);
      cairo_line_to(cr, cx + depth / 2, cy + half);
      break;
    case Direction::Right:
      cairo_move_to(cr, cx + depth / 2, cy);
      cairo_line_to(cr, cx - depth / 2, cy - half);
      cairo_line_to(cr, cx - depth / 2, cy + half);
      break;
    case Direction::Up:
      cairo_move_to(cr, cx, cy - depth / 2);
      cairo_line_to(cr, cx + half, cy + depth / 2);
      cairo_line_to(cr, cx - half, cy + depth / 2);
      break;
    case Direction::Down:
      cairo_move_to(cr, cx, cy + depth / 2);
      cairo_line_to(cr, cx + half, cy - depth / 2);
      cairo_line_to(cr, cx - half, cy - depth / 2);
      break;
  }
  cairo_close_path(cr);
  cairo_fill(cr);
}

void copyIcon(cairo_t* cr, Box box, Rgb ink) {
  const double w = box.w * 0.58;
  const double h = box.h * 0.66;
  cairo_set_line_width(cr, 1.2);
  setSource(cr, ink);
  roundedRectangle(cr, {std::round(box.x) + 0.5, std::round(box.y) + 0.5, std::round(w), std::round(h)}, 1);
  cairo_stroke(cr);
  const Box front{std::round(box.right() - w) + 0.5, std::round(box.bottom() - h) + 0.5, std::round(w) - 1, std::round(h) - 1};
  roundedRectangle(cr, front, 1);
  cairo_fill(cr);
}

void pasteIcon(cairo_t* cr, Box box, Rgb ink) {
  setSource(cr, ink);
  cairo_set_line_width(cr, 1.2);
  const Box board{std::round(box.x + box.w * 0.12) + 0.5, std::round(box.y + box.h * 0.12) + 0.5,
                  std::round(box.w * 0.76) - 1, std::round(box.h * 0.86) - 1};
  roundedRectangle(cr, board, 1.5);
  cairo_stroke(cr);
  const double clipWidth = std::round(box.w * 0.4);
  cairo_rectangle(cr, std::round(box.centreX() - clipWidth / 2), std::round(box.y), clipWidth, std::max(2.0, std::round(box.h * 0.2)));
  cairo_fill(cr);
  for (int line = 0; line < 3; ++line) {
    const double y = std::round(board.y + board.h * (0.38 + 0.2 * line)) + 0.5;
    cairo_move_to(cr, board.x + board.w * 0.22, y);
    cairo_line_to(cr, board.right() - board.w * 0.22, y);
  }
  cairo_set_line_width(cr, 1);
  cairo_stroke(cr);
}

void crossIcon(cairo_t* cr, Box box, Rgb ink) {
  setSource(cr, ink);
  cairo_set_line_width(cr, std::max(1.4, box.w * 0.16));
  cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
  cairo_move_to(cr, box.x + box.w * 0.2, box.y + box.h * 0.2);
  cairo_line_to(cr, box.right() - box.w * 0.2, box.bottom() - box.h * 0.2);
  cairo_move_to(cr, box.right() - box.w * 0.2, box.y + box.h * 0.2);
  cairo_line_to(cr, box.x + box.w * 0.2, box.bottom() - box.h * 0.2);
  cairo_stroke(cr);
}

void diceIcon(cairo_t* cr, Box box, Rgb ink) {
  const double side = std::min(box.w, box.h);
  const Box die{box.centreX() - side / 2 + 0.5, box.centreY() - side / 2 + 0.5, side - 1, side - 1};
  setSource(cr, ink);
  cairo_set_line_width(cr, 1.1);
  roundedRectangle(cr, die, side * 0.2);
  cairo_stroke(cr);
  const double r = std::max(0.8, side * 0.09);
  for (const auto& [fx, fy] : {std::pair{0.28, 0.28}, {0.72, 0.28}, {0.5, 0.5}, {0.28, 0.72}, {0.72, 0.72}}) {
    cairo_arc(cr, die.x + die.w * fx, die.y + die.h * fy, r, 0, 2 * kPi);
    cairo_fill(cr);
  }
}

void waveIcon(cairo_t* cr, Box box, Rgb ink) {
  setSource(cr, ink);
  cairo_set_line_width(cr, std::max(1.3, box.h * 0.12));
  cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
  const int steps = 24;
  for (int i = 0; i <= steps; ++i) {
    const double t = static_cast<double>(i) / steps;
    const double x = box.x + box.w * (0.1 + 0.8 * t);
    const double y = box.centreY() - std::sin(t * 2 * kPi) * box.h * 0.3;
    if (i == 0) cairo_move_to(cr, x, y); else cairo_line_to(cr, x, y);
  }
  cairo_stroke(cr);
}

void powerIcon(cairo_t* cr, Box box, Rgb ink) {
  const double r = std::min(box.w, box.h) * 0.36;
  setSource(cr, ink);
  cairo_set_line_width(cr, std::max(1.2, r * 0.3));
  cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
  cairo_new_sub_path(cr);
  cairo_arc(cr, box.centreX(), box.centreY() + r * 0.1, r, -kPi / 2 + 0.7, 3 * kPi / 2 - 0.7);
  cairo_stroke(cr);
  cairo_move_to(cr, box.centreX(), box.centreY() - r * 1.15);
  cairo_line_to(cr, box.centreX(), box.centreY() - r * 0.1);
  cairo_stroke(cr);
}

void playIcon(cairo_t* cr, Box box, Rgb ink) {
  const double h = std::min(box.h, box.w) * 0.8;
  setSource(cr, ink);
  cairo_move_to(cr, box.centreX() - h * 0.4, box.centreY() - h / 2);
  cairo_line_to(cr, box.centreX() + h * 0.5, box.centreY());
  cairo_line_to(cr, box.centreX() - h * 0.4, box.centreY() + h / 2);
  cairo_close_path(cr);
  cairo_fill(cr);
}

void checkIcon(cairo_t* cr, Box box, Rgb ink) {
  setSource(cr, ink);
  cairo_set_line_width(cr, std::max(1.4, box.w * 0.18));
  cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
  cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
  cairo_move_to(cr, box.x + box.w * 0.18, box.y + box.h * 0.52);
  cairo_line_to(cr, box.x + box.w * 0.42, box.y + box.h * 0.76);
  cairo_line_to(cr, box.x + box.w * 0.84, box.y + box.h * 0.24);
  cairo_stroke(cr);
}

void lockIcon(cairo_t* cr, Box box, Rgb ink) {
  const double bodyW = std::min(box.w * 0.7, box.h * 0.9);
  const double bodyH = box.h * 0.55;
  const Box body{std::round(box.centreX() - bodyW / 2), std::round(box.bottom() - bodyH), std::round(bodyW), std::round(bodyH)};
  setSource(cr, ink);
  roundedRectangle(cr, body, 1);
  cairo_fill(cr);
  cairo_set_line_width(cr, 1.2);
  const double r = body.w * 0.32;
  cairo_new_sub_path(cr);
  cairo_arc(cr, body.centreX(), body.y, r, kPi, 2 * kPi);
  cairo_stroke(cr);
}
