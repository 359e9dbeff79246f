#pragma once
// The held-note slots of the MIDI input: note-ons fill the context's slots
// round-robin, note-offs free them, and the "last" note follows the most
// recently written slot still held. The sequencer's key maps read the slots.
// Audio thread only (the engine block's control tick).

#include <array>

class HvSystemInfo;

class HeldNoteInput {
 public:
  /** The plug-in holds four slots (its context is built with four). */
  static constexpr int kHeldSlotCount = 4;

  explicit HeldNoteInput(HvSystemInfo& system) : system_(system) {}
  HeldNoteInput(const HeldNoteInput&) = delete;
  HeldNoteInput& operator=(const HeldNoteInput&) = delete;

  /** Holds `note` (0..127) with `velocity` (1..127) in the next slot; the fifth held note replaces one. */
  void noteOn(int note, int velocity);
  /** Frees the first slot holding `note` and updates the last note; false when no slot holds it. */
  bool noteOff(int note);
  /** Frees every slot; writing starts again at slot 0. */
  void allNotesOff();
  /** The most recently written slot still held gives the last note and velocity; with none, both fall silent. */
  void updateLastHeldNote();

  /** True while a slot holds a note. */
  bool anyHeld() const;

  /** The slot the next note-on tries first. */
  int writePosition() const { return heldWritePosition_; }

 private:
  int slotCount() const;
  bool held(int slot) const;

  HvSystemInfo& system_;
  int heldWritePosition_ = 0;
  /** Added in turn to the velocity values, so that equal velocities give distinct values. */
  std::array<float, 3> velocityOffsets_{1.2e-6f, 2.4e-6f, 3.6e-6f};
  int velocityOffsetIndex_ = 0;
};
