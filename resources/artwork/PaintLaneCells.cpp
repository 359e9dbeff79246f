// The lanes' step cells, one frame per value: level bars, pitch levels,
// note names, gate lengths, overview bars, and the tiles of the choice lanes
// (octave, pitch bend, chord, roll, random target, slot numbers).

#include "resources/artwork/BitmapPainters.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string>

#include "resources/artwork/ChoiceCells.h"
#include "resources/artwork/Draw.h"

namespace {

constexpr double kPi = 3.14159265358979323846;

constexpr Rgb kBarLine{150, 218, 242};
constexpr Rgb kBarBody{40, 112, 142};
constexpr Rgb kBarBodyLow{30, 70, 90};
// The pitch lane in the lanes' green, apart from the blue level lanes.
constexpr Rgb kPitchLine{150, 232, 186};
constexpr Rgb kPitchBody{48, 118, 88};

// The lane ground of a step column: a dark separator on the left, faint reference lines.
void stepGround(cairo_t* cr, const BitmapCanvas& canvas, const int* referenceRows, int referenceCount) {
  fillBox(cr, frameBox(canvas), palette::kLane);
  for (int i = 0; i < referenceCount; ++i) fillBox(cr, {0, static_cast<double>(referenceRows[i]), static_cast<double>(canvas.width()), 1}, {46, 46, 47});
  fillBox(cr, {0, 0, 1, static_cast<double>(canvas.frameHeight())}, {22, 22, 23});
}

// Frame f: a bar f pixels high, its bright top line f pixels above the bottom row.
void paintLevelSteps(BitmapCanvas& canvas) {
  const int rows[] = {16, 32, 48};
  canvas.eachFrame([&](cairo_t* cr, int f) {
    stepGround(cr, canvas, rows, 3);
    const double bottomRow = canvas.frameHeight() - 1.0;
    if (f > 0) fillGradient(cr, {3, bottomRow - f + 1, 13, static_cast<double>(f)}, kBarBody, kBarBodyLow);
    fillBox(cr, {3, bottomRow - f, 13, 1}, kBarLine);
  });
}

// The pitch lane: frame i shows pitch i - 12 as a bright line 65 - height(i)
// below the top and a dim bar from it to the centre line (pitch 0).
void paintPitchSteps(BitmapCanvas& canvas) {
  static const int kHeights[25] = {1, 3, 6, 8, 12, 15, 19, 21, 24, 26, 28, 30, 33, 36, 38, 40, 42, 45, 47, 51, 54, 58, 60, 63, 65};
  const int centre = 65 - 33;
  const int rows[] = {65 - 12, 65 - 54};  // an octave down and up
  canvas.eachFrame([&](cairo_t* cr, int i) {
    stepGround(cr, canvas, rows, 2);
    fillBox(cr, {1, static_cast<double>(centre), canvas.width() - 1.0, 1}, {58, 58, 60});
    const int line = 65 - kHeights[i];
    const int from = std::min(line, centre);
    const int to = std::max(line, centre);
    if (to > from) fillBox(cr, {3, static_cast<double>(from), 13, static_cast<double>(to - from)}, kPitchBody);
    fillBox(cr, {3, static_cast<double>(std::min(line, 64)), 13, 1}, kPitchLine);
  });
}

void paintNoteNames(BitmapCanvas& canvas) {
  static const char* const kNames[12] = {"C", "C#", "D", "D#", "E", "F", "F#", "G", "G#", "A", "A#", "B"};
  const Rgb ground{8, 8, 10};
  canvas.eachFrame([&](cairo_t* cr, int f) {
    fillBox(cr, frameBox(canvas), ground);
    fillBox(cr, {0, 0, 1, static_cast<double>(canvas.frameHeight())}, {30, 30, 33});
    const bool sharp = std::string(kNames[f]).size() > 1;
    drawLabel(canvas, kNames[f], {1, 0, canvas.width() - 1.0, 11}, Align::Centre,
              {7.5, true, sharp ? Rgb{190, 192, 198} : Rgb{255, 255, 255}, ground});
  });
}

// Gate lengths 0, .1, ... .9, 1.0, ... 4.0, written upwards.
void paintGateValues(BitmapCanvas& canvas) {
  const Rgb ground = palette::kRow;
  canvas.eachFrame([&](cairo_t* cr, int f) {
    fillBox(cr, frameBox(canvas), ground);
    fillBox(cr, {0, 0, 1, static_cast<double>(canvas.frameHeight())}, {18, 18, 20});
    const std::string text = f == 0 ? "0" : f < 10 ? "." + std::to_string(f) : std::to_string(f / 10) + "." + std::to_string(f % 10);
    cairo_save(cr);
    cairo_translate(cr, 1, canvas.frameHeight());
    cairo_rotate(cr, -kPi / 2);
    // In the turned frame the box is 20 wide (upwards) and 17 high.
    drawLabel(canvas, text, {0, 0, static_cast<double>(canvas.frameHeight()), canvas.width() - 1.0}, Align::Centre,
              {7.5, true, f >= 10 ? palette::kZone : palette::kText, ground});
    cairo_restore(cr);
  });
}

// Values 0..127 as bars; the fraction of a pixel shows in the top row's shade.
void paintOverviewSteps(BitmapCanvas& canvas) {
  canvas.eachFrame([&](cairo_t* cr, int f) {
    fillBox(cr, frameBox(canvas), {14, 16, 18});
    fillBox(cr, {0, 0, 1, static_cast<double>(canvas.frameHeight())}, {30, 30, 33});
    const double height = (canvas.frameHeight() - 2.0) * f / 127.0;
    const double top = canvas.frameHeight() - 1.0 - height;
    cairo_rectangle(cr, 3, top, 13, height);
    setSource(cr, mix(palette::kGreen, palette::kZone, f / 127.0 * 0.6));
    cairo_fill(cr);
    cairo_rectangle(cr, 3, canvas.frameHeight() - 1.0, 13, 1);
    setSource(cr, {60, 90, 70});
    cairo_fill(cr);
  });
}

// A tile of a choice: a raised coloured square inside its cell.
Rgb tile(cairo_t* cr, Box cell, Rgb colour) {
  fillBox(cr, cell, palette::kLane);
  raisedFace(cr, cell.inset(1), 2, colour);
  return shade(colour, -0.04);
}

void tileText(BitmapCanvas& canvas, Box cell, const std::string& text, Rgb ground, double size) {
  const Rgb light{250, 250, 252};
  const Rgb dark{12, 12, 14};
  const Rgb ink = contrastRatio(light, ground) >= contrastRatio(dark, ground) ? light : dark;
  drawLabel(canvas, text, cell.inset(1), Align::Centre, {size, true, ink, ground});
}

}  // namespace

void octaveCell(BitmapCanvas& canvas, cairo_t* cr, Box cell, int f) {
  static const char* const kTexts[4] = {"+2", "+1", "-1", "-2"};
  const Rgb colours[4] = {shade(palette::kAmber, -0.2), shade(palette::kAmber, -0.45), shade(palette::kBlue, -0.3),
                          shade(palette::kBlue, -0.5)};
  tileText(canvas, cell, kTexts[f], tile(cr, cell, colours[f]), 8);
}

void slotNumberCell(BitmapCanvas& canvas, cairo_t* cr, Box cell, int f) {
  tileText(canvas, cell, std::to_string(f + 1), tile(cr, cell, mix(palette::kBlue, palette::kRaised, 0.7)), 8.5);
}

void randomTargetCell(BitmapCanvas& canvas, cairo_t* cr, Box cell, int f) {
  static const char* const kShort[17] = {"PIT", "VEL", "TRG", "G T", "OCT", "P B", "MAJ", "MIN", "ROL",
                                         "M1",  "M2",  "M3",  "M4",  "M5",  "M6",  "M7",  "M8"};
  static const char* const kLong[17] = {"PITCH",     "VELOCITY",  "TRIGGER",   "GATE TIME", "OCTAVE",    "PITCH BEND",
                                        "CHORD MAJ", "CHORD MIN", "ROLL",      "MOD TRK 1", "MOD TRK 2", "MOD TRK 3",
                                        "MOD TRK 4", "MOD TRK 5", "MOD TRK 6", "MOD TRK 7", "MOD TRK 8"};
  const Rgb colour = f < 9 ? shade(palette::kGreen, -0.1) : mix(palette::kBlue, palette::kRaised, 0.35 + 0.04 * (f - 9));
  const bool wide = cell.w >= 40;
  tileText(canvas, cell, wide ? kLong[f] : kShort[f], tile(cr, cell, colour), wide ? 7 : 6);
}

// Chords: eight rows of six, major then minor, in four colours; then six special chords.
void chordCell(BitmapCanvas& canvas, cairo_t* cr, Box cell, int f) {
  static const char* const kMajor[6] = {"MAJ", "6", "6+", "7", "7+", "9"};
  static const char* const kMinor[6] = {"MIN", "m6", "m6+", "m7", "m7+", "m9"};
  static const char* const kSpecial[6] = {"DIM", "QNT", "AUG", "QRT", "CST", "QNS"};
  const Rgb colours[4] = {{40, 108, 140}, {52, 104, 68}, {128, 92, 32}, {104, 56, 112}};
  const int row = f / 6;
  const int column = f % 6;
  if (row == 8) {
    tileText(canvas, cell, kSpecial[column], tile(cr, cell, {78, 80, 88}), 6);
    return;
  }
  const bool minor = row % 2 == 1;
  const Rgb colour = minor ? shade(colours[row / 2], -0.3) : colours[row / 2];
  const std::string text = minor ? kMinor[column] : kMajor[column];
  tileText(canvas, cell, text, tile(cr, cell, colour), text.size() > 2 ? 6 : 8);
}

namespace {

// The bend curves of the plug-in's shape table (values -1..1 over the step).
double bendPoint(int shape, double x) {
  switch (shape) {
    case 0: return std::sqrt(x);
    case 1: return std::sqrt(1 - x);
    case 2: return -std::sqrt(x);
    case 3: return -std::sqrt(1 - x);
    case 4: return x * x;
    case 5: return (1 - x) * (1 - x);
    case 6: return -x * x;
    case 7: return -(1 - x) * (1 - x);
    case 8: return std::sin(kPi * x);
    case 9: return -std::sin(kPi * x);
    case 10: return std::sin(2 * kPi * x);
    case 11: return -std::sin(2 * kPi * x);
    case 12: return std::sin(3 * kPi * x);
    case 13: return -std::sin(3 * kPi * x);
    case 14: return std::sin(4 * kPi * x);
    case 15: return -std::sin(4 * kPi * x);
    case 16: return std::pow(std::fmod(x * 2, 1.0), 1.5);
    case 17: return -std::pow(std::fmod(x * 2, 1.0), 1.5);
    case 18: return std::fabs(std::sin(2 * kPi * x));
    case 19: return -std::fabs(std::sin(2 * kPi * x));
    default: return 0;
  }
}

}  // namespace

void bendCell(BitmapCanvas&, cairo_t* cr, Box cell, int f) {
  tile(cr, cell, {44, 60, 70});
  const Box area = cell.inset(3);
  fillBox(cr, {area.x, std::round(area.centreY()), area.w, 1}, {70, 90, 100});
  setSource(cr, palette::kZone);
  cairo_set_line_width(cr, 1.3);
  cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
  for (int i = 0; i <= 24; ++i) {
    const double x = i / 24.0;
    const double y = area.centreY() - bendPoint(f, x) * area.h / 2;
    if (i == 0) cairo_move_to(cr, area.x + x * area.w, y); else cairo_line_to(cr, area.x + x * area.w, y);
  }
  cairo_stroke(cr);
}

// Rolls: three rows of six figures (repeats, rising, falling); the hits' heights are their velocities.
void rollCell(BitmapCanvas&, cairo_t* cr, Box cell, int f) {
  static const double kShapes[6][4] = {{1.0, 0.7, 1.0, 0.733}, {1.0, 0.767, 0.933, 0.0}, {0.0, 0.0, 0.533, 0.767},
                                       {1.0, 0.0, 0.8, 0.0},   {0.0, 0.0, 0.933, 0.0},   {0.0, 0.0, 0.0, 0.833}};
  const int kind = f % 6;
  const int group = f / 6;  // 0 repeat, 1 up, 2 down
  tile(cr, cell, {70, 52, 40});
  const int hits = kind == 1 ? 3 : 4;
  const double pitch = (cell.w - 6) / hits;
  for (int h = 0; h < hits; ++h) {
    const double velocity = kShapes[kind][h];
    const double lift = group == 0 ? 0 : group == 1 ? h : hits - 1 - h;
    const double base = cell.bottom() - 3 - lift;
    const double height = velocity > 0 ? std::max(1.0, std::round(velocity * 7)) : 0;
    const Box hit{cell.x + 3 + std::round(h * pitch), base - height, std::max(1.0, std::floor(pitch) - 1), height};
    fillBox(cr, {hit.x, base, hit.w, 1}, {120, 100, 84});
    if (height > 0) fillBox(cr, hit, palette::kAmber);
  }
}

namespace {

void paintCellStrip(BitmapCanvas& canvas, ChoiceCellPainter painter) {
  canvas.eachFrame([&](cairo_t* cr, int f) { painter(canvas, cr, frameBox(canvas), f); });
}

}  // namespace

bool paintLaneCell(BitmapCanvas& canvas) {
  switch (canvas.info().id) {
    case 1064: paintLevelSteps(canvas); return true;
    case 1060: paintPitchSteps(canvas); return true;
    case 1087: paintNoteNames(canvas); return true;
    case 1086: paintGateValues(canvas); return true;
    case 1088: paintOverviewSteps(canvas); return true;
    case 1056: paintCellStrip(canvas, octaveCell); return true;
    case 1019: paintCellStrip(canvas, slotNumberCell); return true;
    case 1058: paintCellStrip(canvas, randomTargetCell); return true;
    case 1055: paintCellStrip(canvas, chordCell); return true;
    case 1057: paintCellStrip(canvas, bendCell); return true;
    case 1059: paintCellStrip(canvas, rollCell); return true;
    default: return false;
  }
}
