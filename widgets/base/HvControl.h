#pragma once
// The base of every control of the widget library: page visibility through
// the editor's shared page mask and a shown flag of its own, colours and a
// font, an optional caption above the control and bitmap font, tooltip and
// hover views that appear after the pointer has rested on the control for
// some idle passes and vanish some passes after it left, opening as the
// frame's pop-up view (drawn last, first to get the mouse), a drop shadow for
// pop-ups, and the per-idle entry point through which controls poll the
// engine values they are bound to. User-interface thread.

#include <cstdint>
#include <string>
#include <vector>

#include "platform/gui/vstgui/CControl.h"
#include "widgets/base/HvFrame.h"

class GroupFlagSet;
class HvPictureFont;

/** Kind codes the subclasses set. */
enum HvControlKind : std::int32_t {
  kHvKindOther = 0,
  kHvKindDisplay = 1,
  kHvKindKnob = 2,
  kHvKindOptionMenu = 3,
  kHvKindButton = 7,
  kHvKindImage = 8,
  kHvKindKeyboardView = 9,
};

/** Style bit: drawn with a drop shadow while the control is a pop-up. */
inline constexpr std::uint32_t kHvStyleShadow = 0x8;

/** The control base. */
class HvControl : public CControl {
 public:
  /**
   * A control of `size` in `frame` (also its parent frame) reporting to
   * `listener` with `tag`, drawn over `background` (may be null); it takes
   * the frame's font and font size.
   */
  HvControl(const CRect& size, CControlListener* listener, long tag, HvFrame* frame, CBitmap* background);
  /** Frees the caption and the view lists (not the views). */
  ~HvControl() override;

  // --- the toolkit's operations it overrides ---
  /** Draws the caption, while shown on its page. */
  void draw(CDrawContext* context) override;
  /** False while not shown on its page, else the control's dirtiness. */
  bool isDirty() const override;
  /** Stores the shown flag and marks the control dirty; the toolkit's own visibility stays. */
  void setVisible(bool visible) override;
  /** Handled when shown on its page and `where` lies in the view rectangle, edges included. */
  CMouseEventResult onMouseDown(CPoint& where, const long& buttons) override;
  /** Not handled. */
  CMouseEventResult onMouseUp(CPoint& where, const long& buttons) override;
  /** Not handled. */
  CMouseEventResult onMouseMoved(CPoint& where, const long& buttons) override;
  /** Starts the show countdown (the frame's show delay) and stops the hide countdown. */
  CMouseEventResult onMouseEntered(CPoint& where, const long& buttons) override;
  /** Starts the hide countdown (the frame's hide delay) and stops the show countdown. */
  CMouseEventResult onMouseExited(CPoint& where, const long& buttons) override;
  /** True in the mouse area, edges included, while shown on its page and mouse-enabled. */
  bool hitTest(const CPoint& where, const long buttons = -1) override;
  /** Controls are not copied: null. */
  CView* newCopy() const override { return nullptr; }
  void setListener(CControlListener* listener) override { this->listener = listener; }

  // --- operations it adds ---
  /** A message from a neighbour view; only the zone view answers. False. */
  virtual bool handleMessage(long message, long value, long kind, const CPoint* where, bool commit);
  /** Nothing in every class. */
  virtual void refresh() {}
  /** Makes the control the frame's pop-up view, remembering the one open before; redraws its area. */
  virtual void openAsPopup(long mode, const CPoint* where, long contextTag);
  /** Gives the frame's pop-up slot back to the view open before and marks the frame dirty. */
  virtual void closePopup();
  /** The area the control paints: its rectangle. */
  virtual void getCoveredRect(CRect& out);
  /** A text about the control for info displays: "no info". */
  virtual const char* getInfoText();
  /** False; the view container answers true. */
  virtual bool isContainer() const { return false; }
  /** The frame's per-pass call (no context): runs the hover countdowns. */
  virtual void idle(CDrawContext* context);
  /** Moves or resizes the view rectangle, redrawing both areas. */
  virtual void setSize(long left, long top, long right, long bottom);
  /** The same for the mouse area and the view rectangle. */
  virtual void setSizeAndMouseArea(long left, long top, long right, long bottom);
  /** The shared context menu a right click opens; the base ignores it. */
  virtual void setContextMenu(HvControl* menu) { (void)menu; }
  /** Ignored by the base. */
  virtual void setContextTag(long tag) { (void)tag; }
  /** Ignored by the base. */
  virtual void setContextIndex(long index) { (void)index; }
  /** −1 in the base. */
  virtual long getContextTag() const { return -1; }
  /** −1 in the base. */
  virtual long getContextIndex() const { return -1; }
  /** Adds a tooltip view (not owned) and hides it. */
  virtual void addToolTipView(HvControl* view);
  /** Adds a hover view (not owned) and hides it. */
  virtual void addHoverView(HvControl* view);

  // --- plain operations ---
  /** The page mask (not owned; null: on every page) and the control's bit in it. */
  void setGroup(GroupFlagSet* set, int groupNumber);
  void setTextFont(CFontDesc* font, long fontSize, CColor textColor);
  void setBackColor(CColor colour) { backColor = colour; }
  /** Replaces the caption by a copy of `text` (null: none). */
  void setCaption(const char* text);
  /** Redraws `rect` (in the control's parent's coordinates). */
  void invalidateRect(const CRect& rect) { invalidRect(rect); }
  /** Shown, and no page mask or the control's bit set. */
  bool isVisibleOnPage() const;
  /** Keeps the size, moves the left edge to x. */
  void moveToX(long x);
  /** Keeps the size, moves the top edge to y. */
  void moveToY(long y);
  /** Shows the tooltip and hover views now. */
  void showHoverViews();
  /** Hides the tooltip and hover views now. */
  void hideHoverViews();
  /** Draws the drop shadow of `rect`: rings to the right and below, fading outwards. */
  void drawShadow(CDrawContext* context, const CRect& rect);
  /** Starts the hide countdown with the frame's hide delay (the show countdown keeps running). */
  void restartHideCountdown();

  HvFrame* getHvFrame() const { return frame; }
  int getGroupNumber() const { return groupNumber; }
  GroupFlagSet* getGroupSet() const { return groupSet; }
  std::int32_t getKind() const { return kind; }
  CFontDesc* getFont() const { return font; }
  long getFontSize() const { return fontSize; }
  CColor getBackColor() const { return backColor; }
  CColor getTextColor() const { return textColor; }
  const char* getCaption() const { return caption.c_str(); }
  HvPictureFont* getPictureFont() const { return pictureFont; }
  void setPictureFont(HvPictureFont* font) { pictureFont = font; }
  std::uint32_t getStyle() const { return style; }
  void setStyle(std::uint32_t bits) { style = bits; }
  bool getAlphaDrawing() const { return alphaDrawing; }
  void setAlphaDrawing(bool alpha) { alphaDrawing = alpha; }
  bool getEditNotifications() const { return editNotifications; }
  void setEditNotifications(bool notify) { editNotifications = notify; }
  HvControl* getPreviousPopup() const { return previousPopup; }
  bool areHoverViewsShown() const { return hoverViewsShown; }
  int getShowCountdown() const { return showCountdown; }
  int getHideCountdown() const { return hideCountdown; }
  const std::vector<HvControl*>& getToolTipViews() const { return toolTipViews; }
  const std::vector<HvControl*>& getHoverViews() const { return hoverViews; }

 protected:
  HvFrame* frame;
  CColor backColor{0, 0, 255, 255};
  CColor textColor{0, 0, 0, 255};
  HvControl* previousPopup = nullptr;
  HvPictureFont* pictureFont = nullptr;
  GroupFlagSet* groupSet = nullptr;
  std::string caption;  ///< empty: none
  CFontDesc* font;
  std::vector<HvControl*> toolTipViews;
  std::vector<HvControl*> hoverViews;
  std::uint32_t style = 1;
  std::int32_t groupNumber = 0;
  std::int32_t kind = kHvKindOther;
  long fontSize;
  std::int32_t hideCountdown = -1;
  std::int32_t showCountdown = -1;
  std::int32_t shadowAlpha = 128;
  std::int32_t shadowAlphaStep = -20;
  std::int32_t shadowWidth = 5;
  bool shown = true;
  bool alphaDrawing = false;
  bool editNotifications = true;
  bool hoverViewsShown = false;
};
