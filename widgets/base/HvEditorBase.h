#pragma once
// What every window of the widget library expects of its editor: bitmaps by
// resource id, a redraw request, the sample-rate and tempo context and two
// mouse hooks the frame calls. The editor implements it; the defaults answer
// nothing. User-interface thread.

class CBitmap;
class HvSystemInfo;

/** The editor as the frame and the widgets see it. */
class HvEditorBase {
 public:
  virtual ~HvEditorBase() = default;

  /** The bitmap of resource `resourceId` (1000..1124 in this window); null by default. */
  virtual CBitmap* getBitmap(long resourceId) {
    (void)resourceId;
    return nullptr;
  }
  /** Asks for the whole window to be drawn at the next idle pass; nothing by default. */
  virtual void requestRedraw() {}
  /** The plug-in's sample-rate and tempo context; null by default. */
  virtual HvSystemInfo* getSystemInfo() { return nullptr; }
  /** Runs before the frame routes a press; nothing by default. */
  virtual void onFrameMouseDown() {}
  /** Runs before the frame routes a move; nothing by default. */
  virtual void onFrameMouseMoved() {}
};
