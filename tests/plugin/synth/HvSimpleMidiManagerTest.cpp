#include <gtest/gtest.h>

#include <array>
#include <cstdint>

#include "plugin/synth/HvSimpleMidiManager.h"

namespace {

std::array<float, 8> notesOf(HvVoiceManager& voices) {
  std::array<float, 8> out{};
  for (int i = 0; i < 8; ++i) out[i] = voices.getNotes()[i];
  return out;
}

std::array<float, 8> velocitiesOf(HvVoiceManager& voices) {
  std::array<float, 8> out{};
  for (int i = 0; i < 8; ++i) out[i] = voices.getVelocities()[i];
  return out;
}

TEST(HvSimpleMidiManager, StartsFreeWithAlignedArrays) {
  HvVoiceManager voices;
  EXPECT_EQ(reinterpret_cast<uintptr_t>(voices.getNotes()) % 16, 0u);
  EXPECT_EQ(reinterpret_cast<uintptr_t>(voices.getVelocities()) % 16, 0u);
  EXPECT_EQ(notesOf(voices), (std::array<float, 8>{}));
  EXPECT_EQ(velocitiesOf(voices), (std::array<float, 8>{}));
  EXPECT_EQ(voices.currentVoice(), 0);
}

TEST(HvSimpleMidiManager, AssignsInTurnFromVoiceOneAndStealsTheNextWhenAllSound) {
  HvVoiceManager voices;
  for (int k = 0; k < 8; ++k) {
    voices.noteEvent(60 + k, 100);
    EXPECT_EQ(voices.currentVoice(), (k + 1) % 8) << "note " << k + 1;
  }
  EXPECT_EQ(voices.getNotes()[1], 60.0f);
  EXPECT_EQ(voices.getNotes()[0], 67.0f);

  // All eight sound: the ninth takes the voice after the eighth, then on in turn.
  voices.noteEvent(72, 90);
  EXPECT_EQ(voices.currentVoice(), 1);
  EXPECT_EQ(voices.getNotes()[1], 72.0f);
  EXPECT_EQ(voices.getVelocities()[1], 90.0f);
  voices.noteEvent(73, 91);
  EXPECT_EQ(voices.currentVoice(), 2);
  EXPECT_EQ(voices.getNotes()[2], 73.0f);
}

TEST(HvSimpleMidiManager, TakesTheLowestFreeVoiceBeforeABusyCandidate) {
  HvVoiceManager voices;
  for (int k = 0; k < 8; ++k) voices.noteEvent(60 + k, 100);  // voices 1..7, then 0
  voices.noteOff(62);                                         // frees voice 3
  ASSERT_EQ(voices.currentVoice(), 0);                        // candidate 1 is busy
  voices.noteEvent(80, 70);
  EXPECT_EQ(voices.currentVoice(), 3);
  EXPECT_EQ(voices.getNotes()[3], 80.0f);
  EXPECT_EQ(voices.getVelocities()[3], 70.0f);
  EXPECT_EQ(voices.getNotes()[1], 60.0f);

  // A free candidate wins over a lower free voice.
  voices.noteOff(61);  // voice 2
  voices.noteOff(63);  // voice 4, the candidate after voice 3
  voices.noteEvent(81, 50);
  EXPECT_EQ(voices.currentVoice(), 4);
}

TEST(HvSimpleMidiManager, NoteOffReleasesEveryVoiceHoldingTheNoteAndKeepsNoteNumbers) {
  HvVoiceManager voices;
  voices.noteEvent(60, 100);  // voice 1
  voices.noteEvent(64, 100);  // voice 2
  voices.noteEvent(60, 80);   // voice 3
  voices.noteEvent(60, 0);    // velocity 0 is a note-off
  EXPECT_EQ(velocitiesOf(voices), (std::array<float, 8>{0, 0, 100, 0, 0, 0, 0, 0}));
  EXPECT_EQ(notesOf(voices), (std::array<float, 8>{0, 60, 64, 60, 0, 0, 0, 0}));
  EXPECT_EQ(voices.currentVoice(), 3);
}

TEST(HvSimpleMidiManager, NoteOffForAnUnheldNoteChangesNothing) {
  HvVoiceManager voices;
  voices.noteEvent(60, 100);
  voices.noteEvent(62, 100);
  voices.noteOff(60);
  const auto notes = notesOf(voices);
  const auto velocities = velocitiesOf(voices);
  const int current = voices.currentVoice();

  voices.noteOff(61);  // never held
  voices.noteOff(60);  // held once, already released
  voices.noteOff(0);   // the note number of the never-used voices
  EXPECT_EQ(notesOf(voices), notes);
  EXPECT_EQ(velocitiesOf(voices), velocities);
  EXPECT_EQ(voices.currentVoice(), current);
}

TEST(HvSimpleMidiManager, ArgumentsAreStoredAsUnsignedNumbers) {
  HvVoiceManager voices;
  voices.noteEvent(-1, 100);
  EXPECT_EQ(voices.getNotes()[1], 4294967295.0f);
  voices.noteOff(-1);
  EXPECT_EQ(voices.getVelocities()[1], 0.0f);
}

TEST(HvSimpleMidiManager, ResetFreesEveryVoiceAndStartsOverAtVoiceOne) {
  HvVoiceManager voices;
  for (int k = 0; k < 5; ++k) voices.noteEvent(40 + k, 100);
  EXPECT_EQ(voices.reset(), 0);
  EXPECT_EQ(notesOf(voices), (std::array<float, 8>{}));
  EXPECT_EQ(velocitiesOf(voices), (std::array<float, 8>{}));
  voices.noteEvent(50, 1);
  EXPECT_EQ(voices.currentVoice(), 1);
}

TEST(HvSimpleMidiManager, ServesThroughTheInterfaceWhoseOwnOperationsDoNothing) {
  struct PlainAllocator : HvSimpleMidiManagerBase {};
  PlainAllocator plain;
  HvSimpleMidiManagerBase& base = plain;
  base.noteEvent(60, 100);
  base.reservedEvent(1, 2);
  EXPECT_EQ(base.getNotes(), nullptr);
  EXPECT_EQ(base.getVelocities(), nullptr);
  EXPECT_EQ(base.reset(), 0);

  HvVoiceManager voices;
  HvSimpleMidiManagerBase& allocator = voices;
  allocator.noteEvent(60, 100);
  allocator.reservedEvent(60, 0);  // not a note-off
  EXPECT_EQ(allocator.getNotes(), voices.getNotes());
  EXPECT_EQ(allocator.getVelocities()[1], 100.0f);
}

}  // namespace
