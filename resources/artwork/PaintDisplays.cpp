// Displays and marks: value meters, the track number, the octave indicator,
// lamps, zone-bar pieces, the pattern pads, the info line, the step cursor,
// the lock and mute marks, the MIDI-file handle.

#include "resources/artwork/BitmapPainters.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "resources/artwork/ButtonFace.h"
#include "resources/artwork/Draw.h"
#include "resources/artwork/Icons.h"

namespace {

// The meters of the eight tracks overlap by 7 rows (only the lower 10 rows of
// each but the top one show), so the bar lies in the lower rows.
void paintMeter(BitmapCanvas& canvas) {
  canvas.eachFrame([&](cairo_t* cr, int frame) {
    fillBox(cr, frameBox(canvas), palette::kSection);
    const Box slot{1, 7, canvas.width() - 2.0, 9};
    recessedFace(cr, slot, 2, palette::kDisplay);
    const double full = slot.w - 4;
    const double length = std::round(full * frame / 15.0);
    if (length > 0) fillGradient(cr, {slot.x + 2, slot.y + 2, length, slot.h - 4}, shade(palette::kLamp, 0.2), mix(palette::kLamp, palette::kBlue, 0.5));
  });
}

void paintTrackNumber(BitmapCanvas& canvas) {
  canvas.eachFrame([&](cairo_t* cr, int frame) {
    fillBox(cr, frameBox(canvas), palette::kSection);
    const Box face = frameBox(canvas).inset(1);
    recessedFace(cr, face, 3, palette::kDisplay);
    drawLabel(canvas, "TRACK " + std::to_string(frame + 1), face, Align::Centre, {9, true, palette::kLamp, palette::kDisplay});
  });
}

void paintOctaveIndicator(BitmapCanvas& canvas) {
  canvas.eachFrame([&](cairo_t* cr, int frame) {
    fillBox(cr, frameBox(canvas), palette::kDisplay);
    for (int tick = 0; tick <= 10; ++tick) fillBox(cr, {1.0 + tick * 1.9, 3, 1, 1}, {60, 62, 70});
    fillBox(cr, {std::round(frame * 1.7), 1, 4, 5}, palette::kLamp);
  });
}

void paintLamp(BitmapCanvas& canvas) {
  canvas.eachFrame([&](cairo_t* cr, int frame) {
    fillBox(cr, frameBox(canvas), palette::kSection);
    lamp(cr, 5.5, 5.5, 4.2, palette::kLamp, frame == 1);
  });
}

// Zone bars: a one-step zone, the left end, the middle and the right end,
// first of an unselected zone, then of the selected one.
void paintZonePieces(BitmapCanvas& canvas) {
  canvas.eachFrame([&](cairo_t* cr, int frame) {
    const int piece = frame % 4;
    const bool selected = frame >= 4;
    fillBox(cr, frameBox(canvas), palette::kDisplay);
    const Rgb colour = selected ? palette::kZone : mix(palette::kZone, palette::kDisplay, 0.45);
    const double left = piece == 0 || piece == 1 ? 1.5 : -4;
    const double right = piece == 0 || piece == 3 ? canvas.width() - 2.5 : canvas.width() + 4.0;
    roundedRectangle(cr, {left, 1.5, right - left, 6}, 3);
    setSource(cr, colour);
    cairo_fill(cr);
    // The ends carry a grip, the middle a faint centre line.
    setSource(cr, selected ? Rgb{20, 60, 66} : Rgb{28, 44, 48});
    if (piece == 0 || piece == 1) cairo_rectangle(cr, 4, 3, 1, 3);
    if (piece == 0 || piece == 3) cairo_rectangle(cr, canvas.width() - 6.0, 3, 1, 3);
    if (piece == 2) cairo_rectangle(cr, 0, 4, canvas.width(), 1);
    cairo_fill(cr);
  });
}

// Sixteen pads; frame p lights pad p + 1 white (playing), frame 16 + p green (locked).
void paintPads(BitmapCanvas& canvas) {
  const double pitch = canvas.width() / 16.0;
  canvas.eachFrame([&](cairo_t* cr, int frame) {
    fillBox(cr, frameBox(canvas), palette::kSection);
    const int litPad = frame % 16;
    const bool locked = frame >= 16;
    for (int pad = 0; pad < 16; ++pad) {
      const Box box{std::round(pad * pitch) + 1, 2, std::round((pad + 1) * pitch) - std::round(pad * pitch) - 2, canvas.frameHeight() - 4.0};
      const bool lit = pad == litPad;
      const Rgb face = !lit ? palette::kRaised : locked ? palette::kLamp : Rgb{226, 228, 234};
      raisedFace(cr, box, 3, face);
      const Rgb ground = shade(face, -0.04);
      drawLabel(canvas, std::to_string(pad + 1), {box.x, box.y + box.h - 13, box.w, 11}, Align::Centre,
                {8, true, lit ? inkFor(ground, true) : palette::kText, ground});
      if (pad % 4 == 0) fillBox(cr, {box.x + 3, box.y + 3, 3, 1}, lit ? Rgb{30, 30, 34} : Rgb{90, 92, 100});
    }
  });
}

void paintInfoLine(BitmapCanvas& canvas) {
  cairo_t* cr = canvas.context();
  fillBox(cr, frameBox(canvas), palette::kInfoLine);
  fillBox(cr, {0, 0, static_cast<double>(canvas.width()), 1}, palette::kBevelDark);
  fillBox(cr, {0, canvas.frameHeight() - 1.0, static_cast<double>(canvas.width()), 1}, {40, 42, 48});
}

void paintCursor(BitmapCanvas& canvas) { fillBox(canvas.context(), frameBox(canvas), {255, 214, 120}); }

void paintLockMark(BitmapCanvas& canvas) {
  cairo_t* cr = canvas.context();
  fillBox(cr, frameBox(canvas), palette::kRow);
  lockIcon(cr, {5, 1, 8, 7}, palette::kAmber);
}

void paintMuteMark(BitmapCanvas& canvas) {
  cairo_t* cr = canvas.context();
  fillBox(cr, frameBox(canvas), palette::kRow);
  const Box mark{2, 2, canvas.width() - 4.0, canvas.frameHeight() - 4.0};
  roundedRectangle(cr, mark, 2);
  setSource(cr, palette::kRed);
  cairo_fill(cr);
  drawLabel(canvas, "M", mark, Align::Centre, {8, true, {255, 255, 255}, palette::kRed});
}

void paintDragHandle(BitmapCanvas& canvas) {
  ButtonLook look;
  look.accent = palette::kBlue;
  look.textSize = 8;
  look.iconSize = 7;
  paintButtonState(canvas, frameBox(canvas), look,
                   {{"MIDI", "FILE"}, [](cairo_t* cr, Box box, Rgb ink) { arrowIcon(cr, box, Direction::Right, ink); }, false});
}

}  // namespace

bool paintDisplay(BitmapCanvas& canvas) {
  switch (canvas.info().id) {
    case 1111: paintMeter(canvas); return true;
    case 1095: paintTrackNumber(canvas); return true;
    case 1118: paintOctaveIndicator(canvas); return true;
    case 1096: paintLamp(canvas); return true;
    case 1105: paintZonePieces(canvas); return true;
    case 1062: paintPads(canvas); return true;
    case 1020: paintInfoLine(canvas); return true;
    case 1085: paintCursor(canvas); return true;
    case 1040: paintLockMark(canvas); return true;
    case 1043: paintMuteMark(canvas); return true;
    case 1113: paintDragHandle(canvas); return true;
    default: return false;
  }
}
