#pragma once
// The editor's test rig: the real plug-in under the host adapter in an RTAS
// host, with the window-building editor installed (the window's own sections
// or a test's), given a port at (0, 0, 702, 1000) so that the editor opens
// in the adapter's child window, a headless one. Events go to the child in
// window pixels; each idle pass runs one 32-frame block first, as a host
// idles between audio callbacks; the probes read the child's pixels.

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "editor/HvUniClientEditor.h"
#include "host/HvRTASWrapperProcess.h"
#include "host/PlugInFactory.h"
#include "platform/gui/vstgui/HeadlessWindow.h"
#include "platform/gui/vstgui/HeadlessWindowMaker.h"
#include "platform/rtas/RtasHost.h"
#include "plugin/HvUniClient.h"
#include "foundation/HvZoneHandlerInterface.h"
#include "widgets/lanes/HvStepLine.h"
#include "widgets/lanes/HvTableXY.h"

namespace testing_support {

class EditorRig {
 public:
  /** The rig with the window's own sections. */
  EditorRig();
  /**
   * The rig whose editor builds `sections` (kept: it must outlive the rig);
   * its plug-ins come from `factory` (kept; null: the plug-in itself).
   */
  explicit EditorRig(WindowSectionList sections, const PlugInFactory* factory = nullptr);
  ~EditorRig();
  EditorRig(const EditorRig&) = delete;
  EditorRig& operator=(const EditorRig&) = delete;

  /** One more process of the same kind, its editor open in its own child (for two windows at once). */
  RtasHostedProcess* addProcess();

  RtasHost& host() { return *host_; }
  RtasHostedProcess& hosted() { return *hosted_; }
  HvRTASWrapperProcess& wrapper() const;
  HvUniClient& plugin() const;
  /** The window-building editor of the plug-in. */
  HvUniClientEditor& editor() const;
  /** The editor's frame while open (null after a close). */
  HvFrame* frame() const { return editor().getFrame(); }
  /** The adapter's child window's headless window (null while the editor is closed). */
  HeadlessWindow* window() const;

  CMouseEventResult press(CCoord x, CCoord y, long buttons = kLButton) { return window()->press(x, y, buttons); }
  CMouseEventResult move(CCoord x, CCoord y) { return window()->move(x, y); }
  CMouseEventResult release(CCoord x, CCoord y) { return window()->release(x, y); }
  /** A press and its release at the same point; answers the press's result. */
  CMouseEventResult click(CCoord x, CCoord y, long buttons = kLButton);
  /** A press at `from`, moves a pixel at a time to `to`, the release there. */
  CMouseEventResult drag(CPoint from, CPoint to, long buttons = kLButton);
  bool wheel(CCoord x, CCoord y, float distance, long modifiers = 0) {
    return window()->wheel(x, y, distance, kMouseWheelAxisY, modifiers);
  }
  /** `passes` idle passes, each after one 32-frame block. */
  void idle(int passes = 1);

  /** The child's surface. */
  cairo_surface_t* surface() const { return window()->surface(); }
  CColor meanColour(const CRect& rect) const;
  bool regionIs(const CRect& rect, CColor colour, int tolerance = 2) const;
  /** The frame of bitmap `stripId` (frames `frameHeight` high, 0: the rectangle's) that `rect` shows. */
  int frameShownIn(const CRect& rect, long stripId, int frameHeight = 0, CColor ground = kBlackCColor) const;

  // --- What the window shows and edits ---
  /** The control of `tag` in the frame (the first of that tag, a late view included), or null. */
  HvControl* controlOf(long tag) const;
  /**
   * The info line's text with the mouse resting on (x, y): the mouse moves
   * there, a few idle passes run, and the one shown info display's text and
   * value text are read; empty when none shows, "<several>" when more do.
   */
  std::string infoLineAt(CCoord x, CCoord y);
  /** The values of a lane's current row, as stored. */
  static std::vector<float> laneRow(HvTableXY& lane);
  /** Sets step `step` of a lane's current row to `value` as it stands. */
  static void setLaneStep(HvTableXY& lane, int step, float value);
  /** The steps of a list or button line's current row. */
  static std::vector<float> lineSteps(const HvStepLine& line);
  /** The first keys (steps) and last of the first zone the handler edits; {-1, -1} without one. */
  static std::pair<int, int> zoneRange(const HvZoneHandlerInterface& zones);

 private:
  std::unique_ptr<RtasHost> host_;
  HeadlessWindowMaker maker_;
  win::WindowMaker* previousMaker_ = nullptr;
  PluginEditorFactory previousFactory_ = nullptr;
  RtasHostedProcess* hosted_ = nullptr;
};

}  // namespace testing_support
