#include "plugin/display/PluginEditor.h"

#include <atomic>
#include <new>
#include <string>

#include "foundation/ManualPath.h"
#include "platform/vst/AudioEffect.h"
#include "platform/win/ShellExecute.h"
#include "plugin/display/EditorIdleHooks.h"

namespace {

PluginEditor* makePlainEditor(AudioEffect* effect) { return new (std::nothrow) PluginEditor(effect); }

std::atomic<PluginEditorFactory> installedFactory{&makePlainEditor};

}  // namespace

PluginEditorFactory setPluginEditorFactory(PluginEditorFactory factory) {
  return installedFactory.exchange(factory != nullptr ? factory : &makePlainEditor);
}

PluginEditor* makePluginEditor(AudioEffect* effect) { return installedFactory.load()(effect); }

int laneViewBit(int tag) {
  for (int bit = 0; bit < static_cast<int>(kLaneViewTags.size()); ++bit) {
    if (kLaneViewTags[bit] == tag) return bit;
  }
  return -1;
}

PluginEditor::PluginEditor(AudioEffect* effect) : AEffEditor(effect) {
  rect = ERect{0, 0, kHeight, kWidth};
  // Group 0 is the editor's own: every page switch acts only while it is set,
  // and nothing clears it.
  visibleGroups_.setFlag(0);
}

bool PluginEditor::open(void*) { return false; }

void PluginEditor::close() { setOpenFlag(false); }

bool PluginEditor::isOpen() { return open_.load(std::memory_order_relaxed); }

void PluginEditor::idle() {
  auto* plugin = dynamic_cast<EditorIdleHooks*>(effect);
  if (plugin != nullptr) {
    // Lane commands a learned controller sent on the audio thread; they ask
    // for the redraw taken below.
    plugin->runLaneCommandsFromEditor();
    if (randomPresetRequest_.exchange(false, std::memory_order_relaxed)) plugin->loadRandomPresetFromEditor();
    // Last, so that the displays already show what the two above changed.
    plugin->updateDisplaysFromEditor();
  }
  // Both requests are taken on every pass, so that neither waits for the other.
  const bool editorRequest = takeRedrawRequest();
  const bool laneCommandRequest = plugin != nullptr && plugin->takeContextRedrawRequest();
  const uint32_t laneViews = takeDirtyLaneViews();
  if (editorRequest || laneCommandRequest || laneViews != 0) {
    applyRedraws(editorRequest || laneCommandRequest, laneViews);
  }
}

bool PluginEditor::onKeyDown(VstKeyCode& key) {
  if (key.virt != kVstVirtualKeyF2) return false;
  if (auto* plugin = dynamic_cast<EditorIdleHooks*>(effect)) plugin->randomizeParametersFromEditor();
  return true;
}

void PluginEditor::requestRedraw() {
  if (isOpen()) redrawRequest_.store(true, std::memory_order_relaxed);
}

void PluginEditor::markLaneViewDirty(int bit) {
  if (bit < 0 || bit >= static_cast<int>(kLaneViewTags.size()) || !isOpen()) return;
  dirtyLaneViews_.fetch_or(uint32_t{1} << bit, std::memory_order_relaxed);
}

void PluginEditor::openManual() {
  const ManualLocation manual = manualLocation(manualFolder_);
  if (!manual.found) return;
  win::ShellExecuteA(nullptr, "open", manual.path.c_str(), nullptr, nullptr, win::SW_SHOWNORMAL);
}

void PluginEditor::applyRedraws(bool, uint32_t) {}
