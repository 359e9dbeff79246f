#pragma once
// A headless 1000 x 702 editor frame for widget tests: the frame in a
// headless window, a page mask, shortcuts for events and idle passes, and
// probes of what was drawn (mean colour of a region with a tolerance, the
// strip frame a rectangle shows). Tests read control state first and
// pictures through these probes, never golden images.

#include <string>
#include <vector>

#include "platform/gui/vstgui/CBitmap.h"
#include "platform/gui/vstgui/HeadlessWindow.h"
#include "platform/gui/vstgui/VSTGUIEditorInterface.h"
#include "widgets/base/HvEditorBase.h"
#include "widgets/base/HvFrame.h"
#include "widgets/lanes/GroupFlagSet.h"

namespace testing_support {

/** Records the begin and end of edits as "begin <tag>" and "end <tag>". */
class EditRecorder : public VSTGUIEditorInterface {
 public:
  void beginEdit(long index) override { log.push_back("begin " + std::to_string(index)); }
  void endEdit(long index) override { log.push_back("end " + std::to_string(index)); }
  std::vector<std::string> log;
};

/** The frame of a test, with its window. */
class WidgetRig {
 public:
  static constexpr int kWidth = 1000;
  static constexpr int kHeight = 702;

  /** A frame of 1000 x 702 for `editorBase` (null: one that answers nothing); page 0 is on. */
  explicit WidgetRig(HvEditorBase* editorBase = nullptr);
  ~WidgetRig();
  WidgetRig(const WidgetRig&) = delete;
  WidgetRig& operator=(const WidgetRig&) = delete;

  /** Adds `control` to the frame and answers it. */
  template <typename Control>
  Control* add(Control* control) {
    frame->addView(control);
    return control;
  }

  CMouseEventResult press(CCoord x, CCoord y, long buttons = kLButton) { return window.press(x, y, buttons); }
  CMouseEventResult move(CCoord x, CCoord y) { return window.move(x, y); }
  CMouseEventResult release(CCoord x, CCoord y) { return window.release(x, y); }
  /** A press and its release at the same point; answers the press's result. */
  CMouseEventResult click(CCoord x, CCoord y, long buttons = kLButton);
  /** A press at `from`, a move to `to` and the release there. */
  CMouseEventResult drag(CPoint from, CPoint to, long buttons = kLButton);
  bool wheel(CCoord x, CCoord y, float distance, long modifiers = 0) {
    return window.wheel(x, y, distance, kMouseWheelAxisY, modifiers);
  }
  /** `passes` idle passes of the frame (drawing included). */
  void idle(int passes = 1);

  /** The window's surface. */
  cairo_surface_t* surface() { return window.surface(); }
  /** The mean colour of the rectangle. */
  CColor meanColour(const CRect& rect);
  /** True when the rectangle's mean colour is within `tolerance` of `colour` in every channel. */
  bool regionIs(const CRect& rect, CColor colour, int tolerance = 2);
  /** The strip frame the rectangle shows (frames `frameHeight` high, 0: the rectangle's height). */
  int frameShownIn(const CRect& rect, const CBitmap& strip, int frameHeight = 0, CColor ground = kBlackCColor);

  HeadlessWindow window{kWidth, kHeight};
  EditRecorder edits;
  GroupFlagSet pages;
  HvFrame* frame;
};

/**
 * The frame of `strip` (frames `frameHeight` high, 0: the rectangle's
 * height) whose pixels, drawn over `ground`, lie nearest to what `surface`
 * shows in `rect` (the first of equally near ones); −1 for an empty
 * rectangle or a strip without a whole frame.
 */
int frameShownIn(cairo_surface_t* surface, const CRect& rect, const CBitmap& strip, int frameHeight = 0,
                 CColor ground = kBlackCColor);

/** A strip of `frames` frames of width x frameHeight, frame k all (40 + 20k mod 256, 255 - 10k, 7k, 255). */
RgbaImage numberedStrip(int width, int frameHeight, int frames);

}  // namespace testing_support
