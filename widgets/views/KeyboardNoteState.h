#pragma once
// The note-state record a keyboard view shares with the engine that owns it:
// the notes that sound, a frame offset per note for drawing, and the note-on
// and note-off requests of the keyboard. Hand-over of a request: the view
// writes the velocity, then the note (release); the consumer reads the note
// (acquire), then the velocity, acts on it and writes −1 to the note.
// The engine writes the held notes; the view only reads them.

#include <array>
#include <atomic>
#include <cstdint>

#include "widgets/lanes/GroupFlagSet.h"

/** The keyboard's note-state record. */
struct KeyboardNoteState {
  /** Bit n set while note n sounds. */
  GroupFlagSet heldNotes;
  /** Per-note frame offset added to the key's state frame. */
  std::array<int8_t, 128> noteFrames{};
  /** Not used by the keyboard. */
  int32_t spare = 0;
  /** Note the keyboard asks the engine to start, −1 for none. */
  std::atomic<int32_t> noteOnRequest{-1};
  /** Note the keyboard asks the engine to stop, −1 for none. */
  std::atomic<int32_t> noteOffRequest{-1};
  std::atomic<int32_t> noteOnVelocity{0};
  std::atomic<int32_t> noteOffVelocity{0};
};

/** An optional receiver of the notes a keyboard view plays. */
class HvKeyboardNoteSink {
 public:
  virtual ~HvKeyboardNoteSink() = default;
  /** `note` (0..127) was played with `velocity` (27..127), by the right button when `rightButton`. */
  virtual void playNote(int note, int velocity, bool rightButton) = 0;
};
