#pragma once
// The frame of the GUI toolkit stand-in: the top view of a window. It holds
// the window's views, draws what is dirty or invalid on its idle pass into
// the window's surface and presents it, routes the window's events to its
// children (a press to the topmost view that takes it, moves and release to
// that view when it answered "handled"; entered and exited follow the
// pointer), and carries the cursor, the focus and the editor the begin and
// end of edits go to. It is its own parent frame. User-interface thread.

#include <vector>

#include "platform/gui/vstgui/CCursorType.h"
#include "platform/gui/vstgui/CViewContainer.h"

class SystemWindow;
class VSTGUIEditorInterface;

/** The top view of a window. */
class CFrame : public CViewContainer {
 public:
  /**
   * A frame of `size` in `window` (may be null: nothing is drawn or shown)
   * for `editor` (may be null). It attaches itself to the window; all of it
   * is invalid until the first idle pass.
   */
  CFrame(const CRect& size, SystemWindow* window, VSTGUIEditorInterface* editor);
  /** Detaches from the window and forgets every view. */
  ~CFrame() override;

  VSTGUIEditorInterface* getEditor() const { return editor_; }
  SystemWindow* getSystemWindow() const { return window_; }

  /** Draws the invalid areas and the areas of dirty children into the window's surface, then presents them. */
  virtual void idle();
  /** Records `rect` (frame coordinates) for the next idle pass. */
  void invalidRect(const CRect& rect) override;
  /** True when an idle pass has something to draw. */
  bool isDirty() const override;
  /** Marking the frame dirty has the next idle pass draw all of it. */
  void setDirty(bool dirty = true) override;

  /** Sets the window's cursor; false without a window. */
  virtual bool setCursor(CCursorType type);
  /** The pointer's position in frame coordinates; false (unchanged) without a window. */
  bool getCurrentMouseLocation(CPoint& where) const;
  /** The view that gets the keys first; the previous one loses the focus. */
  void setFocusView(CView* view);
  CView* getFocusView() const { return focusView_; }

  CMouseEventResult onMouseDown(CPoint& where, const long& buttons) override;
  CMouseEventResult onMouseUp(CPoint& where, const long& buttons) override;
  CMouseEventResult onMouseMoved(CPoint& where, const long& buttons) override;
  /** The focus view first, then the children. */
  long onKeyDown(VstKeyCode& key) override;
  long onKeyUp(VstKeyCode& key) override;
  /** The window lost the focus: so does the focus view. */
  void looseFocus() override;
  bool removeView(CView* view, bool withForget = true) override;
  bool removeAll(bool withForget = true) override;

 protected:
  /** Sends exited and entered when the view under the pointer changed (not while a view holds a press). */
  void trackPointer(const CPoint& where, const long& buttons);
  /** Adds the areas of what is dirty to `areas` (frame coordinates): the base, each dirty visible child's rectangle. */
  virtual void addDirtyAreas(std::vector<CRect>& areas) const;

 private:
  SystemWindow* window_;
  VSTGUIEditorInterface* editor_;
  std::vector<CRect> invalidAreas_;
  CView* mouseOverView_ = nullptr;
  CView* focusView_ = nullptr;
};
