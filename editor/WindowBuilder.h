#pragma once
// What the window's sections build with while the editor opens its window:
// the construction pattern's closing steps (into the frame, onto the list of
// learnable controls, into its page group), the info displays of the info
// line, the late views (step cursors and info displays, added above every
// other view in the tail), the editor's services (bitmaps, fonts, the plug-in)
// and the controls later code addresses. It exists only while open runs.
// User-interface thread.

#include <utility>
#include <vector>

#include "editor/EditorControls.h"
#include "widgets/base/HvBoundValue.h"
#include "widgets/controls/ValueToText.h"

class CBitmap;
class CFontDesc;
class GroupFlagSet;
class HvControl;
class HvDisplay;
class HvFrame;
class HvPictureFont;
class HvUniClient;
class HvUniClientEditor;

/** The builder of one opening of the window. */
class WindowBuilder {
 public:
  /** The info line's rectangle, and the wider one of six modulation-track displays. */
  enum class InfoLine { standard, wide };

  explicit WindowBuilder(HvUniClientEditor& editor);
  WindowBuilder(const WindowBuilder&) = delete;
  WindowBuilder& operator=(const WindowBuilder&) = delete;

  HvUniClientEditor& editor() { return editor_; }
  /** The plug-in the controls bind to (null only for an editor of another effect). */
  HvUniClient* plugin();
  HvFrame* frame();
  /** The editor's page bits, for every control's group. */
  GroupFlagSet* groups();
  /** The cached bitmap `id` (1000..1124). */
  CBitmap* bitmap(long id);
  /** The editor's picture font 0 or 1. */
  HvPictureFont* pictureFont(int which);
  /** The editor's "Arial" 12. */
  CFontDesc* defaultFont();
  EditorControls& controls();

  /**
   * The construction pattern's closing steps for a control the frame shows:
   * adds it to the frame, appends it to the learnable controls when
   * `learnable`, gives it `group`. Answers the control.
   */
  template <class Control>
  Control* place(Control* control, int group, bool learnable = false) {
    addToFrame(control);
    setUp(control, group, learnable);
    return control;
  }
  /** The same for a control the frame does not hold itself (a sub-menu, a container's child): learnable, group. */
  void setUp(HvControl* control, int group, bool learnable = false);

  /**
   * An info display with a fixed text: on the info line over bitmap 1020 in
   * picture font 0, number format 3.0, hidden, in `group`, a late view. The
   * tail attaches it to `control` (null: attach it later with attachInfo).
   */
  HvDisplay* infoText(HvControl* control, long tag, const char* text, int group = 0,
                      InfoLine line = InfoLine::standard);
  /**
   * An info display of a value: as infoText, showing `value` (normalised in
   * minimum .. maximum) after `label`, with `unit` after it or the text of
   * `convert` in its place (each may be null).
   */
  HvDisplay* infoValue(HvControl* control, long tag, const HvBoundValue& value, const char* label,
                       const char* unit = nullptr, HvValueToText convert = nullptr, int group = 0,
                       InfoLine line = InfoLine::standard, float maximum = 1.0f, float minimum = 0.0f);
  /** The tail attaches `display` to `control` (as its info source too when `linked`). */
  void attachInfo(HvControl* control, HvDisplay* display, bool linked = false);
  /** A view the tail adds after every other view (a step cursor, an info display), in this order. */
  void addLateView(HvControl* view);

  /** What the tail works through, in the order it was given. */
  struct InfoAttachment {
    HvControl* control;
    HvDisplay* display;
    bool linked;
  };
  const std::vector<HvControl*>& lateViews() const { return lateViews_; }
  const std::vector<HvControl*>& learnable() const { return learnable_; }
  const std::vector<InfoAttachment>& infoAttachments() const { return infoAttachments_; }

 private:
  void addToFrame(HvControl* control);
  HvDisplay* makeInfoDisplay(HvDisplay* display, int group);

  HvUniClientEditor& editor_;
  std::vector<HvControl*> lateViews_;
  std::vector<HvControl*> learnable_;
  std::vector<InfoAttachment> infoAttachments_;
};
