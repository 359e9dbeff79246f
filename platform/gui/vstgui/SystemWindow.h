#pragma once
// The seam between the frame and a window system. A window owns the 32-bit
// surface the frame draws into and turns its system's events (presses,
// moves, wheel, keys, focus, drops) into the frame's calls; the frame asks it
// to show what it drew, to set the cursor and for the keyboard focus. The
// headless window (HeadlessWindow.h) is the one used here; a real backend is
// one more implementation, linked only by programs. User-interface thread.

#include <cairo.h>

#include "platform/gui/vstgui/CCursorType.h"
#include "platform/gui/vstgui/CRect.h"

class CFrame;

/** A window the frame lives in. */
class SystemWindow {
 public:
  virtual ~SystemWindow() = default;

  /** The surface the frame draws into (32 bits per pixel); the window keeps it. */
  virtual cairo_surface_t* surface() = 0;
  /** The frame the window delivers its events to; null detaches it. */
  virtual void attach(CFrame* frame) = 0;
  /** The frame has `area` (frame coordinates) to draw again; a real window schedules an idle pass. */
  virtual void invalidate(const CRect& area) = 0;
  /** The frame finished drawing `area` into the surface: show it. */
  virtual void present(const CRect& area) = 0;
  /** Sets the pointer's shape. */
  virtual void setCursor(CCursorType cursor) = 0;
  /** True while the window has the keyboard focus. */
  virtual bool hasFocus() const = 0;
  /** Asks for the keyboard focus. */
  virtual void takeFocus() = 0;
  /** Where the pointer is, in frame coordinates. */
  virtual CPoint mouseLocation() const = 0;
};
