#pragma once
// The window without a screen: an opaque surface in memory that a frame
// draws into, with calls that inject the events a window system would send
// (press, move, release, wheel, keys, focus loss, drops). It records the
// cursor, the focus and what was presented, and writes its surface as PNG.
// Tests and headless programs use it; a frame in it is destroyed before it.
// User-interface thread.

#include <string>
#include <vector>

#include "platform/gui/vstgui/CColor.h"
#include "platform/gui/vstgui/MouseEvents.h"
#include "platform/gui/vstgui/SystemWindow.h"
#include "platform/vst/AEffEditor.h"

/** A window in memory. */
class HeadlessWindow : public SystemWindow {
 public:
  /** A width x height opaque black surface (at least 1 x 1); no focus, default cursor, pointer at (0, 0). */
  HeadlessWindow(int width, int height);
  ~HeadlessWindow() override;
  HeadlessWindow(const HeadlessWindow&) = delete;
  HeadlessWindow& operator=(const HeadlessWindow&) = delete;

  cairo_surface_t* surface() override { return surface_; }
  void attach(CFrame* frame) override { frame_ = frame; }
  void invalidate(const CRect& area) override;
  void present(const CRect& area) override;
  void setCursor(CCursorType cursor) override { cursor_ = cursor; }
  bool hasFocus() const override { return focus_; }
  void takeFocus() override { focus_ = true; }
  CPoint mouseLocation() const override { return pointer_; }

  /** A press of `buttons` (button and modifier bits) at (x, y); answers the frame's result. */
  CMouseEventResult press(CCoord x, CCoord y, long buttons = kLButton);
  /** The pointer moves to (x, y) with the buttons still held (none after a release). */
  CMouseEventResult move(CCoord x, CCoord y);
  /** The held buttons are released at (x, y). */
  CMouseEventResult release(CCoord x, CCoord y);
  /** A wheel turn at (x, y) of `distance` steps along `axis` with modifier bits; true when taken. */
  bool wheel(CCoord x, CCoord y, float distance, CMouseWheelAxis axis = kMouseWheelAxisY, long modifiers = 0);
  /** A key goes down; answers the frame's result (−1 not taken). */
  long keyDown(VstKeyCode key);
  long keyUp(VstKeyCode key);
  /** The window loses the keyboard focus; the frame hears of it. */
  void loseFocus();
  /** Files are dragged over (x, y) and dropped there; true when a view took them. */
  bool drop(const std::vector<std::string>& paths, CCoord x, CCoord y);

  /** Writes the surface as an 8-bit RGB PNG file; false when it could not be written. */
  bool savePng(const std::string& path) const;

  int width() const;
  int height() const;
  /** The pixel at (x, y) of the surface (alpha 255), black outside. */
  CColor pixel(int x, int y) const;
  CCursorType cursor() const { return cursor_; }
  CFrame* frame() const { return frame_; }
  /** The buttons held since the last press. */
  long heldButtons() const { return held_; }
  /** How many areas were presented, and their union. */
  int presentCount() const { return presentCount_; }
  CRect presentedArea() const { return presented_; }
  /** How many areas the frame invalidated. */
  int invalidateCount() const { return invalidateCount_; }
  /** Forgets the presented and invalidated counts and areas. */
  void clearRecords();

 private:
  cairo_surface_t* surface_;
  CFrame* frame_ = nullptr;
  CCursorType cursor_ = kCursorDefault;
  bool focus_ = false;
  CPoint pointer_;
  long held_ = 0;
  int presentCount_ = 0;
  int invalidateCount_ = 0;
  CRect presented_;
};
