#pragma once
// A view holding child views, placed in its own coordinates (a child's
// rectangle is relative to the container's top-left corner). It draws its
// background (bitmap, else colour unless transparent) and then its children
// in the order they were added, so later children lie on top; mouse, wheel,
// key and drop events go to the topmost child under the point that takes
// them. It holds one reference to each child. User-interface thread.

#include <vector>

#include "platform/gui/vstgui/CView.h"

/** A view of views. */
class CViewContainer : public CView {
 public:
  /** An empty container in `frame` (may be null; set when attached). */
  CViewContainer(const CRect& size, CFrame* frame, CBitmap* background = nullptr);
  /** Forgets every child. */
  ~CViewContainer() override;

  /** Adds `view` on top and takes over one reference to it; its area is redrawn. False for null. */
  virtual bool addView(CView* view);
  /** Adds `view` with this mouse area and mouse enabling. */
  virtual bool addView(CView* view, const CRect& mouseableArea, bool mouseEnabled = true);
  /** Takes `view` out (its area is redrawn) and, with `withForget`, drops the reference; false when it is no child. */
  virtual bool removeView(CView* view, bool withForget = true);
  /** Takes every child out, dropping the references with `withForget`. */
  virtual bool removeAll(bool withForget = true);
  /** True when `view` is a direct child. */
  bool isChild(const CView* view) const;
  long getNbViews() const { return static_cast<long>(children.size()); }
  /** Child `index` in adding order, null outside. */
  CView* getView(long index) const;
  /**
   * The topmost visible child whose mouse area holds `where` (in this
   * container's parent's coordinates); with `deep`, inside a child container
   * the view it answers. Null when none.
   */
  virtual CView* getViewAt(const CPoint& where, bool deep = false) const;
  /** Counts every change of the children (added, taken out), for walks that may see the list change. */
  unsigned long childrenVersion() const { return childrenChanges; }

  /** The colour painted behind the children unless the container is transparent or has a background bitmap. */
  void setBackgroundColor(CColor colour) { backgroundColor = colour; }
  CColor getBackgroundColor() const { return backgroundColor; }
  /** Draw through an off-screen context first, then copy the result out. */
  void useOffscreen(bool offscreen) { bOffscreen = offscreen; }
  bool usesOffscreen() const { return bOffscreen; }

  void draw(CDrawContext* context) override;
  /** Draws background and the children that paint in `updateRect`, clipped to it. */
  void drawRect(CDrawContext* context, const CRect& updateRect) override;
  /** Paints the background under `area` (in this container's parent's coordinates). */
  virtual void drawBackgroundRect(CDrawContext* context, const CRect& area);

  CMouseEventResult onMouseDown(CPoint& where, const long& buttons) override;
  CMouseEventResult onMouseUp(CPoint& where, const long& buttons) override;
  CMouseEventResult onMouseMoved(CPoint& where, const long& buttons) override;
  bool onWheel(const CPoint& where, const float& distance, const long& buttons) override;
  bool onWheel(const CPoint& where, const CMouseWheelAxis& axis, const float& distance,
               const long& buttons) override;
  long onKeyDown(VstKeyCode& key) override;
  long onKeyUp(VstKeyCode& key) override;
  bool onDrop(CDragContainer* drag, const CPoint& where) override;
  void onDragEnter(CDragContainer* drag, const CPoint& where) override;
  void onDragLeave(CDragContainer* drag, const CPoint& where) override;
  void onDragMove(CDragContainer* drag, const CPoint& where) override;

  /** Dirty when marked so or when a visible child is. */
  bool isDirty() const override;
  /** Passes the frame on to the children. */
  bool attached(CView* parent) override;

 protected:
  /** `where` in the children's coordinates. */
  CPoint toChildren(const CPoint& where) const { return where - size.getTopLeft(); }
  /** The topmost visible child whose mouse area holds `local` (children's coordinates), for drops. */
  CView* childAt(const CPoint& local) const;
  void drawContents(CDrawContext* context, const CRect& area);
  /** Gives the key to the children from the topmost down until one takes it; −1 when none does. */
  long keyToChildren(VstKeyCode& key, long (CView::*handler)(VstKeyCode&));

  std::vector<CView*> children;
  CView* mouseDownView = nullptr;  ///< the child holding the press
  CView* dragTarget = nullptr;     ///< the child under a drag in progress
  CColor backgroundColor = kBlackCColor;
  bool bOffscreen = false;
  unsigned long childrenChanges = 0;
};
