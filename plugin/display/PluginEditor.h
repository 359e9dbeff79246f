#pragma once
// The plug-in's editor object as the engine sees it. The plug-in makes it
// while it is constructed and it lives as long as the plug-in, whether or not
// its window is open. The parameter entry, which may run on the audio
// thread, reaches it only through atomic state: the open flag, the redraw
// request, the set of visible groups (the page mask) and the dirty bits of
// the 18 lane views. The editor's idle pass on the user-interface thread
// takes the requests and redraws; the engine never touches a view.
//
// This minimal form has no window. The editor library derives the
// window-building editor from it and installs a factory for it
// (setPluginEditorFactory), so the plug-in never depends on the editor
// library. The save dialogs reach its keyboard flag as an EditorKeyboardHook.

#include <array>
#include <atomic>
#include <cstdint>

#include "foundation/EditorKeyboardHook.h"
#include "platform/vst/AEffEditor.h"
#include "widgets/lanes/GroupFlagSet.h"

/** The tags of the 18 lane views, in the order of their dirty bits (bit i = entry i). */
inline constexpr std::array<int, 18> kLaneViewTags{89,  110, 132, 154, 176, 198, 220, 242, 337,
                                                   339, 341, 388, 397, 413, 430, 431, 463, 464};

/** The dirty bit of the lane view with `tag`, or -1 when no lane view has that tag. */
int laneViewBit(int tag);

/**
 * The editor object. This minimal form has no window: `open` answers false.
 * The state methods may be called from any thread; `open`, `close`, `idle`,
 * the key events and the `take...` methods run on the user-interface thread.
 */
class PluginEditor : public AEffEditor, public EditorKeyboardHook {
 public:
  /** The editor's size in pixels. */
  static constexpr std::int16_t kWidth = 1000;
  static constexpr std::int16_t kHeight = 702;

  /** An editor of `effect`, closed, rectangle 0, 0, 702, 1000, whose visible groups hold group 0 only. */
  explicit PluginEditor(AudioEffect* effect);

  /** No window to open here: answers false and stays closed. */
  bool open(void* window) override;
  /** Closes (clears the open flag). */
  void close() override;
  /** The open flag. */
  bool isOpen() override;

  /**
   * The idle pass: the lane commands left by the audio thread, a random
   * preset when one was asked for, the engine's display arrays, then the
   * redraws asked for since the last pass (the editor's request, the lane
   * commands' request of the engine's context, the dirty lane views), which
   * it clears.
   */
  void idle() override;
  /** F2 (virtual key 41) re-applies the host parameters with their random offsets; answers whether it took the key. */
  bool onKeyDown(VstKeyCode& key) override;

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

  /** Asks the next idle pass to load a random preset. Any thread. */
  void requestRandomPreset() { randomPresetRequest_.store(true, std::memory_order_relaxed); }

  /** True while the editor holds its about screen (built with the window); false here. */
  virtual bool hasAboutScreen() const { return false; }
  /** Opens the about screen when the editor holds one; nothing here. User-interface thread. */
  virtual void showAboutScreen() {}
  /**
   * Opens the manual with the shell verb "open": the setting "installpath"
   * (nothing happens without it), a separator unless it ends in one,
   * "Manual", a separator and, unless the manual-folder flag is set,
   * "Manual.htm". User-interface thread.
   */
  void openManual();

  /** The keyboard flag: true while a save dialog's selector runs. Any thread. */
  bool wantsKeyboard() const { return wantsKeyboard_.load(std::memory_order_relaxed); }
  /** Sets or clears the keyboard flag (the save dialogs do, around their selector). */
  void setWantsKeyboard(bool wants) override { wantsKeyboard_.store(wants, std::memory_order_relaxed); }

 protected:
  /** Sets the open flag (the window-building editor does, around its window's life). */
  void setOpenFlag(bool open) { open_.store(open, std::memory_order_relaxed); }
  /** Makes openManual open the folder instead of the page (the window-building editor sets it). */
  void setManualFolderFlag(bool folder) { manualFolder_ = folder; }
  /**
   * Redraws what the idle pass collected: everything when `whole`, else the
   * lane views of `laneViews` (bit i for kLaneViewTags[i]). Nothing here:
   * there is no window. User-interface thread.
   */
  virtual void applyRedraws(bool whole, uint32_t laneViews);

 private:
  std::atomic<bool> open_{false};
  std::atomic<bool> redrawRequest_{false};
  std::atomic<uint32_t> dirtyLaneViews_{0};
  std::atomic<bool> randomPresetRequest_{false};
  std::atomic<bool> wantsKeyboard_{false};
  bool manualFolder_ = false;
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
