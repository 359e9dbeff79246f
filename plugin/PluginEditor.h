#pragma once
// The plug-in's editor object as the engine sees it. The plug-in makes it
// while it is constructed and it lives as long as the plug-in, whether or not
// its window is open. The parameter entry, which may run on the audio
// thread, reaches it only through atomic state: the open flag, the redraw
// request, the set of visible groups (the page mask) and the dirty bits of
// the 18 lane views. The editor's idle pass on the user-interface thread
// takes the requests and redraws; the engine never touches a view.

#include <array>
#include <atomic>
#include <cstdint>

#include "platform/vst/AEffEditor.h"
#include "widgets/lanes/GroupFlagSet.h"

/** The tags of the 18 lane views, in the order of their dirty bits (bit i = entry i). */
inline constexpr std::array<int, 18> kLaneViewTags{89,  110, 132, 154, 176, 198, 220, 242, 337,
                                                   339, 341, 388, 397, 413, 430, 431, 463, 464};

/** The dirty bit of the lane view with `tag`, or -1 when no lane view has that tag. */
int laneViewBit(int tag);

/**
 * The editor object. This minimal form has no window: `open` answers false.
 * The state methods may be called from any thread; `open`, `close` and the
 * `take...` methods run on the user-interface thread.
 */
class PluginEditor : public AEffEditor {
 public:
  /** An editor of `effect`, closed, whose visible groups hold group 0 only. */
  explicit PluginEditor(AudioEffect* effect);

  /** No window to open here: answers false and stays closed. */
  bool open(void* window) override;
  /** Closes (clears the open flag). */
  void close() override;
  /** The open flag. */
  bool isOpen() override;

  /**
   * Asks for a whole redraw at the next idle pass; does nothing while the
   * editor is closed. Any thread: an override must only set atomic state.
   */
  virtual void requestRedraw();
  /** True when a redraw is asked for and not yet taken. */
  bool redrawRequested() const { return redrawRequest_.load(std::memory_order_relaxed); }
  /** Takes (clears) the redraw request; answers whether it was set. User-interface thread. */
  bool takeRedrawRequest() { return redrawRequest_.exchange(false, std::memory_order_relaxed); }

  /** Marks lane view `bit` (0..17) dirty while the editor is open; nothing otherwise. Any thread. */
  void markLaneViewDirty(int bit);
  /** The dirty lane views, bit i for kLaneViewTags[i]. */
  uint32_t dirtyLaneViews() const { return dirtyLaneViews_.load(std::memory_order_relaxed); }
  /** Takes (clears) the dirty lane views. User-interface thread. */
  uint32_t takeDirtyLaneViews() { return dirtyLaneViews_.exchange(0, std::memory_order_relaxed); }

  /** The groups whose controls draw and take input; the page switches change them. Any thread. */
  GroupFlagSet& visibleGroups() { return visibleGroups_; }

 protected:
  /** Sets the open flag (the window-building editor does, around its window's life). */
  void setOpenFlag(bool open) { open_.store(open, std::memory_order_relaxed); }

 private:
  std::atomic<bool> open_{false};
  std::atomic<bool> redrawRequest_{false};
  std::atomic<uint32_t> dirtyLaneViews_{0};
  GroupFlagSet visibleGroups_;
};

/** Makes the plug-in's editor object for `effect`; null when it cannot be made. */
using PluginEditorFactory = PluginEditor* (*)(AudioEffect* effect);

/**
 * Installs the factory the plug-in uses for its editor object (the editor
 * library installs the window-building one; tests install doubles). Null
 * restores the plain PluginEditor. Answers the factory installed before.
 * Set it before plug-ins are built.
 */
PluginEditorFactory setPluginEditorFactory(PluginEditorFactory factory);

/** An editor object for `effect` from the installed factory; null when it could not be made. */
PluginEditor* makePluginEditor(AudioEffect* effect);
