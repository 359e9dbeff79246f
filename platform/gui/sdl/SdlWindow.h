#pragma once
// A real window on screen for the frame, over SDL2: the frame draws into a
// surface of its own, which is copied into the window's (unaccelerated)
// surface where the frame presents; the window's mouse, wheel, key and focus
// events reach the frame as a headless window's injected ones do. Programs
// only (pelkor-host's edit); needs a display. User-interface thread: the
// thread that made the window runs its events.

#include <SDL.h>

#include <array>
#include <memory>
#include <string>

#include "platform/gui/vstgui/SystemWindow.h"

/** A window on screen. */
class SdlWindow : public SystemWindow {
 public:
  /** A window of width x height titled `title`; null (with SDL's reason in `failure`) when there is no display. */
  static std::unique_ptr<SdlWindow> create(int width, int height, const char* title, std::string& failure);
  ~SdlWindow() override;
  SdlWindow(const SdlWindow&) = delete;
  SdlWindow& operator=(const SdlWindow&) = delete;

  cairo_surface_t* surface() override { return surface_; }
  void attach(CFrame* frame) override { frame_ = frame; }
  /** Nothing: the program's loop idles the frame often enough. */
  void invalidate(const CRect&) override {}
  /** Copies `area` of the frame's surface into the window and shows it. */
  void present(const CRect& area) override;
  void setCursor(CCursorType cursor) override;
  bool hasFocus() const override { return focus_; }
  void takeFocus() override;
  CPoint mouseLocation() const override { return pointer_; }

  /** Takes every waiting event of the window system and hands the window's own to the frame; false once it is closed. */
  bool processEvents();
  /** True once the user closed the window (or the program was asked to quit). */
  bool closeRequested() const { return closeRequested_; }
  /** The window's id in SDL's events. */
  Uint32 windowId() const { return id_; }
  int width() const { return width_; }
  int height() const { return height_; }

 private:
  SdlWindow(SDL_Window* window, int width, int height);
  void handle(const SDL_Event& event);
  long modifierBits() const;

  SDL_Window* window_;
  Uint32 id_;
  int width_;
  int height_;
  cairo_surface_t* surface_;
  CFrame* frame_ = nullptr;
  CPoint pointer_;
  long held_ = 0;
  bool focus_ = false;
  bool closeRequested_ = false;
  std::array<SDL_Cursor*, 10> cursors_{};
};
