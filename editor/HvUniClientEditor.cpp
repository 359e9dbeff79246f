// The editor's lifecycle apart from building the window: construction and
// closing, the idle pass, drawing on request, keys, and the services the
// widgets and the plug-in ask for.

#include "editor/HvUniClientEditor.h"

#include "editor/BitmapCache.h"
#include "platform/gui/vstgui/CDrawContext.h"
#include "platform/gui/vstgui/SystemWindow.h"
#include "effects/builtin/HvDelay16.h"
#include "plugin/HvUniClient.h"
#include "resources/GlyphWidths.h"
#include "widgets/base/HvControl.h"
#include "widgets/controls/HvOptionMenu.h"
#include "widgets/controls/HvViewContainer.h"

HvUniClientEditor::HvUniClientEditor(AudioEffect* effect, WindowSectionList sections)
    : PluginEditor(effect), plugin_(dynamic_cast<HvUniClient*>(effect)), sections_(sections) {
  for (HvPictureFont& font : pictureFonts_) {
    font.cellHeight = kGlyphCellHeight;
    for (int i = 0; i < kGlyphCount; ++i) font.setGlyphWidth(i, kPictureFontGlyphWidths[i]);
  }
}

HvUniClientEditor::~HvUniClientEditor() {
  // The plug-in takes its editor along; a window still open goes with it,
  // and with it the editor's hold on the bitmaps.
  close();
}

void HvUniClientEditor::close() {
  if (!isOpen()) return;
  setOpenFlag(false);
  if (frame_ != nullptr) {
    HvFrame* frame = frame_;
    frame_ = nullptr;
    delete frame;
  }
  controls_.clear();
  for (std::vector<HvOptionMenu*>& list : presetMenuLists_) list.clear();
  systemWindow = nullptr;
  // Nothing asked of the window it had waits for the next one.
  takeRedrawRequest();
  takeDirtyLaneViews();
  BitmapCache::instance().release();
}

void HvUniClientEditor::idle() {
  if (idling_) return;
  idling_ = true;
  PluginEditor::idle();
  if (frame_ != nullptr) {
    refreshDisplayCopies();
    frame_->idle();
  }
  idling_ = false;
}

void HvUniClientEditor::refreshDisplayCopies() {
  if (plugin_ == nullptr) return;
  for (std::size_t category = 0; category < presetNameCopies_.size(); ++category) {
    std::string name = plugin_->presetNames[category].get();
    if (name == presetNameCopies_[category]) continue;
    presetNameCopies_[category] = std::move(name);
    for (HvOptionMenu* menu : presetMenuLists_[category]) menu->setDirty(true);
  }
  // The delay's own rounding of its two time parameters (32, 33).
  for (std::size_t side = 0; side < delaySixteenths_.size(); ++side) {
    const float value = plugin_->storedValue(32 + static_cast<int>(side));
    delaySixteenths_[side] = static_cast<float>(HvDelay16::sixteenthsForValue(value));
  }
}

void HvUniClientEditor::applyRedraws(bool whole, uint32_t laneViews) {
  if (frame_ == nullptr) return;
  if (whole) frame_->setRedrawAll(true);
  for (std::size_t bit = 0; bit < controls_.laneViews.size(); ++bit) {
    HvControl* view = controls_.laneViews[bit];
    if (view != nullptr && (laneViews & (uint32_t{1} << bit)) != 0) view->setDirty(true);
  }
}

void HvUniClientEditor::draw(ERect* rect) {
  if (frame_ == nullptr || rect == nullptr) return;
  SystemWindow* window = frame_->getSystemWindow();
  if (window == nullptr) return;
  const CRect area(rect->left, rect->top, rect->right, rect->bottom);
  {
    CDrawContext context(window->surface());
    frame_->drawRect(&context, area);
  }
  cairo_surface_flush(window->surface());
  window->present(area);
}

bool HvUniClientEditor::onKeyDown(VstKeyCode& key) {
  if (key.virt == kVstVirtualKeyF2) return PluginEditor::onKeyDown(key);
  return wantsKeyboard();
}

bool HvUniClientEditor::onKeyUp(VstKeyCode&) { return wantsKeyboard(); }

CBitmap* HvUniClientEditor::getBitmap(long resourceId) { return BitmapCache::instance().get(resourceId); }

void HvUniClientEditor::requestRedraw() { PluginEditor::requestRedraw(); }

HvSystemInfo* HvUniClientEditor::getSystemInfo() { return plugin_ != nullptr ? &plugin_->system : nullptr; }

bool HvUniClientEditor::hasAboutScreen() const { return controls_.aboutScreen != nullptr; }

void HvUniClientEditor::showAboutScreen() {
  // In place, as the window's pop-up: a press on it that no child takes hides it again.
  if (isOpen() && controls_.aboutScreen != nullptr) controls_.aboutScreen->openAsPopup(3, nullptr, 0);
}

void HvUniClientEditor::refreshPresetMenus(long category, const char* extension) {
  for (HvOptionMenu* menu : presetMenuList(category)) menu->fillFromFolder(nullptr, extension);
}

void HvUniClientEditor::beginEdit(long index) {
  if (plugin_ != nullptr) plugin_->beginEdit(static_cast<VstInt32>(index));
}

void HvUniClientEditor::endEdit(long index) {
  if (plugin_ != nullptr) plugin_->endEdit(static_cast<VstInt32>(index));
}
