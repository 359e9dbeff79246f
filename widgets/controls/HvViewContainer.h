#pragma once
// A control owning child controls placed relative to its own top-left
// corner: it draws them, passes mouse, wheel, key, drag-and-drop and idle
// calls on to them, follows the pointer between them, and can open as the
// frame's pop-up view that closes itself on a click (the about screen).
// Children keep frame coordinates; moving the container moves them.
// User-interface thread.

#include <memory>
#include <vector>

#include "widgets/base/HvControl.h"

/** Painting bits of a container's style. */
inline constexpr std::uint32_t kHvContainerNoBackground = 0x1;
inline constexpr std::uint32_t kHvContainerFill = 0x2;
inline constexpr std::uint32_t kHvContainerBitmap = 0x4;
inline constexpr std::uint32_t kHvContainerShadow = 0x8;

/** x of addView that keeps the child where it is. */
inline constexpr long kHvKeepPlace = -10000;

/** A container of controls. */
class HvViewContainer : public HvControl {
 public:
  /** One child: the view and its offset from the container's top-left corner. */
  struct ChildRecord {
    HvControl* view;
    long x;
    long y;
    bool owned;  ///< always true: the container releases the child with itself
  };

  HvViewContainer(long left, long top, long right, long bottom, CControlListener* listener, long tag,
                  HvFrame* frame);
  /** Releases every child. */
  ~HvViewContainer() override;

  /**
   * Takes `child` over (its one reference) at offset (x, y) from the
   * container's top-left corner, moving it there (its size kept); x =
   * kHvKeepPlace leaves it where it is with the offset (0, 0).
   */
  virtual void addView(HvControl* child, long x, long y);
  /** Shows or hides every child. */
  virtual void setChildrenVisible(bool visible);
  /** Marks every child dirty or clean. */
  virtual void setChildrenDirty(bool dirty);
  /** Takes `child` out without releasing it; the container forgets it as grabbed, hovered or drag target. */
  void removeView(HvControl* child);
  /** The first child with `tag`, or null. */
  HvControl* findChildByTag(long tag) const;
  ChildRecord* findChildRecordByTag(long tag) const;
  /** The first child shown on its page whose hit test holds `where`, or null. */
  HvControl* childAt(const CPoint& where) const;
  /** childAt at the frame's current pointer. */
  HvControl* childUnderMouse() const;
  long getChildCount() const { return static_cast<long>(children.size()); }
  long getPopupMode() const { return popupMode; }
  HvControl* getGrabbedChild() const { return grabbedChild; }
  HvControl* getHoverChild() const { return hoverChild; }

  void draw(CDrawContext* context) override;
  void drawRect(CDrawContext* context, const CRect& updateRect) override;
  /** The container or any child. */
  bool isDirty() const override;
  void invalid() override;
  /** The container's own shown and dirty flags; the children stay as they are. */
  void setVisible(bool visible) override;
  CMouseEventResult onMouseDown(CPoint& where, const long& buttons) override;
  CMouseEventResult onMouseUp(CPoint& where, const long& buttons) override;
  CMouseEventResult onMouseMoved(CPoint& where, const long& buttons) override;
  CMouseEventResult onMouseEntered(CPoint& where, const long& buttons) override;
  CMouseEventResult onMouseExited(CPoint& where, const long& buttons) override;
  bool onWheel(const CPoint& where, const float& distance, const long& buttons) override;
  bool onDrop(CDragContainer* drag, const CPoint& where) override;
  void onDragEnter(CDragContainer* drag, const CPoint& where) override;
  void onDragLeave(CDragContainer* drag, const CPoint& where) override;
  void onDragMove(CDragContainer* drag, const CPoint& where) override;
  long onKeyDown(VstKeyCode& key) override;
  long onKeyUp(VstKeyCode& key) override;
  /** Closes the pop-up container: the children's pop-ups, the frame's slot, and the container leaves the frame. */
  void looseFocus() override;

  /**
   * Opens as the frame's pop-up view, moved to `where` (when given) kept
   * inside the frame. Mode 3 closes on a press inside that no child takes,
   * mode 2 on a press outside.
   */
  void openAsPopup(long mode, const CPoint* where, long contextTag) override;
  bool isContainer() const override { return true; }
  /** The hover countdowns, every child's idle, and entered and exited as the pointer moves between children. */
  void idle(CDrawContext* context) override;
  /** Moves and resizes the container; the children move with its top-left corner. */
  void setSize(long left, long top, long right, long bottom) override;

 private:
  void paintBackground(CDrawContext* context, const CRect& area);
  void forgetChildReferences(const HvControl* child);
  /** The children as they are now, each kept alive until `release`. */
  std::vector<HvControl*> holdChildren() const;
  static void release(const std::vector<HvControl*>& held);

  std::vector<std::unique_ptr<ChildRecord>> children;
  HvControl* grabbedChild = nullptr;
  HvControl* hoverChild = nullptr;
  HvControl* dragTarget = nullptr;
  long popupMode = 0;
  bool frameHoldsOurReference = false;  ///< openAsPopup added the container to the frame with a reference of its own
};
