#pragma once
// A bitmap or plain button with nine press behaviours (momentary, stepping,
// three-state, click on release, menu button and others), optional pressed
// and hover frames, an engine value or a state source it shows, and the
// option-menu callback that keeps it lit while its menu is open.
// User-interface thread.

#include <cstdint>
#include <memory>
#include <string>

#include "widgets/base/HvBoundValue.h"
#include "widgets/base/HvControl.h"
#include "widgets/controls/HvOptionMenuExtraCallBack.h"
#include "widgets/controls/ValueToText.h"

/** Tells a button whether it is on; the button owns it. */
class HvButtonStateSource {
 public:
  virtual ~HvButtonStateSource() = default;
  /** True while the button shows its "on" state. */
  virtual bool isOn() const = 0;
};

/** Bits of a button's frame flags. */
inline constexpr std::uint32_t kHvButtonPressedFrame = 0x1;  ///< the strip has a pressed frame per state
inline constexpr std::uint32_t kHvButtonHoverFrame = 0x2;    ///< ... and a hover frame per state; hovering redraws

/** A button. */
class HvButton : public HvControl, public HvOptionMenuExtraCallBack {
 public:
  /**
   * A button showing `text` (none for null or empty), starting at
   * `initialValue`, with press behaviour `mode`:
   * 0 momentary (1 on press, 0 on release), 1 stepping through the state
   * count, 2, 3 and 9 or more set 1 on press, 4 momentary unless released
   * with a modifier, 5 momentary that reports again on a free move, 6 three
   * states (right press gives 2), 7 steps on a release inside, 8 opens its
   * option menu's list.
   */
  HvButton(long left, long top, long right, long bottom, CControlListener* listener, long tag, HvFrame* frame,
           const char* text, unsigned char initialValue, long mode);

  void setBoundValue(const HvBoundValue& value) { boundValue = value; }
  void setFrameFlags(std::uint32_t flags) { frameFlags = flags; }
  void setStateCount(int count) { stateCount = count; }
  /** Draws the bound value as text when there is no background bitmap. */
  void setStringConvert(HvValueToText convert) { this->convert = convert; }
  /** Takes `source` over (null: none); it decides the button's state when set. */
  void setStateSource(std::unique_ptr<HvButtonStateSource> source) { stateSource = std::move(source); }
  void setTextAlign(int align) { textAlign = align; }
  /** The text drawn when the button has none (not owned). */
  void setFallbackText(const char* text) { fallbackText = text; }
  /** Takes presses also while not shown on its page. */
  void setActiveWhenHidden(bool active) { activeWhenHidden = active; }
  void setHideDrawing(bool hide) { hideDrawing = hide; }

  long getMode() const { return mode; }
  bool isPressed() const { return pressed; }
  bool isHovered() const { return hovered; }
  const std::string& getText() const { return text; }

  void draw(CDrawContext* context) override;
  CMouseEventResult onMouseDown(CPoint& where, const long& buttons) override;
  CMouseEventResult onMouseUp(CPoint& where, const long& buttons) override;
  CMouseEventResult onMouseMoved(CPoint& where, const long& buttons) override;
  CMouseEventResult onMouseEntered(CPoint& where, const long& buttons) override;
  CMouseEventResult onMouseExited(CPoint& where, const long& buttons) override;
  /** Redraws when the bound value or the state source changed, then the hover countdowns; nothing while hidden. */
  void idle(CDrawContext* context) override;
  /** The right-click menu, or in mode 8 the button's own option menu. */
  void setContextMenu(HvControl* menu) override { contextMenu = menu; }

  /** Lights the button (1.0) while the menu's list is open. */
  void menuOpened(HvOptionMenu* menu) override;
  /** Back to 0.0 when it closes. */
  void menuClosed(HvOptionMenu* menu) override;

 private:
  /** The value the button shows now: the bound value or the state source's answer, else its own. */
  float shownValue() const;
  /** The press's change by mode; false when the mode changes nothing on a press. */
  bool pressValue(long buttons);
  void report();

  HvValueToText convert = nullptr;
  std::unique_ptr<HvButtonStateSource> stateSource;
  HvControl* contextMenu = nullptr;
  int textAlign = 0;
  std::string text;
  const char* fallbackText = nullptr;
  HvBoundValue boundValue;
  std::uint32_t frameFlags = 0;
  long mode;
  int stateCount = 2;
  bool pressed = false;
  bool hovered = false;
  bool activeWhenHidden = false;
  bool hideDrawing = false;
};
