#include "editor/window/ListLanes.h"

#include "editor/HvUniClientEditor.h"
#include "widgets/views/HvListLineView.h"

namespace window_sections {

HvControl* placeListLane(WindowBuilder& b, HvListLine& line, const ListLaneLook& look) {
  auto* view = new HvListLineView(look.rect, &b.editor(), look.tag, b.frame());
  view->setLine(&line, b.bitmap(look.cells), nullptr, look.menuOffsetY, true, look.menuOffsetX);
  view->setupMenu(look.columns, look.rows, true, b.bitmap(look.grid), b.bitmap(look.current), b.bitmap(look.hover), 8,
                  5, 8, 11);
  b.place(view, 0, true);
  b.controls().setLaneView(look.tag, view);
  return view;
}

}  // namespace window_sections
