#pragma once
// Stand-in for the VST 2 editor interface: the plug-in's window object as a
// host drives it (open in a parent window, idle, draw, keys, close). The
// plug-in owns its editor (AudioEffect::setEditor). Everything here runs on
// the host's user-interface thread.

#include <cstdint>

#include "platform/vst/VstTypes.h"

class AudioEffect;

/** A rectangle in pixels, in the order top, left, bottom, right. */
struct ERect {
  std::int16_t top;
  std::int16_t left;
  std::int16_t bottom;
  std::int16_t right;
};

/** A key event: the character, the virtual key code and the modifier bits. */
struct VstKeyCode {
  VstInt32 character;
  std::uint8_t virt;      ///< a kVstVirtualKey... code, 0 for a plain character
  std::uint8_t modifier;  ///< modifier bits
};

/** Virtual key code of F2. */
inline constexpr std::uint8_t kVstVirtualKeyF2 = 41;

/** The plug-in's editor as a host sees it; derived editors build the window. */
class AEffEditor {
 public:
  /** An editor of `effect` (may be null), closed, with an empty rectangle. */
  explicit AEffEditor(AudioEffect* effect = nullptr);
  virtual ~AEffEditor();
  AEffEditor(const AEffEditor&) = delete;
  AEffEditor& operator=(const AEffEditor&) = delete;

  /** The plug-in the editor belongs to. */
  virtual AudioEffect* getEffect();
  /** Points `*rect` at the editor's rectangle; false when `rect` is null. */
  virtual bool getRect(ERect** rect);
  /**
   * Opens the editor in the host's `window` (a SystemWindow*, the window-system
   * seam of platform/gui/vstgui); the base keeps the window and answers true.
   */
  virtual bool open(void* window);
  /** Closes the editor; the base forgets the window. */
  virtual void close();
  /** Whether the editor is open (the base: it holds a window). */
  virtual bool isOpen();
  /** The host's idle pass; the base does nothing. */
  virtual void idle();
  /** Redraws `rect` (null: all); the base does nothing. */
  virtual void draw(ERect* rect);
  /** A key went down; answers whether the editor took it (the base: false). */
  virtual bool onKeyDown(VstKeyCode& key);
  /** A key went up; answers whether the editor took it (the base: false). */
  virtual bool onKeyUp(VstKeyCode& key);
  /** The mouse wheel turned by `distance`; answers whether the editor took it (the base: false). */
  virtual bool onWheel(float distance);
  /** Sets how knobs follow the mouse; answers whether the editor knows the mode (the base: false). */
  virtual bool setKnobMode(VstInt32 mode);

 protected:
  AudioEffect* effect;  ///< not owned
  void* systemWindow;   ///< the host's window while open, else null
  ERect rect;           ///< the editor's rectangle, set by the derived editor
};
