// Panels: the neutral panels, the synthesizer page, the about screen and the
// two name buttons of the top bar (maker and product, at rest, hovered and
// pressed).

#include "resources/artwork/BitmapPainters.h"

#include <cmath>
#include <string>

#include "resources/artwork/ButtonFace.h"
#include "resources/artwork/Draw.h"
#include "resources/artwork/Icons.h"

namespace {

constexpr double kPi = 3.14159265358979323846;

void paintNeutralPanel(BitmapCanvas& canvas) {
  cairo_t* cr = canvas.context();
  const Box box = frameBox(canvas);
  fillBox(cr, box, palette::kWindow);
  if (box.w < 20) {
    // A narrow upright divider: lit on its left edge, shaded on its right.
    fillGradient(cr, box, palette::kSection, shade(palette::kSection, -0.2));
    fillBox(cr, {0, 0, 1, box.h}, palette::kBevelLight);
    fillBox(cr, {box.w - 1, 0, 1, box.h}, palette::kBevelDark);
    return;
  }
  raisedFace(cr, box, std::min(4.0, box.h / 3), palette::kSection);
}

// A word mark button: the name in the accent on hover, lit when pressed.
void paintNameButton(BitmapCanvas& canvas, const std::string& name, const std::string& detail, double size) {
  canvas.eachFrame([&](cairo_t* cr, int frame) {
    const Box box = frameBox(canvas);
    fillBox(cr, box, palette::kWindow);
    const Rgb face = frame == 2 ? mix(palette::kBlue, palette::kRaised, 0.3) : frame == 1 ? shade(palette::kRaised, 0.14) : palette::kRaised;
    raisedFace(cr, box, 4, face);
    const Rgb ground = shade(face, -0.04);
    const Rgb ink = frame == 0 ? palette::kText : inkFor(ground, true);
    // The mark: four rising step bars.
    const double barsLeft = 7;
    for (int bar = 0; bar < 4; ++bar) {
      const double height = 4 + bar * 2.5;
      fillBox(cr, {barsLeft + bar * 4, std::round(box.centreY() + 6 - height), 3, std::round(height)},
              frame == 2 ? ink : bar == 3 ? palette::kZone : palette::kBlue);
    }
    const Box text{barsLeft + 20, 0, box.w - barsLeft - 24, box.h};
    if (detail.empty()) {
      drawLabel(canvas, name, text, Align::Left, {size, true, ink, ground});
    } else {
      drawLabel(canvas, name, {text.x, 2, text.w, box.h * 0.55}, Align::Left, {size, true, ink, ground});
      drawLabel(canvas, detail, {text.x, box.h * 0.55, text.w, box.h * 0.4}, Align::Left,
                {6.5, true, frame == 0 ? palette::kTextDim : ink, ground});
    }
  });
}

// The synthesizer page over the right-hand panel: knob rows at y 41, 90,
// 152, 200 and 262, columns at x 17, 63, 108 and 153 (41 pixels each), the
// preset menu at (63, 12) and the on/off switch at (175, 7).
void paintSynthPanel(BitmapCanvas& canvas) {
  cairo_t* cr = canvas.context();
  const Box box = frameBox(canvas);
  fillBox(cr, box, palette::kSection);
  fillBox(cr, {0, 0, box.w, 1}, palette::kBevelLight);
  fillBox(cr, {0, box.h - 1, box.w, 1}, palette::kBevelDark);
  // Header: the page name, the preset field with its arrows, the switch.
  fillBox(cr, {1, 1, box.w - 2, 28}, palette::kRaised);
  fillBox(cr, {1, 29, box.w - 2, 1}, palette::kBevelDark);
  drawLabel(canvas, "SYNTH", {6, 12, 44, 15}, Align::Left, labelStyle(palette::kRaised, 9));
  recessedFace(cr, {50, 11, 108, 17}, 3, palette::kMenu);
  drawLabel(canvas, "ON", {158, 12, 16, 15}, Align::Left, dimLabelStyle(palette::kRaised, 7));

  const double columns[4] = {17, 63, 108, 153};
  const TextStyle knobLabel = dimLabelStyle(palette::kSection, 7);
  struct Row {
    double top;
    double labelTop;
    const char* labels[4];
  };
  const Row rows[5] = {{41, 31, {"LEVEL", "PAN", "WAVE", "DETUNE"}},
                       {90, 132, {"ATTACK", "DECAY", "SUSTAIN", "RELEASE"}},
                       {152, 193, {"CUTOFF", "RESO", "PEAK", nullptr}},
                       {200, 242, {"ATTACK", "DECAY", "SUSTAIN", "RELEASE"}},
                       {262, 304, {"LEFT", "RIGHT", "FEEDBK", "MIX"}}};
  for (const Row& row : rows) {
    for (int c = 0; c < 4; ++c) {
      if (row.labels[c] == nullptr) continue;
      drawLabel(canvas, row.labels[c], {columns[c] - 3, row.labelTop, 47, 8}, Align::Centre, knobLabel);
    }
  }
  // Section names, upright along the left edge.
  struct Section {
    double top;
    double bottom;
    const char* name;
  };
  const Section sections[] = {{41, 131, "OSC / AMP"}, {152, 241, "FILTER"}, {262, 303, "DELAY"}};
  for (const Section& section : sections) {
    fillBox(cr, {3, section.top, 1, section.bottom - section.top}, mix(palette::kBlue, palette::kSection, 0.4));
    cairo_save(cr);
    cairo_translate(cr, 5, section.bottom);
    cairo_rotate(cr, -kPi / 2);
    drawLabel(canvas, section.name, {0, 0, section.bottom - section.top, 10}, Align::Centre, dimLabelStyle(palette::kSection, 6.5));
    cairo_restore(cr);
  }
  // The empty fourth place of the filter row holds the filter's mark.
  const Box mark{153, 152, 41, 41};
  recessedFace(cr, mark.inset(3), 4, palette::kDisplay);
  setSource(cr, palette::kZone);
  cairo_set_line_width(cr, 1.4);
  cairo_move_to(cr, mark.x + 8, mark.y + 16);
  cairo_line_to(cr, mark.x + 20, mark.y + 16);
  cairo_curve_to(cr, mark.x + 26, mark.y + 16, mark.x + 26, mark.y + 10, mark.x + 28, mark.y + 10);
  cairo_curve_to(cr, mark.x + 30, mark.y + 10, mark.x + 30, mark.y + 28, mark.x + 34, mark.y + 31);
  cairo_stroke(cr);
  drawLabel(canvas, "LP", {mark.x + 6, mark.y + 24, 16, 8}, Align::Left, {6.5, true, palette::kTextDim, palette::kDisplay});
}

// The about screen: name, version and maker, the controller-map buttons at
// (7, 150) and (82, 150), and the two setting switches at (8, 210) and (8, 230).
void paintAboutScreen(BitmapCanvas& canvas) {
  cairo_t* cr = canvas.context();
  const Box box = frameBox(canvas);
  fillBox(cr, box, palette::kBevelDark);
  fillGradient(cr, box.inset(1), {40, 42, 48}, {22, 23, 26}, 0);
  fillBox(cr, {1, 1, box.w - 2, 1}, palette::kBevelLight);
  // The mark and the name.
  for (int bar = 0; bar < 8; ++bar) {
    const double height = 10 + 6 * std::sin((bar + 1) * 0.55) + bar * 3;
    fillBox(cr, {20.0 + bar * 9, std::round(70 - height), 6, std::round(height)}, bar % 4 == 3 ? palette::kZone : palette::kBlue);
  }
  const Rgb ground = mix(Rgb{40, 42, 48}, Rgb{22, 23, 26}, 0.3);
  drawLabel(canvas, "Pelkor", {100, 34, 180, 30}, Align::Left, {28, true, palette::kText, ground});
  drawLabel(canvas, "MIDI STEP SEQUENCER", {101, 66, 180, 12}, Align::Left, dimLabelStyle(mix(Rgb{40, 42, 48}, Rgb{22, 23, 26}, 0.38), 8));
  const Rgb lower = mix(Rgb{40, 42, 48}, Rgb{22, 23, 26}, 0.32);
  drawLabel(canvas, "Version 1.0.0.000", {20, 92, 260, 12}, Align::Left, dimLabelStyle(lower, 8));
  drawLabel(canvas, "Halvardsoft", {20, 106, 260, 12}, Align::Left, labelStyle(lower, 9));

  const Rgb panel{30, 31, 35};
  fillBox(cr, {4, 130, 148, 40}, panel);
  drawLabel(canvas, "CONTROLLER MAP", {8, 133, 140, 12}, Align::Left, dimLabelStyle(panel, 7));
  fillBox(cr, {4, 188, 292, 62}, panel);
  drawLabel(canvas, "GLOBAL SETTINGS", {8, 192, 200, 12}, Align::Left, dimLabelStyle(panel, 7));
  drawLabel(canvas, "CC map recall isolate", {28, 210, 260, 13}, Align::Left, labelStyle(panel, 8, false));
  drawLabel(canvas, "Ignore program changes", {28, 230, 260, 13}, Align::Left, labelStyle(panel, 8, false));
  const Rgb bottom = mix(Rgb{40, 42, 48}, Rgb{22, 23, 26}, 0.93);
  drawLabel(canvas, "click to close", {0, 274, box.w, 12}, Align::Centre, dimLabelStyle(bottom, 7));
}

}  // namespace

bool paintPanel(BitmapCanvas& canvas) {
  switch (canvas.info().id) {
    case 1012: case 1013: case 1034: case 1035: case 1036: case 1104:
      paintNeutralPanel(canvas);
      return true;
    case 1001: paintNameButton(canvas, "HALVARDSOFT", "ABOUT", 9.5); return true;
    case 1031: paintNameButton(canvas, "PELKOR", "", 13); return true;
    case 1101: paintSynthPanel(canvas); return true;
    case 1124: paintAboutScreen(canvas); return true;
    default: return false;
  }
}
