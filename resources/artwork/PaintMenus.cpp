// Menu faces (one frame per entry, the entry's text kept clear of the
// stepper arrows that lie over both ends of most faces), the pop-up list's
// frame pieces and the context menu's face.

#include "resources/artwork/BitmapPainters.h"

#include <cmath>
#include <string>
#include <vector>

#include "resources/artwork/Draw.h"
#include "resources/artwork/Icons.h"

namespace {

// The stepper arrows cover the left 8 and the right 12 columns of a 44-pixel face.
constexpr Box kFaceText{8, 0, 24, 21};

void menuFace(BitmapCanvas& canvas, cairo_t* cr) {
  fillBox(cr, frameBox(canvas), palette::kSection);
  recessedFace(cr, frameBox(canvas).inset(1), 3, palette::kMenu);
}

void paintTextFaces(BitmapCanvas& canvas, const std::vector<std::string>& entries, double size) {
  canvas.eachFrame([&](cairo_t* cr, int frame) {
    menuFace(canvas, cr);
    drawLabel(canvas, entries[static_cast<std::size_t>(frame)], kFaceText, Align::Centre, {size, true, palette::kText, palette::kMenu});
  });
}

// A value over its unit, both between the arrows.
void paintTwoLineFaces(BitmapCanvas& canvas, const std::vector<std::string>& values, const std::vector<std::string>& units) {
  canvas.eachFrame([&](cairo_t* cr, int frame) {
    menuFace(canvas, cr);
    const auto i = static_cast<std::size_t>(frame);
    drawLabel(canvas, values[i], {kFaceText.x, 2, kFaceText.w, 9}, Align::Centre, {8.5, true, palette::kText, palette::kMenu});
    drawLabel(canvas, units[i], {kFaceText.x, 11, kFaceText.w, 7}, Align::Centre, {6, true, palette::kTextDim, palette::kMenu});
  });
}

// Playback modes as pictures: forward, backward, random, every 2nd, 3rd and 4th step.
void paintPlaybackModes(BitmapCanvas& canvas) {
  canvas.eachFrame([&](cairo_t* cr, int frame) {
    menuFace(canvas, cr);
    const Box inner = frameBox(canvas).inset(5);
    const Rgb ink = palette::kText;
    if (frame == 0) arrowIcon(cr, inner, Direction::Right, ink);
    if (frame == 1) arrowIcon(cr, inner, Direction::Left, ink);
    if (frame == 2) diceIcon(cr, inner.inset(1), ink);
    if (frame >= 3) {
      const int every = frame - 1;
      for (int dot = 0; dot < 4; ++dot) {
        const bool played = dot % every == 0;
        setSource(cr, played ? palette::kZone : Rgb{96, 98, 106});
        cairo_arc(cr, 5.5 + dot * 4, 7.5, played ? 1.6 : 1.0, 0, 6.2832);
        cairo_fill(cr);
      }
      static const char* const kNames[3] = {"2ND", "3RD", "4TH"};
      drawLabel(canvas, kNames[frame - 3], {2, 11, 19, 8}, Align::Centre, {6.5, true, ink, palette::kMenu});
    }
  });
}

void paintContextFace(BitmapCanvas& canvas) {
  cairo_t* cr = canvas.context();
  fillBox(cr, frameBox(canvas), palette::kMenu);
  fillBox(cr, {0, canvas.frameHeight() - 1.0, static_cast<double>(canvas.width()), 1}, palette::kBevelDark);
  drawLabel(canvas, "MIDI LEARN", {4, 0, canvas.width() - 8.0, 11}, Align::Left, {6.5, true, palette::kText, palette::kMenu});
}

// The list frame is cut from one drawn list: borders 5 left, 6 right, 4 at
// the top and 9 at the bottom, with a drop shadow to the right and below.
constexpr int kSkinWidth = 40;
constexpr int kSkinHeight = 40;

cairo_surface_t* drawSkin() {
  cairo_surface_t* skin = cairo_image_surface_create(CAIRO_FORMAT_RGB24, kSkinWidth, kSkinHeight);
  cairo_t* cr = cairo_create(skin);
  fillBox(cr, {0, 0, kSkinWidth, kSkinHeight}, palette::kWindow);
  // Shadow, offset 2 right and 3 down, softening outwards.
  for (int ring = 0; ring < 3; ++ring) {
    roundedRectangle(cr, {2.0 + ring * 0.0, 3.0, kSkinWidth - 2.0 - ring * 0.7, kSkinHeight - 3.0 - ring * 0.9}, 3);
    setSource(cr, {8, 8, 10}, 0.35);
    cairo_fill(cr);
  }
  const Box body{0, 0, kSkinWidth - 2.0, kSkinHeight - 3.0};
  roundedRectangle(cr, body, 2.5);
  setSource(cr, {12, 12, 14});
  cairo_fill(cr);
  // Inside the outline: a light line along the top and the left, a shade along the right and the bottom.
  fillBox(cr, {1, 1, body.w - 2, body.h - 2}, {40, 40, 43});
  fillBox(cr, {1, 1, body.w - 3, 1}, {80, 80, 86});
  fillBox(cr, {1, 1, 1, body.h - 3}, {80, 80, 86});
  fillBox(cr, {2, 2, body.w - 4, body.h - 4}, palette::kMenu);
  cairo_destroy(cr);
  cairo_surface_flush(skin);
  return skin;
}

void paintSkinPiece(BitmapCanvas& canvas) {
  struct Piece {
    int id;
    int x;
    int y;
  };
  // Where each piece lies in the drawn list (sizes come from the table).
  const Piece pieces[] = {{1030, 0, 0},  {1027, 34, 0},  {1022, 10, 0},  {1024, 0, 31},
                          {1025, 34, 31}, {1023, 10, 31}, {1029, 0, 10},  {1026, 34, 10}};
  for (const Piece& piece : pieces) {
    if (piece.id != canvas.info().id) continue;
    cairo_surface_t* skin = drawSkin();
    cairo_t* cr = canvas.context();
    cairo_set_source_surface(cr, skin, -piece.x, -piece.y);
    cairo_paint(cr);
    cairo_surface_destroy(skin);
  }
}

}  // namespace

bool paintMenuPart(BitmapCanvas& canvas) {
  switch (canvas.info().id) {
    case 1033:
      paintTwoLineFaces(canvas, {"1", "2", "4", "8", "16", "32"}, {"STEP", "STEPS", "STEPS", "STEPS", "STEPS", "STEPS"});
      return true;
    case 1093: paintTextFaces(canvas, {"OFF", "1/16", "1/8", "1/4", "1/2", "1/1"}, 8); return true;
    case 1094:
      paintTextFaces(canvas, {"1/1", "1/2", "1/2T", "1/4", "1/4T", "1/8", "1/8T", "1/16", "1/16T", "1/32"}, 7.5);
      return true;
    case 1078: paintPlaybackModes(canvas); return true;
    case 1028: paintContextFace(canvas); return true;
    case 1022: case 1023: case 1024: case 1025: case 1026: case 1027: case 1029: case 1030:
      paintSkinPiece(canvas);
      return true;
    default: return false;
  }
}
