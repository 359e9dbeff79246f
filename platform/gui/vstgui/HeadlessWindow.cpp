// Injected events go to the attached frame as a window system's would.

#include "platform/gui/vstgui/HeadlessWindow.h"

#include <algorithm>
#include <cstdint>

#include "platform/gui/vstgui/CDragContainer.h"
#include "platform/gui/vstgui/CFrame.h"

HeadlessWindow::HeadlessWindow(int width, int height)
    : surface_(cairo_image_surface_create(CAIRO_FORMAT_RGB24, std::max(1, width), std::max(1, height))) {}

HeadlessWindow::~HeadlessWindow() { cairo_surface_destroy(surface_); }

int HeadlessWindow::width() const { return cairo_image_surface_get_width(surface_); }
int HeadlessWindow::height() const { return cairo_image_surface_get_height(surface_); }

void HeadlessWindow::invalidate(const CRect&) { ++invalidateCount_; }

void HeadlessWindow::present(const CRect& area) {
  ++presentCount_;
  presented_.unite(area);
}

void HeadlessWindow::clearRecords() {
  presentCount_ = 0;
  invalidateCount_ = 0;
  presented_ = CRect();
}

CColor HeadlessWindow::pixel(int x, int y) const {
  if (x < 0 || y < 0 || x >= width() || y >= height()) return kBlackCColor;
  cairo_surface_flush(surface_);
  const unsigned char* row = cairo_image_surface_get_data(surface_) +
                             static_cast<std::ptrdiff_t>(y) * cairo_image_surface_get_stride(surface_);
  const std::uint32_t word = reinterpret_cast<const std::uint32_t*>(row)[x];
  return CColor{static_cast<std::uint8_t>(word >> 16), static_cast<std::uint8_t>(word >> 8),
                static_cast<std::uint8_t>(word), 255};
}

CMouseEventResult HeadlessWindow::press(CCoord x, CCoord y, long buttons) {
  pointer_ = CPoint(x, y);
  held_ = buttons;
  if (frame_ == nullptr) return kMouseEventNotHandled;
  CPoint where = pointer_;
  return frame_->onMouseDown(where, buttons);
}

CMouseEventResult HeadlessWindow::move(CCoord x, CCoord y) {
  pointer_ = CPoint(x, y);
  if (frame_ == nullptr) return kMouseEventNotHandled;
  CPoint where = pointer_;
  return frame_->onMouseMoved(where, held_);
}

CMouseEventResult HeadlessWindow::release(CCoord x, CCoord y) {
  pointer_ = CPoint(x, y);
  const long buttons = held_;
  held_ = 0;
  if (frame_ == nullptr) return kMouseEventNotHandled;
  CPoint where = pointer_;
  return frame_->onMouseUp(where, buttons);
}

bool HeadlessWindow::wheel(CCoord x, CCoord y, float distance, CMouseWheelAxis axis, long modifiers) {
  pointer_ = CPoint(x, y);
  if (frame_ == nullptr) return false;
  return frame_->onWheel(pointer_, axis, distance, modifiers);
}

long HeadlessWindow::keyDown(VstKeyCode key) { return frame_ != nullptr ? frame_->onKeyDown(key) : -1; }

long HeadlessWindow::keyUp(VstKeyCode key) { return frame_ != nullptr ? frame_->onKeyUp(key) : -1; }

void HeadlessWindow::loseFocus() {
  focus_ = false;
  if (frame_ != nullptr) frame_->looseFocus();
}

bool HeadlessWindow::drop(const std::vector<std::string>& paths, CCoord x, CCoord y) {
  pointer_ = CPoint(x, y);
  if (frame_ == nullptr) return false;
  CDragContainer drag(paths);
  frame_->onDragEnter(&drag, pointer_);
  return frame_->onDrop(&drag, pointer_);
}

bool HeadlessWindow::savePng(const std::string& path) const {
  cairo_surface_flush(surface_);
  return cairo_surface_write_to_png(surface_, path.c_str()) == CAIRO_STATUS_SUCCESS;
}
