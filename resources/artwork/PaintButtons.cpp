// The window's buttons: frame 0 at rest or off, the next frames pressed, on
// or the further states, each lit frame brighter than the one at rest.

#include "resources/artwork/BitmapPainters.h"

#include <cmath>

#include "resources/artwork/ButtonFace.h"
#include "resources/artwork/Icons.h"

namespace {

ButtonState off(std::vector<std::string> lines, IconPainter icon = {}) { return {std::move(lines), std::move(icon), false}; }
ButtonState on(std::vector<std::string> lines, IconPainter icon = {}) { return {std::move(lines), std::move(icon), true}; }

IconPainter arrow(Direction direction) {
  return [direction](cairo_t* cr, Box box, Rgb ink) { arrowIcon(cr, box, direction, ink); };
}

// The same picture off and lit.
void paintToggle(BitmapCanvas& canvas, const ButtonLook& look, std::vector<std::string> lines, IconPainter icon = {}) {
  paintButtonStrip(canvas, look, {off(lines, icon), on(lines, icon)});
}

ButtonLook look(Rgb accent, double radius, double textSize, double iconSize = 0, bool ledBar = false) {
  ButtonLook result;
  result.accent = accent;
  result.radius = radius;
  result.textSize = textSize;
  result.iconSize = iconSize;
  result.ledBar = ledBar;
  return result;
}

// A button whose control shows only the left `width` columns of the bitmap:
// off and lit in those columns, the rest of the frame is ground.
void paintNarrowToggle(BitmapCanvas& canvas, int width, const ButtonLook& look, std::vector<std::string> lines, IconPainter icon) {
  canvas.eachFrame([&](cairo_t* cr, int frame) {
    fillBox(cr, frameBox(canvas), palette::kSection);
    paintButtonState(canvas, {0, 0, static_cast<double>(width), static_cast<double>(canvas.frameHeight())}, look,
                     frame == 0 ? off(lines, icon) : on(lines, icon));
  });
}

void paintCheckBox(BitmapCanvas& canvas) {
  canvas.eachFrame([&](cairo_t* cr, int frame) {
    const Box box = frameBox(canvas);
    fillBox(cr, box, palette::kSection);
    const Box inner{1, 0, 12, 12};
    recessedFace(cr, inner, 2, frame == 0 ? palette::kDisplay : mix(palette::kBlue, palette::kDisplay, 0.1));
    if (frame == 1) checkIcon(cr, inner.inset(2), {248, 249, 252});
  });
}

}  // namespace

bool paintButton(BitmapCanvas& canvas) {
  const Rgb blue = palette::kBlue;
  const Rgb amber = palette::kAmber;
  const Rgb green = palette::kLamp;
  const ButtonLook pad = look(amber, 4, 9.5, 0, true);
  const ButtonLook cell = look(blue, 3, 8);
  switch (canvas.info().id) {
    case 1002: paintToggle(canvas, pad, {"GATE", "TIME"}); return true;
    case 1003: paintToggle(canvas, pad, {"HALF", "SPEED"}); return true;
    case 1004: paintToggle(canvas, pad, {"LOOPER"}); return true;
    case 1005: paintToggle(canvas, look(blue, 4, 9.5, 0, true), {"MANUAL", "STEP"}); return true;
    case 1006: paintToggle(canvas, pad, {"MUTE"}); return true;
    case 1008: paintToggle(canvas, pad, {"RETRIG"}); return true;
    case 1009: paintToggle(canvas, pad, {"SLOW", "DOWN"}); return true;
    case 1010: paintToggle(canvas, pad, {"VELO", "GATE"}); return true;
    case 1007: paintToggle(canvas, look(green, 5, 13, 16), {"PLAY"}, playIcon); return true;
    case 1016: paintToggle(canvas, look(blue, 3, 8), {"LOAD"}); return true;
    case 1017: paintToggle(canvas, look(blue, 3, 8), {"SAVE"}); return true;
    case 1032: paintToggle(canvas, look(green, 3, 8, 13), {}, powerIcon); return true;
    case 1037: paintToggle(canvas, look(blue, 3, 8, 13), {}, copyIcon); return true;
    case 1038: paintToggle(canvas, look(amber, 3, 8, 13), {}, copyIcon); return true;
    case 1045: paintToggle(canvas, look(blue, 3, 8, 14), {}, pasteIcon); return true;
    case 1046: paintToggle(canvas, look(amber, 3, 8, 14), {}, pasteIcon); return true;
    case 1047: paintToggle(canvas, look(amber, 3, 8, 13), {}, diceIcon); return true;
    case 1039: paintToggle(canvas, look(blue, 3, 8, 9), {}, crossIcon); return true;
    case 1042: paintToggle(canvas, look(blue, 3, 8, 12), {}, waveIcon); return true;
    case 1048: paintToggle(canvas, look(blue, 3, 8, 11), {}, diceIcon); return true;
    case 1041: paintToggle(canvas, look(blue, 3, 8, 9), {}, waveIcon); return true;
    case 1108: paintToggle(canvas, look(green, 3, 8, 10), {}, powerIcon); return true;
    case 1117: paintToggle(canvas, look(green, 3, 8, 13), {}, powerIcon); return true;
    case 1102: paintToggle(canvas, look(green, 3, 8, 15), {}, powerIcon); return true;
    case 1049: paintToggle(canvas, look(blue, 2, 8, 5), {}, arrow(Direction::Down)); return true;
    case 1050: paintToggle(canvas, look(blue, 2, 8, 5), {}, arrow(Direction::Left)); return true;
    case 1051: paintToggle(canvas, look(amber, 2, 8, 5), {}, arrow(Direction::Left)); return true;
    case 1052: paintToggle(canvas, look(blue, 2, 8, 5), {}, arrow(Direction::Right)); return true;
    case 1053: paintToggle(canvas, look(amber, 2, 8, 5), {}, arrow(Direction::Right)); return true;
    case 1054: paintToggle(canvas, look(blue, 2, 8, 5), {}, arrow(Direction::Up)); return true;
    case 1115: paintNarrowToggle(canvas, 11, look(blue, 2, 8, 5), {}, arrow(Direction::Left)); return true;
    case 1116: paintNarrowToggle(canvas, 11, look(blue, 2, 8, 5), {}, arrow(Direction::Right)); return true;
    case 1122: paintToggle(canvas, look(blue, 4, 8, 10), {}, arrow(Direction::Right)); return true;
    case 1123: paintToggle(canvas, look(blue, 4, 8, 10), {}, arrow(Direction::Left)); return true;
    case 1044: paintButtonStrip(canvas, cell, {off({"SYN"}), on({"SET"})}); return true;
    case 1089: paintButtonStrip(canvas, look(blue, 3, 7), {off({"ROOT", "KEY"}), on({"IN", "SCALE"})}); return true;
    case 1098: paintButtonStrip(canvas, look(blue, 3, 8), {off({"LIVE"}), on({"STEP"})}); return true;
    case 1092: paintButtonStrip(canvas, cell, {off({"GLOBAL LOOP"}), on({"LANE LOOPS"})}); return true;
    case 1100: paintButtonStrip(canvas, cell, {off({"PATTERN KEYS"}), on({"TRANSPOSE KEYS"})}); return true;
    case 1099:
      paintButtonStrip(canvas, cell, {off({"NOTE ON"}), on({"NOTE TOGGLE"}), on({"HOST"})});
      return true;
    case 1090: paintToggle(canvas, look(blue, 3, 8), {"MANUAL"}); return true;
    case 1109:
      // The recording switch is 43 columns wide.
      paintNarrowToggle(canvas, 43, look(palette::kRed, 3, 8, 6), {"REC"}, [](cairo_t* cr, Box box, Rgb ink) {
        setSource(cr, ink);
        cairo_arc(cr, box.centreX(), box.centreY(), box.w / 2, 0, 6.2832);
        cairo_fill(cr);
      });
      return true;
    case 1114: paintCheckBox(canvas); return true;
    default: return false;
  }
}
