// The shared button face.

#include "resources/artwork/ButtonFace.h"

#include <algorithm>
#include <cmath>

Rgb faceColour(const ButtonLook& look, bool lit) {
  return lit ? look.accent : palette::kRaised;
}

Rgb inkFor(Rgb ground, bool lit) {
  if (!lit) return palette::kTextDim;
  const Rgb light{248, 249, 252};
  const Rgb dark{14, 15, 17};
  return contrastRatio(light, ground) >= contrastRatio(dark, ground) ? light : dark;
}

void paintButtonState(BitmapCanvas& canvas, Box box, const ButtonLook& look, const ButtonState& state) {
  cairo_t* cr = canvas.context();
  const Rgb face = faceColour(look, state.lit);
  raisedFace(cr, box, look.radius, face);
  // The label sits on the face's middle shade.
  const Rgb ground = shade(face, -0.04);
  const Rgb ink = inkFor(ground, state.lit);
  Box content = box.inset(2);
  if (look.ledBar) {
    const Box bar{std::round(box.x + box.w * 0.2), std::round(box.y + 4), std::round(box.w * 0.6), 3};
    roundedRectangle(cr, bar, 1.5);
    setSource(cr, state.lit ? shade(look.accent, 0.45) : palette::kBevelDark);
    cairo_fill(cr);
    content = {box.x + 2, bar.bottom() + 1, box.w - 4, box.bottom() - bar.bottom() - 3};
  }
  const TextStyle style{look.textSize, true, ink, ground};
  const double lineHeight = std::round(look.textSize * 1.15);
  if (state.icon && state.lines.empty()) {
    const double size = look.iconSize > 0 ? look.iconSize : std::min(content.w, content.h) - 2;
    state.icon(cr, {content.centreX() - size / 2, content.centreY() - size / 2, size, size}, ink);
    return;
  }
  double textLeft = content.x;
  double textWidthAvailable = content.w;
  if (state.icon) {
    const double size = look.iconSize > 0 ? look.iconSize : content.h * 0.6;
    double widest = 0;
    for (const std::string& line : state.lines) widest = std::max(widest, textWidth(canvas, line, style));
    const double group = size + 5 + widest;
    const double left = std::round(content.centreX() - group / 2);
    state.icon(cr, {left, content.centreY() - size / 2, size, size}, ink);
    textLeft = left + size + 5;
    textWidthAvailable = widest + 1;
  }
  const double blockHeight = lineHeight * static_cast<double>(state.lines.size());
  double top = content.centreY() - blockHeight / 2;
  for (const std::string& line : state.lines) {
    drawLabel(canvas, line, {textLeft, top, textWidthAvailable, lineHeight}, state.icon ? Align::Left : Align::Centre, style);
    top += lineHeight;
  }
}

void paintButtonStrip(BitmapCanvas& canvas, const ButtonLook& look, const std::vector<ButtonState>& states) {
  canvas.eachFrame([&](cairo_t*, int frame) {
    const ButtonState& state = states[static_cast<std::size_t>(std::min<int>(frame, static_cast<int>(states.size()) - 1))];
    paintButtonState(canvas, frameBox(canvas), look, state);
  });
}
