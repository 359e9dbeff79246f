// The window's background (1000 x 702): the section panels, the lane grounds
// under the lane views, the recesses under menus and displays, and the labels
// of the controls, all where the window places them. Pages other than the
// main one lie over it (the synthesizer page covers the settings labels).

#include "resources/artwork/BitmapPainters.h"

#include <cmath>
#include <string>

#include "resources/artwork/Draw.h"

namespace {

constexpr double kLaneLeft = 172;
constexpr double kLaneRight = 748;
constexpr double kStep = 18;

Box span(double left, double top, double right, double bottom) { return {left, top, right - left, bottom - top}; }

void sectionPanel(cairo_t* cr, Box box) {
  roundedRectangle(cr, box, 5);
  setSource(cr, palette::kBevelDark);
  cairo_fill(cr);
  roundedRectangle(cr, box.inset(1), 4);
  setSource(cr, palette::kSection);
  cairo_fill(cr);
  cairo_save(cr);
  roundedRectangle(cr, box.inset(1), 4);
  cairo_clip(cr);
  fillBox(cr, {box.x, box.y + 1, box.w, 1}, {46, 47, 53});
  cairo_restore(cr);
}

TextStyle title() { return {8, true, palette::kText, palette::kSection}; }
TextStyle small() { return {7, true, palette::kTextDim, palette::kSection}; }

// A lane's ground under its view: dark, with a step grid and stronger beat lines.
void laneGround(cairo_t* cr, Box box, Rgb ground, int steps) {
  fillBox(cr, {box.x - 1, box.y - 1, box.w + 2, box.h + 2}, palette::kBevelDark);
  fillBox(cr, box, ground);
  for (int s = 1; s < steps; ++s) {
    const double x = box.x + s * kStep;
    fillBox(cr, {x, box.y, 1, box.h}, s % 4 == 0 ? shade(ground, 0.14) : shade(ground, -0.25));
  }
}

// A zone row (loop bar): a recess with a tick per step and a taller one per beat.
void zoneRow(cairo_t* cr, Box box, int steps) {
  fillBox(cr, box, palette::kDisplay);
  for (int s = 0; s <= steps; ++s) {
    const double x = std::min(box.x + s * kStep, box.right() - 1);
    const bool beat = s % 4 == 0;
    fillBox(cr, {x, beat ? box.y + 1 : box.y + 3, 1, beat ? box.h - 2 : box.h - 6}, beat ? Rgb{64, 66, 74} : Rgb{40, 42, 48});
  }
}

void menuSlot(cairo_t* cr, Box box) { recessedFace(cr, box, 3, palette::kMenu); }

void rightColumn(cairo_t* cr, double top, double bottom) {
  roundedRectangle(cr, span(760, top, 786, bottom), 4);
  setSource(cr, {26, 27, 30});
  cairo_fill(cr);
}

void paintTopBar(BitmapCanvas& canvas, cairo_t* cr) {
  fillGradient(cr, span(0, 0, 1000, 46), {40, 41, 46}, {28, 29, 33});
  fillBox(cr, span(0, 45, 1000, 46), palette::kBevelDark);
  fillBox(cr, span(0, 0, 1000, 1), {58, 60, 66});
  const Rgb bar = mix(Rgb{40, 41, 46}, Rgb{28, 29, 33}, 0.6);
  drawLabel(canvas, "PRESET", span(236, 24, 282, 36), Align::Right, {7, true, palette::kTextDim, bar});
  menuSlot(cr, span(316, 20, 504, 40));
  recessedFace(cr, span(534, 21, 750, 38), 3, palette::kInfoLine);
  fillBox(cr, span(537, 24, 747, 35), palette::kInfoLine);
}

// What the three main lanes' sections share: the panel, the title, the loop
// row above the lane, the lane's ground and the column of clear, random and
// mutate buttons at the right (three 19-pixel buttons from `rightTop`).
struct LaneSection {
  double top;
  double bottom;
  const char* title;
  double titleTop;
  double zoneTop;
  double laneTop;
  double rightTop;
};

void laneSection(BitmapCanvas& canvas, cairo_t* cr, const LaneSection& section) {
  sectionPanel(cr, span(4, section.top, 787, section.bottom));
  drawLabel(canvas, section.title, span(60, section.titleTop, 160, section.titleTop + 11), Align::Left, title());
  zoneRow(cr, span(kLaneLeft, section.zoneTop, kLaneRight, section.zoneTop + 9), 32);
  laneGround(cr, span(kLaneLeft, section.laneTop, kLaneRight, section.laneTop + 65), palette::kLane, 32);
  rightColumn(cr, section.rightTop - 2, section.rightTop + 61);
}

void paintPitchSection(BitmapCanvas& canvas, cairo_t* cr) {
  laneSection(canvas, cr, {47, 148, "PITCH", 50, 50, 59, 47});
  drawLabel(canvas, "ROOT", span(8, 52, 56, 62), Align::Centre, small());
  drawLabel(canvas, "LOOP", span(134, 50, 168, 59), Align::Right, small());
  laneGround(cr, span(kLaneLeft, 124, kLaneRight, 135), {8, 8, 10}, 32);
  laneGround(cr, span(kLaneLeft, 135, kLaneRight, 144), palette::kRow, 32);
  drawLabel(canvas, "NOTE", span(150, 125, 170, 134), Align::Right, {6, true, palette::kTextDim, palette::kSection});
  drawLabel(canvas, "LOCK", span(150, 135, 170, 144), Align::Right, {6, true, palette::kTextDim, palette::kSection});
  drawLabel(canvas, "SCALE", span(66, 91, 146, 99), Align::Centre, {6.5, true, palette::kTextDim, palette::kSection});
  menuSlot(cr, span(66, 99, 146, 113));
}

void paintVelocitySection(BitmapCanvas& canvas, cairo_t* cr) {
  laneSection(canvas, cr, {150, 253, "VELOCITY", 156, 159, 169, 158});
  laneGround(cr, span(kLaneLeft, 235, kLaneRight, 248), palette::kRow, 32);
  drawLabel(canvas, "MUTE", span(134, 236, 168, 247), Align::Right, small());
}

void paintGateSection(BitmapCanvas& canvas, cairo_t* cr) {
  laneSection(canvas, cr, {255, 371, "GATE TIME", 266, 269, 280, 267});
  laneGround(cr, span(kLaneLeft, 346, kLaneRight, 366), palette::kRow, 32);
  drawLabel(canvas, "LENGTH", span(120, 351, 168, 361), Align::Right, small());
  drawLabel(canvas, "DRAG", span(8, 290, 52, 300), Align::Centre, small());
  drawLabel(canvas, "BARS", span(46, 335, 90, 345), Align::Left, small());
}

void paintPerformanceSection(BitmapCanvas& canvas, cairo_t* cr) {
  sectionPanel(cr, span(4, 373, 787, 473));
  drawLabel(canvas, "PERFORMANCE", span(60, 378, 168, 389), Align::Left, title());
  zoneRow(cr, span(kLaneLeft, 379, kLaneRight, 388), 32);
  const char* const rows[5] = {"OCTAVE", "BEND", "CHORD", "ROLL", "RANDOM"};
  for (int r = 0; r < 5; ++r) {
    const double top = 389 + 16 * r;
    laneGround(cr, span(kLaneLeft, top, kLaneRight, top + 16), r % 2 == 0 ? palette::kRow : shade(palette::kRow, 0.05), 32);
    drawLabel(canvas, rows[r], span(8, top, 54, top + 16), Align::Left, small());
  }
  rightColumn(cr, 375, 438);
}

void paintModulationSection(BitmapCanvas& canvas, cairo_t* cr) {
  sectionPanel(cr, span(4, 476, 787, 590));
  drawLabel(canvas, "MODULATION", span(58, 480, 134, 491), Align::Left, title());
  zoneRow(cr, span(kLaneLeft, 489, kLaneRight, 498), 32);
  laneGround(cr, span(kLaneLeft, 499, kLaneRight, 564), palette::kLane, 32);
  laneGround(cr, span(kLaneLeft, 565, kLaneRight, 585), {14, 16, 18}, 32);
  drawLabel(canvas, "TARGET", span(70, 532, 143, 539), Align::Centre, {6.5, true, palette::kTextDim, palette::kSection});
  menuSlot(cr, span(68, 539, 145, 552));
  recessedFace(cr, span(18, 479, 53, 572), 3, palette::kDisplay);
  drawLabel(canvas, "ON", span(6, 574, 26, 584), Align::Left, small());
  rightColumn(cr, 485, 548);
}

void paintGlobalRow(BitmapCanvas& canvas, cairo_t* cr) {
  sectionPanel(cr, span(4, 592, 757, 628));
  drawLabel(canvas, "GLOBAL", span(8, 600, 54, 614), Align::Left, title());
  drawLabel(canvas, "RANDOM", span(240, 596, 300, 606), Align::Left, small());
  drawLabel(canvas, "RANGE", span(240, 607, 300, 617), Align::Left, small());
  drawLabel(canvas, "MIN", span(166, 619, 198, 627), Align::Centre, {6.5, true, palette::kTextDim, palette::kSection});
  drawLabel(canvas, "MAX", span(211, 619, 243, 627), Align::Centre, {6.5, true, palette::kTextDim, palette::kSection});
  drawLabel(canvas, "PATTERN", span(380, 597, 454, 607), Align::Right, title());
  drawLabel(canvas, "CLICK TO LOCK", span(360, 609, 454, 618), Align::Right, {6.5, true, palette::kTextDim, palette::kSection});
}

void paintKeyboardArea(BitmapCanvas& canvas, cairo_t* cr) {
  sectionPanel(cr, span(0, 629, 758, 702));
  fillBox(cr, span(54, 627, 754, 697), palette::kBevelDark);
  drawLabel(canvas, "KEY SYNC", span(2, 633, 52, 643), Align::Centre, {6.5, true, palette::kTextDim, palette::kSection});
  drawLabel(canvas, "OCT", span(6, 681, 32, 692), Align::Left, small());
  recessedFace(cr, span(33, 682, 56, 691), 2, palette::kDisplay);
  // The range strip beside the keys.
  recessedFace(cr, span(728, 646, 753, 695), 3, palette::kDisplay);
  for (int line = 0; line < 5; ++line) fillBox(cr, {732.0 + line * 4, 664, 1, 13}, {70, 72, 80});
}

void paintSettingsPage(BitmapCanvas& canvas, cairo_t* cr) {
  sectionPanel(cr, span(789, 48, 996, 371));
  drawLabel(canvas, "SETTINGS", span(796, 54, 860, 66), Align::Left, title());
  struct RowLabel {
    double top;
    double bottom;
    const char* text;
    double right = 838;
  };
  const RowLabel rows[] = {{96, 107, "MIDI IN", 831}, {118, 139, "OCTAVE"}, {148, 169, "TRANSP."}, {207, 228, "SOURCE"},
                           {237, 258, "TRIGGER"}, {267, 288, "LOOP"},   {297, 318, "STEP"},    {327, 348, "SWING"}};
  for (const RowLabel& row : rows) drawLabel(canvas, row.text, span(793, row.top, row.right, row.bottom), Align::Right, small());
  drawLabel(canvas, "ACTIVE", span(896, 96, 946, 107), Align::Right, small());
  drawLabel(canvas, "IN", span(843, 109, 887, 117), Align::Centre, {6.5, true, palette::kTextDim, palette::kSection});
  drawLabel(canvas, "OUT", span(901, 109, 945, 117), Align::Centre, {6.5, true, palette::kTextDim, palette::kSection});
  fillBox(cr, span(796, 186, 988, 187), {48, 50, 56});
  drawLabel(canvas, "SEQUENCER", span(796, 190, 900, 201), Align::Left, title());
}

void paintActionPanel(BitmapCanvas& canvas, cairo_t* cr) {
  sectionPanel(cr, span(789, 373, 996, 589));
  drawLabel(canvas, "GATE", span(790, 418, 837, 429), Align::Centre, small());
  drawLabel(canvas, "THRESH", span(952, 418, 999, 429), Align::Centre, small());
  drawLabel(canvas, "STEPS", span(790, 469, 837, 480), Align::Centre, small());
  drawLabel(canvas, "RATE", span(952, 469, 999, 480), Align::Centre, small());
  sectionPanel(cr, span(789, 589, 996, 634));
}

void paintPatternSequencer(BitmapCanvas& canvas, cairo_t* cr) {
  sectionPanel(cr, span(762, 634, 996, 698));
  drawLabel(canvas, "PATTERN SEQUENCER", span(772, 635, 968, 644), Align::Left, {7, true, palette::kText, palette::kSection});
  menuSlot(cr, span(770, 644, 818, 666));
  zoneRow(cr, span(823, 650, 967, 659), 8);
  laneGround(cr, span(824, 665, 968, 676), palette::kRow, 8);
  laneGround(cr, span(824, 681, 968, 692), palette::kRow, 8);
  drawLabel(canvas, "PATTERN", span(770, 666, 820, 676), Align::Right, {6.5, true, palette::kTextDim, palette::kSection});
  drawLabel(canvas, "REPEAT", span(770, 682, 820, 692), Align::Right, {6.5, true, palette::kTextDim, palette::kSection});
  drawLabel(canvas, "ON", span(973, 667, 994, 676), Align::Centre, {6.5, true, palette::kTextDim, palette::kSection});
}

}  // namespace

void paintBackground(BitmapCanvas& canvas) {
  cairo_t* cr = canvas.context();
  fillBox(cr, {0, 0, 1000, 702}, palette::kWindow);
  paintTopBar(canvas, cr);
  paintPitchSection(canvas, cr);
  paintVelocitySection(canvas, cr);
  paintGateSection(canvas, cr);
  paintPerformanceSection(canvas, cr);
  paintModulationSection(canvas, cr);
  paintGlobalRow(canvas, cr);
  paintKeyboardArea(canvas, cr);
  paintSettingsPage(canvas, cr);
  paintActionPanel(canvas, cr);
  paintPatternSequencer(canvas, cr);
}
