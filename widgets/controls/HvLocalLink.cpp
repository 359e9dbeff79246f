// The local link: its path, its two frames, opening through the shell.

#include "widgets/controls/HvLocalLink.h"

#include "foundation/ManualPath.h"
#include "platform/gui/vstgui/CBitmap.h"
#include "platform/win/ShellExecute.h"

HvLocalLink::HvLocalLink(long left, long top, long right, long bottom, CControlListener* listener, long tag,
                         HvFrame* frame, const char* linkPath, bool folderOnly)
    : HvControl(CRect(left, top, right, bottom), listener, tag, frame, nullptr) {
  if (linkPath != nullptr && linkPath[0] != '\0') {
    path = linkPath;
    return;
  }
  ManualLocation manual = manualLocation(folderOnly);
  path = std::move(manual.path);
  opens = manual.found;
}

void HvLocalLink::setAltBitmap(CBitmap* bitmap, bool useAlt) {
  altBitmap = bitmap;
  useAltBitmap = useAlt;
}

void HvLocalLink::draw(CDrawContext* context) {
  if (!isVisibleOnPage()) return;
  if (CBitmap* bitmap = useAltBitmap ? altBitmap : pBackground) {
    const CPoint source(0, pressed ? size.height() : 0);
    if (bTransparencyEnabled) {
      bitmap->drawTransparent(context, size, source);
    } else {
      bitmap->draw(context, size, source);
    }
  }
  setDirty(false);
}

CMouseEventResult HvLocalLink::onMouseDown(CPoint& where, const long&) {
  if (!size.pointInsideWithEdges(where) || !getMouseEnabled()) return kMouseEventNotHandled;
  pressed = true;
  setDirty(true);
  return kMouseEventHandled;
}

CMouseEventResult HvLocalLink::onMouseMoved(CPoint&, const long&) { return kMouseEventHandled; }

CMouseEventResult HvLocalLink::onMouseUp(CPoint& where, const long&) {
  pressed = false;
  setDirty(true);
  if (!isVisibleOnPage() || !size.pointInsideWithEdges(where)) return kMouseEventNotHandled;
  if (opens) win::ShellExecuteA(nullptr, "open", path.c_str(), nullptr, nullptr, win::SW_SHOWNORMAL);
  return kMouseDownEventHandledButDontNeedMovedOrUpEvents;
}
