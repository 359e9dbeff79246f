// The choice grids that open over a choice lane: the grid of every choice,
// the same grid with every cell marked as the current choice, and with
// every cell lit as hovered (the view shows only the part over one cell of
// the last two).

#include "resources/artwork/BitmapPainters.h"

#include "resources/artwork/ChoiceCells.h"
#include "resources/artwork/Draw.h"

namespace {

enum class GridLayer { Choices, Current, Hover };

struct GridLayout {
  int columns;
  int rows;
  int left;
  int top;
  int right;
  int bottom;
  ChoiceCellPainter painter;
};

// The panel under the cells; its margins are the list's.
void gridPanel(cairo_t* cr, const BitmapCanvas& canvas) {
  const Box box = frameBox(canvas);
  fillBox(cr, box, {12, 12, 14});
  fillBox(cr, box.inset(1), {80, 80, 86});
  fillBox(cr, {2, 2, box.w - 3, box.h - 3}, {40, 40, 43});
  fillBox(cr, {2, 2, box.w - 4, box.h - 4}, palette::kMenu);
}

void paintGrid(BitmapCanvas& canvas, const GridLayout& layout, int layoutHeight, GridLayer layer) {
  cairo_t* cr = canvas.context();
  gridPanel(cr, canvas);
  const int cellWidth = (canvas.width() - layout.left - layout.right) / layout.columns;
  const int cellHeight = (layoutHeight - layout.top - layout.bottom) / layout.rows;
  for (int k = 0; k < layout.columns * layout.rows; ++k) {
    const Box cell{static_cast<double>(layout.left + (k % layout.columns) * cellWidth),
                   static_cast<double>(layout.top + (k / layout.columns) * cellHeight), static_cast<double>(cellWidth),
                   static_cast<double>(cellHeight)};
    layout.painter(canvas, cr, cell, k);
    if (layer == GridLayer::Choices) continue;
    // The current choice wears a ring in the zone colour, the hovered one a white ring.
    setSource(cr, layer == GridLayer::Current ? palette::kZone : Rgb{250, 250, 252});
    cairo_set_line_width(cr, 1);
    cairo_rectangle(cr, cell.x + 0.5, cell.y + 0.5, cell.w - 1, cell.h - 1);
    cairo_stroke(cr);
  }
}

}  // namespace

bool paintChoiceGrid(BitmapCanvas& canvas) {
  const GridLayout chords{6, 9, 8, 5, 8, 11, chordCell};
  const GridLayout octaves{1, 4, 8, 5, 8, 11, octaveCell};
  const GridLayout numbers{4, 4, 8, 5, 8, 9, slotNumberCell};
  const GridLayout bends{4, 5, 8, 5, 8, 11, bendCell};
  const GridLayout targets{1, 17, 8, 5, 8, 11, randomTargetCell};
  const GridLayout rolls{6, 3, 8, 5, 8, 11, rollCell};
  const int h = canvas.frameHeight();
  switch (canvas.info().id) {
    case 1066: paintGrid(canvas, chords, h, GridLayer::Current); return true;
    case 1067: paintGrid(canvas, chords, h, GridLayer::Hover); return true;
    case 1068: paintGrid(canvas, chords, h, GridLayer::Choices); return true;
    case 1069: paintGrid(canvas, octaves, h, GridLayer::Current); return true;
    case 1070: paintGrid(canvas, octaves, h, GridLayer::Hover); return true;
    case 1071: paintGrid(canvas, octaves, h, GridLayer::Choices); return true;
    // The current-choice picture of the number grid is two rows taller; its cells lie as in the grid.
    case 1072: paintGrid(canvas, numbers, 79, GridLayer::Current); return true;
    case 1073: paintGrid(canvas, numbers, h, GridLayer::Hover); return true;
    case 1074: paintGrid(canvas, numbers, h, GridLayer::Choices); return true;
    case 1075: paintGrid(canvas, bends, h, GridLayer::Current); return true;
    case 1076: paintGrid(canvas, bends, h, GridLayer::Hover); return true;
    case 1077: paintGrid(canvas, bends, h, GridLayer::Choices); return true;
    case 1079: paintGrid(canvas, targets, h, GridLayer::Current); return true;
    case 1080: paintGrid(canvas, targets, h, GridLayer::Hover); return true;
    case 1081: paintGrid(canvas, targets, h, GridLayer::Choices); return true;
    case 1082: paintGrid(canvas, rolls, h, GridLayer::Current); return true;
    case 1083: paintGrid(canvas, rolls, h, GridLayer::Hover); return true;
    case 1084: paintGrid(canvas, rolls, h, GridLayer::Choices); return true;
    default: return false;
  }
}
