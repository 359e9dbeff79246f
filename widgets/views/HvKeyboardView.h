#pragma once
// The on-screen keyboard: octaves of keys drawn from key bitmaps with the
// notes that sound, played with the mouse (velocity from the height of the
// press, the right button latches, a drag glides from key to key), either
// through the note-state record it shares with the engine or by reporting
// each note to its listener; two child buttons shift its octave.
// User-interface thread.

#include <cstdint>

#include "platform/gui/vstgui/CControlListener.h"
#include "widgets/base/HvBoundValue.h"
#include "widgets/base/HvControl.h"
#include "widgets/lanes/GroupFlagSet.h"

struct KeyboardNoteState;
class HvKeyboardNoteSink;

/** The keyboard view. */
class HvKeyboardView : public HvControl, public CControlListener {
 public:
  /** Tags of the octave buttons (acting on a non-zero value). */
  static constexpr long kTagOctaveUp = 10055;
  static constexpr long kTagOctaveDown = 10056;

  HvKeyboardView(long left, long top, long right, long bottom, CControlListener* listener, long tag, HvFrame* frame);

  /**
   * Stores the record (not owned; may be null), layers and octaves; with all
   * four key bitmaps (not owned) also the bitmaps and `legato`, resizes the
   * view to the keys (7 x octaves white keys, one frame high) and places the
   * black keys, each moved right by its adjustment a0..a4. `firstKey` (may be
   * null) draws the leftmost white key.
   */
  void setKeyBitmaps(int layers, int octaves, CBitmap* whiteKeyC, CBitmap* whiteKeyD, CBitmap* whiteKeyE,
                     CBitmap* blackKey, KeyboardNoteState* noteState, bool legato, int a0, int a1, int a2, int a3,
                     int a4, CBitmap* firstKey);
  /** The note of the leftmost key (a multiple of 12), written by the octave buttons; null: 0. */
  void setOctaveOffset(float* offset);
  void setNoteSink(HvKeyboardNoteSink* sink) { noteSink = sink; }
  /** Report notes to the listener instead of writing the record. */
  void setListenerMode(bool on) { listenerMode = on; }
  /** Draw and poll nothing. */
  void setFrozen(bool on) { frozen = on; }

  /** The note (0..127) under `where`, −1 for none. */
  int keyAt(const CPoint& where) const;
  /** The black key rectangles of one octave, relative to its left edge and the view's top. */
  const CRect& blackKeyRect(int i) const { return blackKeyRects[i]; }
  int getHeldKey() const { return heldKey; }

  void draw(CDrawContext* context) override;
  CMouseEventResult onMouseDown(CPoint& where, const long& buttons) override;
  CMouseEventResult onMouseUp(CPoint& where, const long& buttons) override;
  CMouseEventResult onMouseMoved(CPoint& where, const long& buttons) override;
  /** Redraws when the held notes or the octave offset changed since the last drawing. */
  void idle(CDrawContext* context) override;
  /** The octave buttons; a report of the keyboard itself goes on to its listener. */
  void valueChanged(CControl* control) override;

 private:
  float offset() const;
  int velocityAt(CCoord y) const;
  void report(float value);
  void requestNoteOn(int note, int velocity);
  void requestNoteOff(int note, int velocity);
  bool sounds(int note) const;
  bool heldNotesUnchanged() const;
  CCoord keyWidth() const;

  GroupFlagSet heldSnapshot;
  CRect blackKeyRects[5];
  KeyboardNoteState* noteState = nullptr;
  HvKeyboardNoteSink* noteSink = nullptr;
  CBitmap* whiteKeyC = nullptr;
  CBitmap* whiteKeyD = nullptr;
  CBitmap* whiteKeyE = nullptr;
  CBitmap* blackKey = nullptr;
  CBitmap* firstKey = nullptr;
  HvBoundValue octaveOffset;
  float* octaveTarget = nullptr;
  float lastOffset = -1.0f;
  int32_t layers = 2;
  int32_t octaves = 4;
  int32_t heldKey = -1;
  bool legato = false;
  bool listenerMode = false;
  bool frozen = false;
  bool pressed = false;
};
