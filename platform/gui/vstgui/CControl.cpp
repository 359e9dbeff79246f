// Value, listener and edit notifications of the base control.

#include "platform/gui/vstgui/CControl.h"

#include <bit>
#include <cstdint>

#include "platform/gui/vstgui/CFrame.h"
#include "platform/gui/vstgui/VSTGUIEditorInterface.h"

CControl::CControl(const CRect& size, CControlListener* listener, long tag, CBitmap* background)
    : CView(size), listener(listener), tag(tag) {
  if (background != nullptr) setBackground(background);
  CView::setDirty(false);
}

void CControl::bounceValue() {
  if (value > vmax) value = vmax;
  if (value < vmin) value = vmin;
}

void CControl::valueChanged() {
  if (listener != nullptr) listener->valueChanged(this);
}

void CControl::beginEdit() {
  if (CFrame* frame = getFrame(); frame != nullptr && frame->getEditor() != nullptr) frame->getEditor()->beginEdit(tag);
}

void CControl::endEdit() {
  if (CFrame* frame = getFrame(); frame != nullptr && frame->getEditor() != nullptr) frame->getEditor()->endEdit(tag);
}

// Compared bit for bit, so that a NaN value is clean once drawn.
bool CControl::isDirty() const {
  return CView::isDirty() || std::bit_cast<std::uint32_t>(value) != std::bit_cast<std::uint32_t>(oldValue);
}

void CControl::setDirty(bool dirty) {
  CView::setDirty(dirty);
  if (!dirty) oldValue = value;
}
