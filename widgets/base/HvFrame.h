#pragma once
// The frame of the editor's window: the toolkit's frame with a pop-up slot
// (an open option-menu list, the context menu, the about screen) that gets
// every mouse event first and is drawn last, an idle call for every child
// control, the defaults new widgets take (font, font size, hover delays), an
// optional shade for drop shadows, and the plug-in's values the widgets read
// (the effect, the knobs' indicator gate). Every child is an HvControl.
// User-interface thread.

#include <atomic>

#include "platform/gui/vstgui/CFrame.h"
#include "widgets/base/HvEditorBase.h"

class AudioEffect;
class CBitmap;
class CFontDesc;
class HvControl;

/** The editor's frame. */
class HvFrame : public CFrame {
 public:
  /**
   * A frame of `size` in `window` for `editor` (begin and end of edits) and
   * `editorBase` (hooks, system context; null: one that answers nothing).
   * Draws through an off-screen context.
   */
  HvFrame(const CRect& size, SystemWindow* window, VSTGUIEditorInterface* editor, HvEditorBase* editorBase);
  /** Empties the pop-up slot and forgets every child while the frame is still whole. */
  ~HvFrame() override;

  /** The pop-up view, null when none is open; the widgets set it (openAsPopup, closePopup). */
  HvControl* getPopupView() const { return popupView_; }
  void setPopupView(HvControl* view) { popupView_ = view; }
  /** The 1 x 1 shade of drop shadows (not owned; null: the widgets make one for each shadow). */
  CBitmap* getShadowBitmap() const { return shadowBitmap_; }
  void setShadowBitmap(CBitmap* bitmap) { shadowBitmap_ = bitmap; }
  /** The font new widgets take (not owned; null until the editor sets it). */
  CFontDesc* getDefaultFont() const { return defaultFont_; }
  void setDefaultFont(CFontDesc* font) { defaultFont_ = font; }
  /** The font size new widgets take (10). */
  long getDefaultFontSize() const { return defaultFontSize_; }
  void setDefaultFontSize(long size) { defaultFontSize_ = size; }
  /** Idle passes before hover views show (2) and hide (5) after the pointer enters or leaves. */
  long getHoverShowDelay() const { return hoverShowDelay_; }
  long getHoverHideDelay() const { return hoverHideDelay_; }
  void setHoverDelays(long showDelay, long hideDelay) {
    hoverShowDelay_ = showDelay;
    hoverHideDelay_ = hideDelay;
  }
  /** The next idle pass invalidates the whole frame (and clears the flag). */
  void setRedrawAll(bool redraw) { redrawAll_ = redraw; }
  bool getRedrawAll() const { return redrawAll_; }
  /** The plug-in object (not owned), set by the editor. */
  AudioEffect* getEffect() const { return effect_; }
  void setEffect(AudioEffect* effect) { effect_ = effect; }
  /** The plug-in's indicator gate (not owned; null: none), set by the editor. */
  void setIndicatorGate(const std::atomic<float>* gate) { indicatorGate_ = gate; }
  /** The gate's value now; 0 without a gate (never 1.0). */
  float indicatorGateValue() const {
    return indicatorGate_ != nullptr ? indicatorGate_->load(std::memory_order_relaxed) : 0.0f;
  }
  /** The editor's sample-rate and tempo context. */
  HvSystemInfo* getSystemInfo() const { return editorBase_->getSystemInfo(); }
  HvEditorBase* getEditorBase() const { return editorBase_; }

  /** With a pop-up that is no direct child: the frame without it, then the pop-up on top. */
  void draw(CDrawContext* context) override;
  /** Nothing for an empty update; a pop-up that is no direct child and touches it is drawn on top. */
  void drawRect(CDrawContext* context, const CRect& updateRect) override;
  /** Takes the focus, runs the editor's hook, then gives the press to the pop-up only, if open. */
  CMouseEventResult onMouseDown(CPoint& where, const long& buttons) override;
  CMouseEventResult onMouseUp(CPoint& where, const long& buttons) override;
  /** Runs the editor's hook, then the pop-up's or the frame's move. */
  CMouseEventResult onMouseMoved(CPoint& where, const long& buttons) override;
  bool onWheel(const CPoint& where, const float& distance, const long& buttons) override;
  bool onWheel(const CPoint& where, const CMouseWheelAxis& axis, const float& distance,
               const long& buttons) override;
  /** Closes an open pop-up; without one the focus view loses the focus. */
  void looseFocus() override;
  /**
   * The topmost child whose mouse area holds the point, edges included, that
   * is shown on its page and mouse-enabled; children of containers are not
   * searched (`deep` is not used).
   */
  CView* getViewAt(const CPoint& where, bool deep = false) const override;
  /** Redraw-all, every child's idle, the frame's drawing pass, then a pop-up that has no parent. */
  void idle() override;

 protected:
  void addDirtyAreas(std::vector<CRect>& areas) const override;

 private:
  bool popupIsDirectChild() const;
  void drawPopupOnTop(CDrawContext* context, const CRect* updateRect);

  HvControl* popupView_ = nullptr;
  CBitmap* shadowBitmap_ = nullptr;
  CFontDesc* defaultFont_ = nullptr;
  long defaultFontSize_ = 10;
  long hoverShowDelay_ = 2;
  long hoverHideDelay_ = 5;
  bool redrawAll_ = false;
  AudioEffect* effect_ = nullptr;
  const std::atomic<float>* indicatorGate_ = nullptr;
  HvEditorBase* editorBase_;
};
