#pragma once
// A view of the GUI toolkit stand-in: a rectangle of the window that draws
// itself and takes mouse, wheel, key and drop events. A view's rectangle
// (`size`) and the points it is given are in its parent's coordinates; the
// frame's children use the frame's. Views are reference counted: a parent
// holds one reference to each child. User-interface thread.

#include "platform/gui/vstgui/CDrawContext.h"
#include "platform/gui/vstgui/CReferenceCounter.h"
#include "platform/gui/vstgui/MouseEvents.h"
#include "platform/vst/AEffEditor.h"

class CBitmap;
class CDragContainer;
class CFrame;

/** The base of every view. */
class CView : public CReferenceCounter {
 public:
  /** A visible, mouse-enabled, opaque view of the rectangle; mouse area the same. */
  explicit CView(const CRect& size);
  /** Forgets the background bitmap. */
  ~CView() override;

  /**
   * Draws the view: the base draws its background bitmap over its rectangle,
   * then marks itself clean. Overrides end with setDirty(false) too: a view
   * that stays dirty is drawn again on every idle pass.
   */
  virtual void draw(CDrawContext* context);
  /** Draws the part inside `updateRect`; the base draws all of it. */
  virtual void drawRect(CDrawContext* context, const CRect& updateRect);
  /** True when the view paints part of `updateRect`; the base: its rectangle overlaps it. */
  virtual bool checkUpdate(const CRect& updateRect) const;

  /** A press at `where` with the button bits; the base does not take it. */
  virtual CMouseEventResult onMouseDown(CPoint& where, const long& buttons);
  /** The release after a press the view took. */
  virtual CMouseEventResult onMouseUp(CPoint& where, const long& buttons);
  /** A move while the view holds the press (the frame's pop-up gets every move). */
  virtual CMouseEventResult onMouseMoved(CPoint& where, const long& buttons);
  /** The pointer came over the view. */
  virtual CMouseEventResult onMouseEntered(CPoint& where, const long& buttons);
  /** The pointer left the view. */
  virtual CMouseEventResult onMouseExited(CPoint& where, const long& buttons);
  /** A vertical wheel turn of `distance` steps (up positive); true when taken. The base: false. */
  virtual bool onWheel(const CPoint& where, const float& distance, const long& buttons);
  /** A wheel turn along `axis`; the base passes vertical turns to the distance form. */
  virtual bool onWheel(const CPoint& where, const CMouseWheelAxis& axis, const float& distance,
                       const long& buttons);
  /** A key went down; answers 1 when taken, −1 when not (the base). */
  virtual long onKeyDown(VstKeyCode& key);
  /** A key went up; as onKeyDown. */
  virtual long onKeyUp(VstKeyCode& key);
  /** Files were dropped at `where`; true when taken. The base: false. */
  virtual bool onDrop(CDragContainer* drag, const CPoint& where);
  virtual void onDragEnter(CDragContainer* drag, const CPoint& where);
  virtual void onDragLeave(CDragContainer* drag, const CPoint& where);
  virtual void onDragMove(CDragContainer* drag, const CPoint& where);
  /** The view lost the keyboard focus. */
  virtual void looseFocus();
  /** The view got the keyboard focus. */
  virtual void takeFocus();

  /** True when the view must be drawn again. */
  virtual bool isDirty() const { return bDirty; }
  virtual void setDirty(bool dirty = true) { bDirty = dirty; }
  /** Asks the frame to draw the view's rectangle again at its next idle pass. */
  virtual void invalid();
  /** Asks the frame to draw `rect` (in this view's parent's coordinates) again. */
  virtual void invalidRect(const CRect& rect);

  /** Shows or hides the view; a change is redrawn. */
  virtual void setVisible(bool visible);
  bool isVisible() const { return bVisible; }
  virtual void setMouseEnabled(bool enabled) { bMouseEnabled = enabled; }
  bool getMouseEnabled() const { return bMouseEnabled; }
  /** Transparent views draw their bitmaps without the key colour. */
  virtual void setTransparency(bool transparent) { bTransparencyEnabled = transparent; }
  bool getTransparency() const { return bTransparencyEnabled; }
  /** The background bitmap (remembered; null: none); the view becomes dirty. */
  virtual void setBackground(CBitmap* background);
  CBitmap* getBackground() const { return pBackground; }

  /** Moves or resizes the view; with `invalidate` the old and new areas are redrawn. */
  virtual void setViewSize(const CRect& rect, bool invalidate = true);
  const CRect& getViewSize() const { return size; }
  CRect& getViewSize(CRect& rect) const { return rect = size; }
  /** The area that takes the mouse (the view's rectangle unless set). */
  virtual void setMouseableArea(const CRect& rect) { mouseableArea = rect; }
  const CRect& getMouseableArea() const { return mouseableArea; }
  CRect& getMouseableArea(CRect& rect) const { return rect = mouseableArea; }
  CCoord getWidth() const { return size.width(); }
  CCoord getHeight() const { return size.height(); }

  /** True when `where` lies on a pixel of the mouse area. */
  virtual bool hitTest(const CPoint& where, const long buttons = -1);

  /** The view was added to `parent`; it takes the parent's frame. */
  virtual bool attached(CView* parent);
  /** The view was taken out of `parent`. It keeps its frame. */
  virtual bool removed(CView* parent);
  bool isAttached() const { return pParentView != nullptr; }
  /** The view this one is a child of, or null. */
  CView* getParentView() const { return pParentView; }
  /** The frame the view lives in, or null. */
  CFrame* getFrame() const { return pParentFrame; }
  void setParentFrame(CFrame* frame) { pParentFrame = frame; }
  /** Turns a point of this view's parent's coordinates into the frame's (only containers offset their children). */
  CPoint& localToFrame(CPoint& point) const;
  /** Turns a point of the frame's coordinates into this view's parent's. */
  CPoint& frameToLocal(CPoint& point) const;

  /** A copy of the view; views are not copied here: null. */
  virtual CView* newCopy() const { return nullptr; }

 protected:
  CRect size;
  CRect mouseableArea;
  CFrame* pParentFrame = nullptr;
  CView* pParentView = nullptr;
  CBitmap* pBackground = nullptr;
  bool bDirty = false;
  bool bMouseEnabled = true;
  bool bTransparencyEnabled = false;
  bool bVisible = true;
};
