// The note queue and the MIDI-out buffer run inside the engine block on the
// audio thread: after construction they must never touch the heap.

#include <gtest/gtest.h>

#include "plugin/engine/DispatchDueNotes.h"
#include "plugin/midi/MidiOutBuffer.h"
#include "plugin/midi/NoteQueue.h"
#include "tests/support/AllocationCounter.h"

namespace {

TEST(NoteOutputAllocation, CounterSeesAnAllocationWhileArmed) {
  testing_support::AllocationCounter counter;
  static int* volatile probe;  // volatile: the pair may not be optimised away
  probe = new int(5);
  delete probe;
  EXPECT_EQ(counter.count(), 1u);
}

TEST(NoteOutputAllocation, NoteQueueAllocatesNothingAfterConstruction) {
  NoteQueue queue;
  testing_support::AllocationCounter counter;
  for (int t = 0; t < 600; ++t) {
    queue.insertNote(0, 30 + t % 40, 100, 40 + t % 300, 0);
    queue.insertNote(0, 30 + (t * 7) % 40, 90, 10, 0);  // retriggers and replacements
    if (queue.advance(32)) {
      while (queue.popDue() != nullptr) {
      }
    }
  }
  queue.allocateEntry(0, 1, 1);
  EXPECT_EQ(counter.count(), 0u);
}

TEST(NoteOutputAllocation, MidiOutBufferAndDispatchAllocateNothingAfterConstruction) {
  NoteQueue queue;
  HvVoiceManager voices;
  MidiOutBuffer midiOut;
  testing_support::AllocationCounter counter;
  for (int block = 0; block < 20; ++block) {
    for (int t = 0; t < 16; ++t) {
      queue.insertNote(0, 40 + (block + t) % 30, 100, 50 + 10 * t, 0);
      for (int c = 0; c < 20; ++c) midiOut.addControllerEvent(32 * t, static_cast<uint8_t>(120 + c), 64, 0);
      dispatchDueNotes(queue, voices, midiOut, 32, 32 * t);
    }
    midiOut.addMidiEvent(0, 0xB0, 1, 2, 0);
    midiOut.commit();
  }
  midiOut.clear();
  EXPECT_EQ(counter.count(), 0u);
}

}  // namespace
