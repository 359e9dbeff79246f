#include "plugin/PluginEditor.h"

#include <atomic>
#include <new>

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
  // Group 0 is the editor's own: every page switch acts only while it is set,
  // and nothing clears it.
  visibleGroups_.setFlag(0);
}

bool PluginEditor::open(void*) { return false; }

void PluginEditor::close() { setOpenFlag(false); }

bool PluginEditor::isOpen() { return open_.load(std::memory_order_relaxed); }

void PluginEditor::requestRedraw() {
  if (isOpen()) redrawRequest_.store(true, std::memory_order_relaxed);
}

void PluginEditor::markLaneViewDirty(int bit) {
  if (bit < 0 || bit >= static_cast<int>(kLaneViewTags.size()) || !isOpen()) return;
  dirtyLaneViews_.fetch_or(uint32_t{1} << bit, std::memory_order_relaxed);
}
