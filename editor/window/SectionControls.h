#pragma once
// What the window's sections share when they make their controls: where a
// control's plug-in value lives, the push and toggle buttons of the bitmap
// strips, the lane views bound to the plug-in's lanes, the menus showing a
// strip's frame, the hidden page menus and the key overlays.
// User-interface thread, inside the editor's open.

#include <span>

#include "editor/HvUniClientEditor.h"
#include "editor/WindowBuilder.h"
#include "plugin/HvUniClient.h"
#include "widgets/base/HvBoundValue.h"
#include "widgets/controls/HvButton.h"
#include "widgets/controls/HvKnob.h"
#include "widgets/views/HvTableView.h"

class HvOptionMenu;
class HvPolyObjectView;

namespace window_sections {

/** The normalised value the plug-in stored for index `tag`. */
inline HvBoundValue storedValueOf(WindowBuilder& b, int tag) { return HvBoundValue(&b.plugin()->record(tag).normalised); }

/** The value the plug-in derived for index `tag` (a switch's state 0 or 1, a choice's index). */
inline HvBoundValue derivedValueOf(WindowBuilder& b, int tag) { return HvBoundValue(&b.plugin()->record(tag).value); }

/** The control of `tag` an earlier section placed in the frame (the first of that tag), or null. */
template <class Control = HvControl>
Control* placedControl(WindowBuilder& b, long tag) {
  HvFrame* frame = b.frame();
  for (long i = 0; i < frame->getNbViews(); ++i) {
    auto* control = dynamic_cast<Control*>(frame->getView(i));
    if (control != nullptr && control->getTag() == tag) return control;
  }
  return nullptr;
}

/** Button modes of the window. */
inline constexpr long kPushButton = 0;
inline constexpr long kToggleButton = 1;

/** A button over the frames of bitmap `bitmapId`, showing `value` (unbound: its own state), not yet placed. */
inline HvButton* boundButton(WindowBuilder& b, const CRect& r, long tag, long bitmapId, long mode,
                             const HvBoundValue& value, unsigned char initial = 0) {
  auto* button = new HvButton(r.left, r.top, r.right, r.bottom, &b.editor(), tag, b.frame(), nullptr, initial, mode);
  button->setBackground(b.bitmap(bitmapId));
  button->setBoundValue(value);
  return button;
}

/** A button over the frames of bitmap `bitmapId`, showing the plug-in's state of `tag`, not yet placed. */
inline HvButton* stateButton(WindowBuilder& b, const CRect& r, long tag, long bitmapId, long mode,
                             unsigned char initial = 0) {
  return boundButton(b, r, tag, bitmapId, mode, derivedValueOf(b, static_cast<int>(tag)), initial);
}

/** A knob over `frameCount` frames of `frameHeight` of bitmap `bitmapId`, following the stored value of `tag`. */
inline HvKnob* boundKnob(WindowBuilder& b, const CRect& r, long tag, long bitmapId, int frameHeight, int frameCount,
                         float dragScale, float initial, float defaultValue) {
  auto* knob = new HvKnob(r.left, r.top, r.right, r.bottom, &b.editor(), tag, b.frame(), b.bitmap(bitmapId),
                          frameHeight, frameCount, dragScale);
  knob->bindValue(storedValueOf(b, tag), 1.0f, 0.0f);
  knob->setValue(initial);
  knob->setDefaultValue(defaultValue);
  return knob;
}

/** The five colours of a lane view: background, current-step fill, reference lines, step fill, connecting lines. */
struct LaneColours {
  CColor background, currentStep, reference, step, lines;
};

/** A lane view of `table` drawn with `frameCount` frames of bitmap `bitmapId`, not yet placed. */
inline HvTableView* laneView(WindowBuilder& b, const CRect& r, long tag, HvTable* table, long bitmapId,
                             int frameCount, const LaneColours& colours) {
  auto* view = new HvTableView(r, &b.editor(), tag, b.frame(), true);
  view->setTable(table);
  view->backgroundColor = colours.background;
  view->barColor = colours.currentStep;
  view->gridColor = colours.reference;
  view->secondBarColor = colours.step;
  view->stepLineColor = colours.lines;
  view->setStepBitmap(b.bitmap(bitmapId), frameCount);
  return view;
}

/** The list look of the window's menus with the fonts most take: picture font 0 for the control and its face, picture font 1 for the list. */
void setWindowMenuLook(WindowBuilder& b, HvOptionMenu* menu);

/**
 * A page selector's hidden menu: style 2, following the derived value of
 * `tag`, `entries` entries "entry", list layout 0, 16, 0, 0, 0; in the frame
 * on no page and never shown.
 */
HvOptionMenu* placeHiddenPageMenu(WindowBuilder& b, const CRect& r, long tag, int entries);

/**
 * A menu whose face is frame (current entry) of `strip` (frames
 * `frameHeight` high), following the derived value of `tag`, with the
 * window's list look and fonts: list colour `list`, outline `outline`, its
 * list opening at `popupOffset` from the click, `entries` in order, entry 0
 * current; not yet placed.
 */
HvOptionMenu* stripMenu(WindowBuilder& b, const CRect& r, long tag, long strip, long frameHeight, CColor list,
                        CColor outline, CPoint popupOffset, std::span<const char* const> entries);



/** A key overlay over the keyboard drawing the plug-in's key objects of keyboard `mode` (0, 1) from `objects`, placed in `group`. */
HvPolyObjectView* placeKeyOverlay(WindowBuilder& b, long tag, long objects, int mode, int group);

}  // namespace window_sections
