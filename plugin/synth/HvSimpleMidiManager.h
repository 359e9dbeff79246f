#pragma once
// The synthesizer's voice allocator. Due notes from the note queue arrive here
// as (note, velocity) pairs; the allocator keeps one note number and one
// velocity per voice, and the voice update reads those two arrays directly
// once per control tick. A velocity of 0 marks a free voice.

#include <cstdint>
#include <new>
#include <type_traits>

#include "foundation/HvFileio.h"

/**
 * The voice-allocator interface. Its five operations keep their order
 * (note event, an unnamed two-integer event, notes, velocities, reset); here
 * every one does nothing. No data. Objects are never deleted through this
 * interface, hence the protected destructor. Audio thread.
 */
class HvSimpleMidiManagerBase {
 public:
  /** A note-on (velocity 1..127) or a note-off (velocity 0) for MIDI note `note`. */
  virtual void noteEvent(int note, int velocity) {
    (void)note;
    (void)velocity;
  }
  /** An event of two integers that no allocator of this system acts on. */
  virtual void reservedEvent(int first, int second) {
    (void)first;
    (void)second;
  }
  /** The voices' note numbers, one per voice; null when the allocator keeps none. */
  virtual float* getNotes() { return nullptr; }
  /** The voices' velocities (0 = free), one per voice; null when the allocator keeps none. */
  virtual float* getVelocities() { return nullptr; }
  /** Frees every voice; answers 0. */
  virtual int reset() { return 0; }

 protected:
  HvSimpleMidiManagerBase() = default;
  HvSimpleMidiManagerBase(const HvSimpleMidiManagerBase&) = default;
  HvSimpleMidiManagerBase& operator=(const HvSimpleMidiManagerBase&) = default;
  ~HvSimpleMidiManagerBase() = default;
};

/**
 * Round-robin allocator over `VoiceCount` voices. A new note tries the voice
 * after the one assigned last, then the lowest free voice, and steals the
 * first candidate when every voice sounds. Both arrays are 16-byte aligned
 * for the per-sample code that reads four voices at once. Built and destroyed
 * off the audio thread; every other call on the audio thread.
 */
template <typename Value, int VoiceCount>
class HvSimpleMidiManager final : public HvSimpleMidiManagerBase {
  // The interface hands out float arrays; other value types would need another interface.
  static_assert(std::is_same_v<Value, float>, "the voice arrays are float arrays");
  static_assert(VoiceCount >= 1);

 public:
  static constexpr int kVoiceCount = VoiceCount;

  /** Both arrays zeroed (every voice free, note 0); the last voice assigned is voice 0. */
  HvSimpleMidiManager() : notes_(allocateVoices()), velocities_(allocateVoices()) {
    if (notes_ == nullptr || velocities_ == nullptr) {
      alignedFree(notes_);
      alignedFree(velocities_);
      throw std::bad_alloc();
    }
    reset();
  }
  ~HvSimpleMidiManager() {
    alignedFree(notes_);
    alignedFree(velocities_);
  }
  HvSimpleMidiManager(const HvSimpleMidiManager&) = delete;
  HvSimpleMidiManager& operator=(const HvSimpleMidiManager&) = delete;

  /**
   * Velocity 0 releases the note (`noteOff`). Otherwise assigns a voice: the
   * one after the last assigned when it is free, else the lowest free one,
   * else (all sounding) the one after the last assigned; stores the note and
   * velocity there (as unsigned 32-bit values converted to float).
   */
  void noteEvent(int note, int velocity) override {
    if (velocity == 0) {
      noteOff(note);
      return;
    }
    const int candidate = (currentVoice_ + 1) % VoiceCount;
    int voice = candidate;
    if (velocities_[candidate] != 0.0f) {
      for (int i = 0; i < VoiceCount; ++i) {
        if (velocities_[i] == 0.0f) {
          voice = i;
          break;
        }
      }
    }
    currentVoice_ = voice;
    notes_[voice] = asVoiceValue(note);
    velocities_[voice] = asVoiceValue(velocity);
  }

  /** Frees every sounding voice that holds `note`; note numbers stay, other voices are untouched. */
  void noteOff(int note) {
    const Value key = asVoiceValue(note);
    for (int i = 0; i < VoiceCount; ++i) {
      if (notes_[i] == key && velocities_[i] != 0.0f) velocities_[i] = 0.0f;
    }
  }

  /** The `VoiceCount` note numbers, 16-byte aligned; valid for the allocator's life. */
  float* getNotes() override { return notes_; }
  /** The `VoiceCount` velocities (0 = free), 16-byte aligned; valid for the allocator's life. */
  float* getVelocities() override { return velocities_; }

  /** Zeroes both arrays and the last voice assigned; answers 0. */
  int reset() override {
    for (int i = 0; i < VoiceCount; ++i) {
      notes_[i] = 0.0f;
      velocities_[i] = 0.0f;
    }
    currentVoice_ = 0;
    return 0;
  }

  /** The voice assigned last, 0..VoiceCount − 1. */
  int currentVoice() const { return currentVoice_; }

 private:
  static float* allocateVoices() { return alignedAllocFloats(VoiceCount); }
  // Notes and velocities are taken as unsigned 32-bit numbers, so a negative
  // argument lands far above any MIDI value instead of below 0.
  static Value asVoiceValue(int value) { return static_cast<Value>(static_cast<uint32_t>(value)); }

  float* notes_;
  float* velocities_;
  int currentVoice_ = 0;
};

/** The plug-in's eight-voice allocator. */
using HvVoiceManager = HvSimpleMidiManager<float, 8>;
