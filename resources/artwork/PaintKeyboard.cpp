// The on-screen keyboard: white and black keys at rest and pressed, the
// strip above it that switches the keyboard mode, and the two key overlays
// that mark each key's role (transparent but for the marks).

#include "resources/artwork/BitmapPainters.h"

#include <cmath>
#include <cstdio>
#include <string>

#include "resources/artwork/ButtonFace.h"
#include "resources/artwork/Draw.h"

namespace {

constexpr Rgb kWhiteTop{238, 239, 242};
constexpr Rgb kWhiteBottom{204, 206, 212};
constexpr Rgb kPressedTop{176, 216, 236};
constexpr Rgb kPressedBottom{116, 176, 210};

void paintWhiteKey(BitmapCanvas& canvas, bool markC) {
  canvas.eachFrame([&](cairo_t* cr, int frame) {
    const bool pressed = frame == 1;
    const double w = canvas.width();
    const double h = canvas.frameHeight();
    fillBox(cr, {0, 0, w, h}, {18, 18, 21});
    fillGradient(cr, {0, 0, w - 1, h - 1}, pressed ? kPressedTop : kWhiteTop, pressed ? kPressedBottom : kWhiteBottom, 2);
    fillBox(cr, {0, 0, w - 1, 2}, {120, 122, 130});  // the shadow of the strip above
    if (!pressed) fillBox(cr, {1, h - 4, w - 3, 2}, {184, 186, 194});
    if (markC) {
      const Rgb ground = pressed ? mix(kPressedTop, kPressedBottom, 0.75) : mix(kWhiteTop, kWhiteBottom, 0.75);
      drawLabel(canvas, "C", {0, h - 16, w - 1, 9}, Align::Centre, {7.5, true, {40, 42, 48}, ground});
    }
  });
}

void paintBlackKey(BitmapCanvas& canvas) {
  canvas.eachFrame([&](cairo_t* cr, int frame) {
    const bool pressed = frame == 1;
    const double w = canvas.width();
    const double h = canvas.frameHeight();
    fillBox(cr, {0, 0, w, h}, {8, 8, 10});
    fillGradient(cr, {1, 0, w - 2, h - 2}, pressed ? Rgb{40, 120, 160} : Rgb{52, 53, 60}, pressed ? Rgb{22, 70, 96} : Rgb{16, 16, 19}, 2);
    fillBox(cr, {3, h - 7, w - 6, 3}, pressed ? Rgb{70, 150, 190} : Rgb{62, 63, 70});
  });
}

// Keyboard mode 0 splits the keys: 16 pattern keys, 8 function keys, then
// the transposition keys; mode 1 makes every key a transposition key.
void paintModeStrip(BitmapCanvas& canvas) {
  struct Section {
    double left;
    double right;
    const char* label;
  };
  const Section split[] = {{0, 216, "PATTERNS 1-16"}, {216, 336, "FUNCTIONS"}, {336, 672, "TRANSPOSE -12 ... +12"}};
  const Section full[] = {{0, 672, "TRANSPOSE -24 ... +24"}};
  canvas.eachFrame([&](cairo_t* cr, int frame) {
    const double h = canvas.frameHeight();
    fillBox(cr, {0, 0, static_cast<double>(canvas.width()), h}, palette::kSection);
    const bool lit = frame == 1;
    ButtonLook look;
    look.accent = palette::kBlue;
    const Rgb face = faceColour(look, lit);
    auto sections = lit ? std::vector<Section>(std::begin(full), std::end(full)) : std::vector<Section>(std::begin(split), std::end(split));
    for (const Section& section : sections) {
      const Box box{section.left + 1, 2, section.right - section.left - 2, h - 4};
      raisedFace(cr, box, 3, face);
      const Rgb ground = shade(face, -0.04);
      drawLabel(canvas, section.label, box, Align::Centre, {8, true, inkFor(ground, lit), ground});
    }
    const Box mode{674, 2, 22, h - 4};
    recessedFace(cr, mode, 3, palette::kDisplay);
    drawLabel(canvas, lit ? "2" : "1", mode, Align::Centre, {8, true, palette::kLamp, palette::kDisplay});
  });
}

bool isBlack(int key) {
  const int s = key % 12;
  return s == 1 || s == 3 || s == 6 || s == 8 || s == 10;
}

std::string signedNumber(int value) {
  char text[8];
  std::snprintf(text, sizeof text, value > 0 ? "+%d" : "%d", value);
  return text;
}

// One mark per key (frame i for key 36 + i): its role's colour and number; the lower half of the frame holds the same mark lit.
void paintKeyOverlay(BitmapCanvas& canvas, bool fullKeyboard) {
  canvas.eachFrame([&](cairo_t* cr, int frame) {
    const int key = 36 + frame;
    Rgb colour = palette::kGreen;
    std::string text;
    if (fullKeyboard) {
      text = signedNumber(key - 60);
    } else if (key <= 51) {
      colour = palette::kBlue;
      text = std::to_string(key - 35);
    } else if (key <= 59) {
      colour = mix(palette::kAmber, Rgb{0, 0, 0}, 0.25);
      text = "F" + std::to_string(key - 51);
    } else {
      text = signedNumber(key - 72);
    }
    const bool black = isBlack(key);
    for (int half = 0; half < 2; ++half) {
      const Rgb fill = half == 0 ? colour : shade(colour, 0.3);
      const Box tag = black ? Box{2, 19.0 + half * 49, 13, 10} : Box{3, 36.0 + half * 49, 18, 10};
      roundedRectangle(cr, tag, 3);
      setSource(cr, fill);
      cairo_fill(cr);
      const Rgb ink = contrastRatio({255, 255, 255}, fill) >= 4.5 ? Rgb{255, 255, 255} : Rgb{12, 12, 14};
      drawLabel(canvas, text, tag, Align::Centre, {text.size() > 2 ? 7 : 8.5, true, ink, fill});
    }
  });
}

}  // namespace

bool paintKeyboardPart(BitmapCanvas& canvas) {
  switch (canvas.info().id) {
    case 1014: paintWhiteKey(canvas, false); return true;
    case 1018: paintWhiteKey(canvas, true); return true;
    case 1015: paintBlackKey(canvas); return true;
    case 1106: paintModeStrip(canvas); return true;
    case 1021: paintKeyOverlay(canvas, false); return true;
    case 1107: paintKeyOverlay(canvas, true); return true;
    default: return false;
  }
}
