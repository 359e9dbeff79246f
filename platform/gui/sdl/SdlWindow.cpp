#include "platform/gui/sdl/SdlWindow.h"

#include <algorithm>
#include <cstdlib>

#include "platform/gui/vstgui/CFrame.h"
#include "platform/vst/AEffEditor.h"

namespace {

// SDL's video part is set up with the first window and ended with the last.
int openWindows = 0;

long buttonBit(Uint8 button) {
  switch (button) {
    case SDL_BUTTON_LEFT: return kLButton;
    case SDL_BUTTON_MIDDLE: return kMButton;
    case SDL_BUTTON_RIGHT: return kRButton;
    default: return 0;
  }
}

SDL_SystemCursor systemCursor(CCursorType cursor) {
  switch (cursor) {
    case kCursorWait: return SDL_SYSTEM_CURSOR_WAIT;
    case kCursorHSize: return SDL_SYSTEM_CURSOR_SIZEWE;
    case kCursorVSize: return SDL_SYSTEM_CURSOR_SIZENS;
    case kCursorSizeAll: return SDL_SYSTEM_CURSOR_SIZEALL;
    case kCursorNESWSize: return SDL_SYSTEM_CURSOR_SIZENESW;
    case kCursorNWSESize: return SDL_SYSTEM_CURSOR_SIZENWSE;
    case kCursorNotAllowed: return SDL_SYSTEM_CURSOR_NO;
    case kCursorHand: return SDL_SYSTEM_CURSOR_HAND;
    default: return SDL_SYSTEM_CURSOR_ARROW;
  }
}

// The key as the frame's key events carry it: a plain character, or F2's virtual code.
VstKeyCode keyCode(const SDL_Keysym& key) {
  VstKeyCode code{0, 0, 0};
  if (key.sym == SDLK_F2) {
    code.virt = kVstVirtualKeyF2;
  } else if (key.sym >= 32 && key.sym < 127) {
    code.character = static_cast<VstInt32>(key.sym);
  }
  return code;
}

// SDL falls back on drivers that show nothing when there is no display; only
// a user who names one asks for it.
bool showsNothing(const char* driver) {
  if (driver == nullptr) return true;
  const std::string name = driver;
  const char* asked = std::getenv("SDL_VIDEODRIVER");
  return (name == "offscreen" || name == "dummy") && (asked == nullptr || name != asked);
}

}  // namespace

std::unique_ptr<SdlWindow> SdlWindow::create(int width, int height, const char* title, std::string& failure) {
  if (openWindows == 0) {
    // The window's own surface, copied by the window system: no GL context.
    SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
      failure = SDL_GetError();
      return nullptr;
    }
    if (showsNothing(SDL_GetCurrentVideoDriver())) {
      failure = std::string("no display to show a window on (SDL found only its \"") +
                (SDL_GetCurrentVideoDriver() != nullptr ? SDL_GetCurrentVideoDriver() : "") + "\" driver)";
      SDL_QuitSubSystem(SDL_INIT_VIDEO);
      return nullptr;
    }
  }
  SDL_Window* window = SDL_CreateWindow(title != nullptr ? title : "", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                        std::max(1, width), std::max(1, height), SDL_WINDOW_SHOWN);
  if (window == nullptr || SDL_GetWindowSurface(window) == nullptr) {
    failure = SDL_GetError();
    if (window != nullptr) SDL_DestroyWindow(window);
    if (openWindows == 0) SDL_QuitSubSystem(SDL_INIT_VIDEO);
    return nullptr;
  }
  ++openWindows;
  return std::unique_ptr<SdlWindow>(new SdlWindow(window, std::max(1, width), std::max(1, height)));
}

SdlWindow::SdlWindow(SDL_Window* window, int width, int height)
    : window_(window),
      id_(SDL_GetWindowID(window)),
      width_(width),
      height_(height),
      surface_(cairo_image_surface_create(CAIRO_FORMAT_RGB24, width, height)) {}

SdlWindow::~SdlWindow() {
  for (SDL_Cursor* cursor : cursors_) {
    if (cursor != nullptr) SDL_FreeCursor(cursor);
  }
  cairo_surface_destroy(surface_);
  SDL_DestroyWindow(window_);
  if (--openWindows == 0) SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

void SdlWindow::present(const CRect& area) {
  SDL_Surface* target = SDL_GetWindowSurface(window_);
  if (target == nullptr) return;
  cairo_surface_flush(surface_);
  // The frame's pixels are 32-bit xRGB words, SDL's RGB888.
  SDL_Surface* source = SDL_CreateRGBSurfaceWithFormatFrom(
      cairo_image_surface_get_data(surface_), width_, height_, 32, cairo_image_surface_get_stride(surface_),
      SDL_PIXELFORMAT_RGB888);
  if (source == nullptr) return;
  SDL_Rect rect{static_cast<int>(area.left), static_cast<int>(area.top), static_cast<int>(area.width()),
                static_cast<int>(area.height())};
  SDL_Rect destination = rect;
  SDL_BlitSurface(source, &rect, target, &destination);
  SDL_FreeSurface(source);
  SDL_UpdateWindowSurfaceRects(window_, &rect, 1);
}

void SdlWindow::setCursor(CCursorType cursor) {
  const auto index = static_cast<std::size_t>(cursor);
  if (index >= cursors_.size()) return;
  if (cursors_[index] == nullptr) cursors_[index] = SDL_CreateSystemCursor(systemCursor(cursor));
  if (cursors_[index] != nullptr) SDL_SetCursor(cursors_[index]);
}

void SdlWindow::takeFocus() { SDL_RaiseWindow(window_); }

long SdlWindow::modifierBits() const {
  const SDL_Keymod mods = SDL_GetModState();
  long bits = 0;
  if ((mods & KMOD_SHIFT) != 0) bits |= kShift;
  if ((mods & KMOD_CTRL) != 0) bits |= kControl;
  if ((mods & KMOD_ALT) != 0) bits |= kAlt;
  return bits;
}

bool SdlWindow::processEvents() {
  SDL_Event event;
  while (SDL_PollEvent(&event) != 0) handle(event);
  return !closeRequested_;
}

void SdlWindow::handle(const SDL_Event& event) {
  switch (event.type) {
    case SDL_QUIT:
      closeRequested_ = true;
      return;
    case SDL_WINDOWEVENT:
      if (event.window.windowID != id_) return;
      if (event.window.event == SDL_WINDOWEVENT_CLOSE) closeRequested_ = true;
      if (event.window.event == SDL_WINDOWEVENT_EXPOSED) present(CRect(0, 0, width_, height_));
      if (event.window.event == SDL_WINDOWEVENT_FOCUS_GAINED) focus_ = true;
      if (event.window.event == SDL_WINDOWEVENT_FOCUS_LOST) {
        focus_ = false;
        if (frame_ != nullptr) frame_->looseFocus();
      }
      return;
    case SDL_MOUSEBUTTONDOWN: {
      if (event.button.windowID != id_) return;
      pointer_ = CPoint(event.button.x, event.button.y);
      held_ = buttonBit(event.button.button) | modifierBits() | (event.button.clicks == 2 ? kDoubleClick : 0);
      CPoint where = pointer_;
      if (frame_ != nullptr) frame_->onMouseDown(where, held_);
      return;
    }
    case SDL_MOUSEMOTION: {
      if (event.motion.windowID != id_) return;
      pointer_ = CPoint(event.motion.x, event.motion.y);
      CPoint where = pointer_;
      if (frame_ != nullptr) frame_->onMouseMoved(where, held_);
      return;
    }
    case SDL_MOUSEBUTTONUP: {
      if (event.button.windowID != id_) return;
      pointer_ = CPoint(event.button.x, event.button.y);
      const long buttons = held_;
      held_ = 0;
      CPoint where = pointer_;
      if (frame_ != nullptr) frame_->onMouseUp(where, buttons);
      return;
    }
    case SDL_MOUSEWHEEL: {
      if (event.wheel.windowID != id_ || frame_ == nullptr) return;
      if (event.wheel.y != 0) {
        frame_->onWheel(pointer_, kMouseWheelAxisY, static_cast<float>(event.wheel.y), modifierBits());
      }
      if (event.wheel.x != 0) {
        frame_->onWheel(pointer_, kMouseWheelAxisX, static_cast<float>(event.wheel.x), modifierBits());
      }
      return;
    }
    case SDL_KEYDOWN:
    case SDL_KEYUP: {
      if (event.key.windowID != id_ || frame_ == nullptr) return;
      VstKeyCode key = keyCode(event.key.keysym);
      if (key.character == 0 && key.virt == 0) return;
      if (event.type == SDL_KEYDOWN) {
        frame_->onKeyDown(key);
      } else {
        frame_->onKeyUp(key);
      }
      return;
    }
    default:
      return;
  }
}
