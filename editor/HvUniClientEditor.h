#pragma once
// The plug-in's editor with its window: the windowless editor object the
// engine knows (PluginEditor), made the widgets' editor (bitmaps, redraw
// request, system context), the frame's editor (begin and end of edits to
// the host) and the listener of every control (the dispatch to the plug-in
// and the editor's own commands). It builds the 1000 x 702 window each time
// the host opens it, from its sections, refreshes it from the plug-in on
// idle and throws it away on close. The audio thread reaches it only through
// PluginEditor's atomic state. User-interface thread.
//
// Files: HvUniClientEditor.cpp (lifecycle, idle, keys, services),
// HvUniClientEditorOpen.cpp (the window's construction),
// HvUniClientEditorDispatch.cpp (the dispatch and the commands).

#include <array>
#include <string>
#include <vector>

#include "editor/EditorControls.h"
#include "editor/WindowSections.h"
#include "platform/gui/vstgui/CControlListener.h"
#include "platform/gui/vstgui/CFontDesc.h"
#include "platform/gui/vstgui/VSTGUIEditorInterface.h"
#include "plugin/display/PluginEditor.h"
#include "widgets/base/HvEditorBase.h"
#include "widgets/base/HvFrame.h"
#include "widgets/base/HvPictureFont.h"

class HvUniClient;
class WindowBuilder;

/** The editor with its window. */
class HvUniClientEditor : public PluginEditor,
                          public HvEditorBase,
                          public VSTGUIEditorInterface,
                          public CControlListener {
 public:
  /** The about screen's tag. */
  static constexpr long kAboutScreenTag = 179873360;

  /**
   * The editor of `effect` (the plug-in; another effect makes every call on
   * the plug-in do nothing), closed, whose window is built from `sections`
   * (kept, not copied). The fonts are made here; the glyph strips come with
   * each opening.
   */
  HvUniClientEditor(AudioEffect* effect, WindowSectionList sections);
  /** Closes an open window first. */
  ~HvUniClientEditor() override;

  // --- The host's editor operations ---

  /**
   * Builds the window in `window` (a SystemWindow*, may be null) and answers
   * true; an open editor answers true and builds nothing.
   */
  bool open(void* window) override;
  /** Throws the window away; nothing while closed (each opening lets the bitmaps go once). */
  void close() override;
  /**
   * What the plug-in published (PluginEditor's pass: lane commands, random
   * preset, display arrays, redraws), then the frame's idle pass. A pass
   * that would start inside another does nothing.
   */
  void idle() override;
  /** Draws `rect` (top, left, bottom, right) of the window at once; nothing while closed. */
  void draw(ERect* rect) override;
  /** F2 (any modifiers) re-applies the host parameters and is taken; other keys answer the keyboard flag. */
  bool onKeyDown(VstKeyCode& key) override;
  /** Answers the keyboard flag. */
  bool onKeyUp(VstKeyCode& key) override;

  // --- What the widgets and the plug-in ask ---

  /** The cached bitmap of `resourceId` (1000..1124) while any editor's window is open, else null. */
  CBitmap* getBitmap(long resourceId) override;
  /** A whole redraw at the next idle pass; nothing while closed. Any thread. */
  void requestRedraw() override;
  /** The plug-in's sample-rate and tempo context (null for another effect). */
  HvSystemInfo* getSystemInfo() override;
  /** True exactly while the window (and with it the about screen) exists. */
  bool hasAboutScreen() const override;
  /** Opens the about screen as the window's pop-up, in place; nothing while closed. */
  void showAboutScreen() override;
  /** Every preset menu of `category` (0, 1) lists its folder again, with `extension`. */
  void refreshPresetMenus(long category, const char* extension);

  // --- The frame's editor: begin and end of a control's edit go to the plug-in ---

  void beginEdit(long index) override;
  void endEdit(long index) override;

  // --- The listener of every control (HvUniClientEditorDispatch.cpp) ---

  /** The dispatch: the control's change to the plug-in by its tag, or the editor's own command. */
  void valueChanged(CControl* control) override;

  // --- The window, for the sections, the dispatch and tests ---

  /** The plug-in, or null for another effect. */
  HvUniClient* plugin() const { return plugin_; }
  /** The frame while the window is open, else null. */
  HvFrame* getFrame() const { return frame_; }
  /** The controls later code addresses (null until built, and again after close). */
  EditorControls& controls() { return controls_; }
  /** Picture font 0 (info displays, closed menus) or 1. */
  HvPictureFont* pictureFont(int which) { return &pictureFonts_[which != 0 ? 1 : 0]; }
  /** The default text font ("Arial", 12), which the frame hands to every widget. */
  CFontDesc* defaultFont() { return &defaultFont_; }
  /** What the tail of the last opening wired. */
  struct TailCounts {
    int infoDisplays = 0;  ///< info displays attached to a control
    int learnable = 0;     ///< controls given the MIDI-learn menu
    int steppedMenus = 0;  ///< menus whose two stepper buttons were re-wired
    int lateViews = 0;     ///< step cursors and info displays added last
  };
  const TailCounts& lastTail() const { return lastTail_; }
  /** The preset menus of `category` (0, 1), in the order they were entered. */
  std::vector<HvOptionMenu*>& presetMenuList(long category) { return presetMenuLists_[category != 0 ? 1 : 0]; }
  /** The editor's copy of the plug-in's preset name of `category` (0, 1), taken at the opening and on each idle pass. */
  const std::string& presetNameCopy(long category) const { return presetNameCopies_[category != 0 ? 1 : 0]; }
  /** The left (0) or right (1) delay time in sixteenths (1..16) the plug-in's delay takes, refreshed as the names. */
  const float* delaySixteenths(int side) const { return &delaySixteenths_[side != 0 ? 1 : 0]; }

 protected:
  /** Whole: the frame's redraw-all flag; each lane-view bit: that view is marked dirty. */
  void applyRedraws(bool whole, uint32_t laneViews) override;

 private:
  void buildAboutScreen(WindowBuilder& builder);
  void buildStepCursors(WindowBuilder& builder);
  void wireTail(WindowBuilder& builder);
  void rewireSteppers();
  /** Takes the plug-in's preset names (a menu whose name changed is redrawn) and the delay times. */
  void refreshDisplayCopies();

  // The commands (HvUniClientEditorDispatch.cpp).
  void midiLearnCommand(float value);
  void editorCommand(long tag, float value);
  void presetCommand(CControl* control, float value, int category, const char* extension);
  void mouseAreaCommand(CControl* control, long tag, float value);

  HvUniClient* plugin_;
  WindowSectionList sections_;
  HvFrame* frame_ = nullptr;
  CFontDesc defaultFont_{"Arial", 12, kNormalFace};
  std::array<HvPictureFont, 2> pictureFonts_;
  EditorControls controls_;
  std::array<std::vector<HvOptionMenu*>, 2> presetMenuLists_;
  std::array<std::string, 2> presetNameCopies_;
  std::array<float, 2> delaySixteenths_{1.0f, 1.0f};
  TailCounts lastTail_;
  bool idling_ = false;
};
