#pragma once
// A two-frame bitmap button that opens a local file or folder with the shell
// on a release inside it; by default the product's manual under the install
// folder. It reports nothing to its listener. User-interface thread.

#include <string>

#include "widgets/base/HvControl.h"

/** A link to a local file. */
class HvLocalLink : public HvControl {
 public:
  /**
   * A link to `path`; with a null or empty path, to the manual: the install
   * folder's "Manual" folder and, unless `folderOnly`, "Manual.htm" in it.
   */
  HvLocalLink(long left, long top, long right, long bottom, CControlListener* listener, long tag, HvFrame* frame,
              const char* path, bool folderOnly);

  /** What a release inside opens; "empty..." when the install folder is not known (then nothing opens). */
  const std::string& getPath() const { return path; }
  /** A second bitmap drawn instead of the background while `useAlt` (not owned). */
  void setAltBitmap(CBitmap* bitmap, bool useAlt);
  bool isPressed() const { return pressed; }

  /** Frame 0 of its bitmap at rest, frame 1 while pressed. */
  void draw(CDrawContext* context) override;
  CMouseEventResult onMouseDown(CPoint& where, const long& buttons) override;
  /** Handled; nothing else. */
  CMouseEventResult onMouseMoved(CPoint& where, const long& buttons) override;
  /** Opens the path when released inside while shown. */
  CMouseEventResult onMouseUp(CPoint& where, const long& buttons) override;

 private:
  CBitmap* altBitmap = nullptr;
  std::string path;
  bool opens = true;  ///< false for the manual of an unknown install folder
  bool useAltBitmap = false;
  bool pressed = false;
};
