// Knobs and sliders: rotary knobs whose pointer and lit arc sweep 270° from
// the first frame to the last, stepped selectors that show their value, and
// horizontal sliders.

#include "resources/artwork/BitmapPainters.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string>

#include "resources/artwork/Draw.h"

namespace {

constexpr double kPi = 3.14159265358979323846;
constexpr double kSweepStart = 0.75 * kPi;  // lower left, clockwise through the top
constexpr double kSweep = 1.5 * kPi;

constexpr Rgb kArcLit{72, 186, 232};
constexpr Rgb kTrack{16, 17, 20};
constexpr Rgb kPointer{238, 240, 245};
constexpr Rgb kLcdInk = palette::kLamp;
constexpr Rgb kSelectedRow = shade(palette::kBlue, 0.25);

void paintRotary(BitmapCanvas& canvas) {
  const double size = std::min(canvas.width(), canvas.frameHeight());
  const double cx = canvas.width() / 2.0;
  const double cy = canvas.frameHeight() / 2.0;
  const double outer = size / 2 - 1;
  const double arcWidth = std::max(2.0, size * 0.08);
  const double arcRadius = outer - arcWidth / 2;
  const double body = outer - arcWidth - std::max(1.5, size * 0.06);
  const int last = canvas.info().frames - 1;
  canvas.eachFrame([&](cairo_t* cr, int frame) {
    fillBox(cr, frameBox(canvas), palette::kSection);
    const double angle = kSweepStart + kSweep * frame / last;
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_BUTT);
    cairo_set_line_width(cr, arcWidth);
    setSource(cr, kTrack);
    cairo_arc(cr, cx, cy, arcRadius, kSweepStart, kSweepStart + kSweep);
    cairo_stroke(cr);
    if (frame > 0) {
      setSource(cr, kArcLit);
      cairo_arc(cr, cx, cy, arcRadius, kSweepStart, angle);
      cairo_stroke(cr);
    }
    // The body: a dark cap lit from above.
    cairo_arc(cr, cx, cy + 0.6, body + 0.8, 0, 2 * kPi);
    setSource(cr, palette::kBevelDark);
    cairo_fill(cr);
    cairo_pattern_t* cap = cairo_pattern_create_linear(0, cy - body, 0, cy + body);
    cairo_pattern_add_color_stop_rgb(cap, 0, 88 / 255.0, 90 / 255.0, 98 / 255.0);
    cairo_pattern_add_color_stop_rgb(cap, 1, 34 / 255.0, 35 / 255.0, 40 / 255.0);
    cairo_arc(cr, cx, cy, body, 0, 2 * kPi);
    cairo_set_source(cr, cap);
    cairo_fill(cr);
    cairo_pattern_destroy(cap);
    cairo_arc(cr, cx, cy, body * 0.78, 0, 2 * kPi);
    setSource(cr, {48, 49, 55});
    cairo_fill(cr);
    // The pointer.
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_set_line_width(cr, std::max(1.4, size * 0.06));
    setSource(cr, kPointer);
    cairo_move_to(cr, cx + std::cos(angle) * body * 0.28, cy + std::sin(angle) * body * 0.28);
    cairo_line_to(cr, cx + std::cos(angle) * body * 0.92, cy + std::sin(angle) * body * 0.92);
    cairo_stroke(cr);
  });
}

// A recessed display that shows one text per frame.
void paintLcdStrip(BitmapCanvas& canvas, const std::function<std::string(int)>& textOf, double textSize) {
  canvas.eachFrame([&](cairo_t* cr, int frame) {
    fillBox(cr, frameBox(canvas), palette::kSection);
    const Box face = frameBox(canvas).inset(1);
    recessedFace(cr, face, 3, palette::kDisplay);
    drawLabel(canvas, textOf(frame), face, Align::Centre, {textSize, true, kLcdInk, palette::kDisplay});
  });
}

std::string signedNumber(int value) {
  char text[8];
  std::snprintf(text, sizeof text, value > 0 ? "+%d" : "%d", value);
  return text;
}

// A horizontal slider: a groove across the frame and a handle at `position` 0..1, with an optional text on it.
void paintSliderFrame(BitmapCanvas& canvas, cairo_t* cr, double position, double handleWidth, const std::string& text) {
  const Box box = frameBox(canvas);
  fillBox(cr, box, palette::kSection);
  const Box groove{2, std::round(box.centreY()) - 2, box.w - 4, 4};
  recessedFace(cr, groove, 2, kTrack);
  const double left = std::round(position * (box.w - handleWidth));
  const Box lit{groove.x + 1, groove.y + 1, std::max(0.0, left + handleWidth / 2 - groove.x - 1), groove.h - 2};
  fillBox(cr, lit, mix(kArcLit, kTrack, 0.35));
  const Box handle{left, 1, handleWidth, box.h - 2};
  raisedFace(cr, handle, 3, {78, 80, 88});
  if (!text.empty()) {
    drawLabel(canvas, text, handle, Align::Centre, {7.5, true, {250, 250, 252}, shade(Rgb{78, 80, 88}, -0.04)});
  } else {
    fillBox(cr, {std::round(handle.centreX()) - 1, handle.y + 3, 2, handle.h - 6}, kArcLit);
  }
}

void paintSelectorColumn(BitmapCanvas& canvas) {
  const double rowHeight = 11;
  canvas.eachFrame([&](cairo_t* cr, int frame) {
    fillBox(cr, frameBox(canvas), palette::kSection);
    for (int row = 0; row < 8; ++row) {
      const int track = 8 - row;  // track 8 on top
      const Box cell{1, 1 + row * rowHeight, canvas.width() - 2.0, rowHeight - 1};
      const bool selected = track == frame + 1;
      recessedFace(cr, cell, 2, selected ? kSelectedRow : palette::kDisplay);
      const Rgb ground = selected ? kSelectedRow : palette::kDisplay;
      drawLabel(canvas, std::to_string(track), cell, Align::Centre,
                {8, true, selected ? Rgb{10, 10, 12} : palette::kText, ground});
    }
  });
}

const char* const kNoteNames[12] = {"C", "C#", "D", "D#", "E", "F", "F#", "G", "G#", "A", "A#", "B"};

// Root key: a one-octave keyboard standing upright (C at the bottom) with the chosen key lit, and its name.
void paintRootKeys(BitmapCanvas& canvas) {
  constexpr bool kBlack[12] = {false, true, false, true, false, false, true, false, true, false, true, false};
  constexpr int kWhiteIndex[12] = {0, 0, 1, 1, 2, 3, 3, 4, 4, 5, 5, 6};
  const double keysTop = 1;
  const double whiteHeight = 8;
  const double keysHeight = 7 * whiteHeight;
  canvas.eachFrame([&](cairo_t* cr, int frame) {
    const int semitone = frame % 12;
    const int octave = frame / 12;
    fillBox(cr, frameBox(canvas), palette::kSection);
    fillBox(cr, {1, keysTop - 1, canvas.width() - 2.0, keysHeight + 2}, palette::kBevelDark);
    for (int w = 0; w < 7; ++w) {
      const double y = keysTop + keysHeight - (w + 1) * whiteHeight;
      const bool lit = !kBlack[semitone] && kWhiteIndex[semitone] == w;
      fillGradient(cr, {2, y + 0.5, canvas.width() - 4.0, whiteHeight - 1}, lit ? shade(palette::kBlue, 0.35) : Rgb{214, 216, 222},
                   lit ? palette::kBlue : Rgb{176, 178, 186});
    }
    for (int s = 0; s < 12; ++s) {
      if (!kBlack[s]) continue;
      const double y = keysTop + keysHeight - (kWhiteIndex[s] + 1) * whiteHeight - 2.5;
      fillBox(cr, {2, y, 10, 5}, s == semitone ? shade(palette::kBlue, 0.2) : Rgb{22, 23, 26});
    }
    const Box label{0, keysTop + keysHeight + 2, static_cast<double>(canvas.width()), canvas.frameHeight() - keysHeight - 3};
    recessedFace(cr, label, 2, palette::kDisplay);
    drawLabel(canvas, std::string(kNoteNames[semitone]) + std::to_string(octave), label, Align::Centre,
              {7.5, true, kLcdInk, palette::kDisplay});
  });
}

}  // namespace

bool paintKnob(BitmapCanvas& canvas) {
  switch (canvas.info().id) {
    case 1011:
    case 1065:
    case 1103:
      paintRotary(canvas);
      return true;
    case 1097:
      paintLcdStrip(canvas, [](int f) { return signedNumber(f - 2) + " OCT"; }, 8);
      return true;
    case 1119:
      paintLcdStrip(canvas, [](int f) { return signedNumber(f - 12) + " ST"; }, 8);
      return true;
    case 1112: {
      static const int kBars[14] = {1, 2, 3, 4, 5, 6, 7, 8, 12, 16, 24, 32, 48, 64};
      paintLcdStrip(canvas, [](int f) { return std::to_string(kBars[f]); }, 7.5);
      return true;
    }
    case 1110: {
      static const char* const kFactors[15] = {"x1/8", "x2/8", "x3/8", "x4/8", "x5/8", "x6/8", "x7/8", "x1",
                                               "x2",   "x3",   "x4",   "x5",   "x6",   "x7",   "x8"};
      canvas.eachFrame([&](cairo_t* cr, int f) { paintSliderFrame(canvas, cr, f / 14.0, 24, kFactors[f]); });
      return true;
    }
    case 1091:
      // 79 positions span the track; the last two frames repeat the last position.
      canvas.eachFrame([&](cairo_t* cr, int f) { paintSliderFrame(canvas, cr, std::min(f, 78) / 78.0, 11, ""); });
      return true;
    case 1061: paintSelectorColumn(canvas); return true;
    case 1063: paintRootKeys(canvas); return true;
    default: return false;
  }
}
