#include <gtest/gtest.h>

#include <array>
#include <utility>
#include <vector>

#include "plugin/engine/DispatchDueNotes.h"

namespace {

/** A voice allocator that records what it is handed. */
class RecordingVoices : public HvSimpleMidiManagerBase {
 public:
  void noteEvent(int note, int velocity) override { events.emplace_back(note, velocity); }
  std::vector<std::pair<int, int>> events;
};

struct SentEvent {
  int deltaFrames;
  std::array<int, 3> bytes;
  bool operator==(const SentEvent&) const = default;
};

std::vector<SentEvent> sent(MidiOutBuffer& midiOut) {
  std::vector<SentEvent> out;
  for (uint32_t i = 0; i < midiOut.count(); ++i) {
    const VstMidiEvent& e = midiOut.events()[i];
    out.push_back({e.deltaFrames, {e.midiData[0], e.midiData[1], e.midiData[2]}});
  }
  return out;
}

TEST(DispatchDueNotes, HandsDueNotesToTheVoicesAndSendsNoteOffsAsVelocityZero) {
  NoteQueue queue;
  HvVoiceManager voices;
  MidiOutBuffer midiOut;
  queue.insertNote(0, 60, 100, 40, 0);

  dispatchDueNotes(queue, voices, midiOut, 32, 5);
  EXPECT_EQ(sent(midiOut), (std::vector<SentEvent>{{5, {0x90, 60, 100}}}));
  EXPECT_EQ(voices.getNotes()[1], 60.0f);
  EXPECT_EQ(voices.getVelocities()[1], 100.0f);

  dispatchDueNotes(queue, voices, midiOut, 32, 37);
  EXPECT_EQ(sent(midiOut), (std::vector<SentEvent>{{5, {0x90, 60, 100}}, {37, {0x90, 60, 0}}}));
  EXPECT_EQ(voices.getVelocities()[1], 0.0f) << "the note-off released the voice";
}

TEST(DispatchDueNotes, PassesEntriesOnInListOrderAndNothingWhileNoneIsDue) {
  NoteQueue queue;
  RecordingVoices voices;
  MidiOutBuffer midiOut;
  dispatchDueNotes(queue, voices, midiOut, 32, 0);  // empty queue
  EXPECT_EQ(midiOut.count(), 0u);

  queue.insertNote(0, 64, 90, 100, 0);
  queue.insertNote(0, 67, 80, 100, 0);
  dispatchDueNotes(queue, voices, midiOut, 32, 3);
  EXPECT_EQ(voices.events, (std::vector<std::pair<int, int>>{{64, 90}, {67, 80}}));
  for (int t = 0; t < 2; ++t) dispatchDueNotes(queue, voices, midiOut, 32, 35 + 32 * t);
  EXPECT_EQ(midiOut.count(), 2u) << "the note-offs are not due yet";
  dispatchDueNotes(queue, voices, midiOut, 32, 99);
  EXPECT_EQ(voices.events, (std::vector<std::pair<int, int>>{{64, 90}, {67, 80}, {64, 0}, {67, 0}}));
  EXPECT_EQ(sent(midiOut), (std::vector<SentEvent>{{3, {0x90, 64, 90}},
                                                   {3, {0x90, 67, 80}},
                                                   {99, {0x90, 64, 0}},
                                                   {99, {0x90, 67, 0}}}));
}

TEST(DispatchDueNotes, KeepsTheQueuedChannelAndFeedsTheVoicesWhenTheOutputIsFull) {
  NoteQueue queue;
  RecordingVoices voices;
  MidiOutBuffer midiOut(1);
  queue.insertNote(0, 50, 70, 10, 2);
  queue.insertNote(0, 52, 71, 10, 2);
  dispatchDueNotes(queue, voices, midiOut, 32, 0);
  EXPECT_EQ(sent(midiOut), (std::vector<SentEvent>{{0, {0x92, 50, 70}}}));
  EXPECT_EQ(voices.events.size(), 4u) << "both notes and both note-offs reached the voices";
}

}  // namespace
