// The editor inside the host's window: its size, the child window that
// holds it over the host's port, its idle pass and its drawing.

#include "host/HvRTASWrapperCustomView.h"
#include "host/HvRTASWrapperProcess.h"
#include "host/WrapperWindowClass.h"
#include "platform/rtas/DigiExt.h"
#include "platform/win/Windows.h"
#include "plugin/HvUniClient.h"

AEffEditor* HvRTASWrapperProcess::editor() const { return plugIn_ != nullptr ? plugIn_->getEditor() : nullptr; }

void HvRTASWrapperProcess::getViewRect(RtasRect* rect) {
  AEffEditor* edit = editor();
  ERect* editorRect = nullptr;
  if (rect == nullptr || edit == nullptr || !edit->getRect(&editorRect) || editorRect == nullptr) return;
  *rect = RtasRect{0, 0, static_cast<std::int16_t>(editorRect->bottom - editorRect->top),
                   static_cast<std::int16_t>(editorRect->right - editorRect->left)};
}

void HvRTASWrapperProcess::closeEditorWindow() {
  AEffEditor* edit = editor();
  if (edit != nullptr) edit->close();
  // The child is ours: nothing relies on a stale one over the host's port.
  if (childWindow_ != nullptr) win::DestroyWindow(childWindow_);
  childWindow_ = nullptr;
}

void HvRTASWrapperProcess::setViewPort(HostPort* port) {
  CProcess::setViewPort(port);
  AEffEditor* edit = editor();
  if (edit == nullptr) return;
  closeEditorWindow();
  if (port == nullptr) return;

  RtasRect bounds{};
  digiExtPortBounds(port, &bounds);
  const bool originInside = bounds.left <= 0 && bounds.top <= 0;
  const int x = originInside ? -bounds.left : 0;
  const int y = originInside ? -bounds.top : 0;
  win::HWND parent = digiExtPortWindow(port);
  if (parent == nullptr) return;

  ERect* editorRect = nullptr;
  if (!edit->getRect(&editorRect) || editorRect == nullptr) return;
  win::HWND child = win::CreateWindowExA(0, kWrapperWindowClassName, kAdapterProductName,
                                         win::WS_CHILD | win::WS_VISIBLE, x, y,
                                         editorRect->right - editorRect->left, editorRect->bottom - editorRect->top,
                                         parent, nullptr, nullptr, nullptr);
  if (child == nullptr) return;
  // The editor draws into the object behind the window; a window without
  // one counts as a failed creation.
  void* systemWindow = win::windowObject(child);
  if (systemWindow == nullptr) {
    win::DestroyWindow(child);
    return;
  }
  if (!edit->open(systemWindow)) {
    win::DestroyWindow(child);
    return;
  }
  childWindow_ = child;
}

void HvRTASWrapperProcess::idle() {
  if (AEffEditor* edit = editor()) edit->idle();
}

CCustomView* HvRTASWrapperProcess::createCustomView() { return new HvRTASWrapperCustomView(this); }

void HvRTASWrapperCustomView::draw(const RtasRect* rect) {
  AEffEditor* edit = process_ != nullptr ? process_->editor() : nullptr;
  if (edit == nullptr) return;
  if (rect != nullptr) {
    ERect area{rect->top, rect->left, rect->bottom, rect->right};
    edit->draw(&area);
    return;
  }
  ERect* editorRect = nullptr;
  if (!edit->getRect(&editorRect) || editorRect == nullptr) return;
  ERect all{0, 0, static_cast<std::int16_t>(editorRect->bottom - editorRect->top),
            static_cast<std::int16_t>(editorRect->right - editorRect->left)};
  edit->draw(&all);
}
