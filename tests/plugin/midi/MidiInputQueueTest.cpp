// Incoming MIDI: translation into input records with their drop rules, the
// order in which the control tick takes them, and the bounded ring.

#include <gtest/gtest.h>

#include <atomic>
#include <limits>
#include <optional>
#include <vector>

#include "plugin/midi/MidiInputQueue.h"
#include "tests/support/AllocationCounter.h"
#include "tests/support/VstEventList.h"

namespace {

using testing_support::VstEventList;

class MidiInputQueueTest : public ::testing::Test {
 protected:
  int deliver(VstEventList& list) {
    return queue.processEvents(list.events(), modelEditing, ignoreProgramChange);
  }

  std::vector<MidiEventRecord> drainAll() {
    std::vector<MidiEventRecord> records;
    MidiEventRecord record;
    while (queue.popDueRecord(record)) records.push_back(record);
    return records;
  }

  MidiInputQueue queue;
  std::atomic<bool> modelEditing{false};
  std::atomic<float> ignoreProgramChange{1.0f};  // the setting's default
};

TEST(MidiEventRecord, DefaultRecordIsAnUncodedMidiRecord) {
  const MidiEventRecord record;
  EXPECT_EQ(record.kind, 100);
  EXPECT_EQ(record.count, 1);
  EXPECT_EQ(record.deltaFrames, 0);
  EXPECT_EQ(record.code, -1);
  EXPECT_EQ(record.data1, 0);
  EXPECT_EQ(record.data2, 0);
  EXPECT_EQ(record.flagA, 0);
  EXPECT_EQ(record.flagB, 0);
  EXPECT_EQ(record.extra, 0);
  EXPECT_FALSE(record.isNoteOn());
}

struct TranslationCase {
  const char* what;
  uint8_t status;
  uint8_t data1;
  uint8_t data2;
  bool modelEditing;
  float ignoreProgramChange;
  std::optional<int32_t> code;  // nothing: the event is dropped
  int32_t storedData1;
  int32_t storedData2;
};

constexpr float kNaN = std::numeric_limits<float>::quiet_NaN();

const TranslationCase kTranslationCases[] = {
    {"note on", 0x90, 60, 100, false, 1.0f, 200, 60, 100},
    {"note on, channel 16", 0x9F, 61, 1, false, 1.0f, 200, 61, 1},
    {"note on with velocity 0 is a note off", 0x90, 60, 0, false, 1.0f, 201, 60, 0},
    {"note off", 0x80, 60, 64, false, 1.0f, 201, 60, 64},
    {"note off, channel 16", 0x8F, 62, 0, false, 1.0f, 201, 62, 0},
    {"notes pass while editing", 0x90, 60, 100, true, 1.0f, 200, 60, 100},
    {"note offs pass while editing", 0x80, 60, 0, true, 1.0f, 201, 60, 0},
    {"all notes off on channel 1", 0xB0, 123, 0, false, 1.0f, 202, 123, 0},
    {"all notes off on channel 1 while editing", 0xB0, 123, 0, true, 1.0f, 202, 123, 0},
    {"controller 123 on channel 2 is a controller", 0xB1, 123, 0, false, 1.0f, 203, 123, 0},
    {"controller 123 on channel 2 while editing", 0xB1, 123, 0, true, 1.0f, std::nullopt, 0, 0},
    {"controller", 0xB0, 7, 127, false, 1.0f, 203, 7, 127},
    {"controller while editing", 0xB0, 7, 127, true, 1.0f, std::nullopt, 0, 0},
    {"program change ignored by default", 0xC0, 5, 0, false, 1.0f, std::nullopt, 0, 0},
    {"program change taken at 0.0", 0xC0, 5, 0, false, 0.0f, 205, 5, 0},
    {"program change taken at -0.0", 0xC3, 5, 0, false, -0.0f, 205, 5, 0},
    {"program change ignored at 0.5", 0xC0, 5, 0, false, 0.5f, std::nullopt, 0, 0},
    {"program change ignored at NaN", 0xC0, 5, 0, false, kNaN, std::nullopt, 0, 0},
    {"program change while editing", 0xC0, 5, 0, true, 0.0f, std::nullopt, 0, 0},
    {"channel aftertouch", 0xD0, 90, 0, false, 1.0f, 206, 90, 0},
    {"channel aftertouch while editing", 0xDA, 90, 0, true, 1.0f, std::nullopt, 0, 0},
    {"pitch bend", 0xE0, 0, 96, false, 1.0f, 204, 0, 96},
    {"pitch bend while editing", 0xE5, 127, 127, true, 1.0f, 204, 127, 127},
    {"polyphonic aftertouch", 0xA0, 60, 50, false, 0.0f, std::nullopt, 0, 0},
    {"system exclusive start", 0xF0, 1, 2, false, 0.0f, std::nullopt, 0, 0},
    {"clock", 0xF8, 0, 0, false, 0.0f, std::nullopt, 0, 0},
    {"reset", 0xFF, 0, 0, false, 0.0f, std::nullopt, 0, 0},
    {"a data byte in the status place", 0x3C, 64, 0, false, 0.0f, std::nullopt, 0, 0},
    {"data bytes of 0x80 and above read negative", 0xB0, 0x80, 0xFF, false, 1.0f, 203, -128, -1},
    {"a negative velocity still makes a note on", 0x90, 0x85, 0x80, false, 1.0f, 200, -123, -128},
};

TEST_F(MidiInputQueueTest, TranslatesEachKindOfMessageByItsRules) {
  for (const TranslationCase& c : kTranslationCases) {
    SCOPED_TRACE(c.what);
    MidiInputQueue fresh;
    modelEditing = c.modelEditing;
    ignoreProgramChange = c.ignoreProgramChange;
    VstEventList list;
    list.midi(c.status, c.data1, c.data2, 7);
    EXPECT_EQ(fresh.processEvents(list.events(), modelEditing, ignoreProgramChange), 1);
    if (!c.code) {
      EXPECT_TRUE(fresh.empty());
      continue;
    }
    ASSERT_EQ(fresh.size(), 1);
    const MidiEventRecord& record = fresh.recordAt(0);
    EXPECT_EQ(record.kind, 100);
    EXPECT_EQ(record.count, 1);
    EXPECT_EQ(record.deltaFrames, 7);
    EXPECT_EQ(record.code, *c.code);
    EXPECT_EQ(record.data1, c.storedData1);
    EXPECT_EQ(record.data2, c.storedData2);
    EXPECT_EQ(record.flagA, 0);
    EXPECT_EQ(record.flagB, 0);
    EXPECT_EQ(record.extra, 0);
  }
}

TEST_F(MidiInputQueueTest, KeepsArrivalOrderAndSkipsWhatIsNotMidi) {
  VstEvent sysex{};
  sysex.type = 6;
  sysex.byteSize = sizeof sysex;
  sysex.data[8] = 0x90;  // where a MIDI event's status byte would be
  sysex.data[9] = 60;
  sysex.data[10] = 100;
  VstEventList list;
  list.midi(0x90, 60, 100, 0)
      .event(sysex)
      .nullEvent()
      .midi(0xA0, 60, 1, 2)
      .midi(0xB0, 1, 2, 3)
      .midi(0x80, 60, 0, 31);
  EXPECT_EQ(deliver(list), 1);
  ASSERT_EQ(queue.size(), 3);
  EXPECT_EQ(queue.recordAt(0).code, 200);
  EXPECT_EQ(queue.recordAt(1).code, 203);
  EXPECT_EQ(queue.recordAt(1).deltaFrames, 3);
  EXPECT_EQ(queue.recordAt(2).code, 201);
  EXPECT_EQ(queue.recordAt(2).deltaFrames, 31);
}

TEST_F(MidiInputQueueTest, EmptyAndMissingListsQueueNothing) {
  VstEventList empty;
  EXPECT_EQ(deliver(empty), 1);
  EXPECT_EQ(queue.processEvents(nullptr, modelEditing, ignoreProgramChange), 1);
  VstEvents noPointers{3, 0, nullptr};
  EXPECT_EQ(queue.processEvents(&noPointers, modelEditing, ignoreProgramChange), 1);
  VstEvent* none[1] = {nullptr};
  VstEvents negative{-4, 0, none};
  EXPECT_EQ(queue.processEvents(&negative, modelEditing, ignoreProgramChange), 1);
  EXPECT_TRUE(queue.empty());
}

TEST_F(MidiInputQueueTest, PopsOnlyAFirstRecordThatIsDue) {
  MidiEventRecord out;
  out.data1 = 77;
  EXPECT_FALSE(queue.popDueRecord(out));
  EXPECT_EQ(out.data1, 77) << "a failed pop leaves the target alone";

  VstEventList list;
  list.midi(0x90, 60, 100, 1).midi(0x90, 61, 100, 0).midi(0x90, 62, 100, -5);
  deliver(list);
  EXPECT_FALSE(queue.popDueRecord(out)) << "the first record still waits one sample";
  EXPECT_EQ(queue.size(), 3) << "the due records behind it wait too";

  queue.ageFirstRecord(32);
  ASSERT_TRUE(queue.popDueRecord(out));
  EXPECT_EQ(out.data1, 60);
  EXPECT_EQ(out.deltaFrames, -31);
  ASSERT_TRUE(queue.popDueRecord(out));
  EXPECT_EQ(out.data1, 61);
  EXPECT_EQ(out.deltaFrames, 0);
  ASSERT_TRUE(queue.popDueRecord(out));
  EXPECT_EQ(out.data1, 62);
  EXPECT_EQ(out.deltaFrames, -5);
  EXPECT_FALSE(queue.popDueRecord(out));
}

// The control tick ages only the first record, then takes every due record
// from the front: a record of delta 100 is taken at the fourth tick, and one
// that waits behind it is aged only once it is first.
TEST_F(MidiInputQueueTest, RecordsBecomeDueTickByTickFromTheFront) {
  VstEventList list;
  list.midi(0x90, 60, 100, 100).midi(0x80, 60, 0, 40);
  deliver(list);
  std::vector<int> takenAtTick;
  for (int tick = 1; tick <= 8; ++tick) {
    queue.ageFirstRecord(32);
    MidiEventRecord record;
    while (queue.popDueRecord(record)) takenAtTick.push_back(tick);
  }
  EXPECT_EQ(takenAtTick, (std::vector<int>{4, 6}));
}

TEST_F(MidiInputQueueTest, AgingSaturatesAtTheSmallestDelta) {
  MidiEventRecord record;
  record.code = 200;
  record.deltaFrames = std::numeric_limits<int32_t>::min() + 10;
  queue.append(record);
  queue.ageFirstRecord(32);
  EXPECT_EQ(queue.recordAt(0).deltaFrames, std::numeric_limits<int32_t>::min());
  queue.ageFirstRecord(0);
  queue.ageFirstRecord(-32);
  EXPECT_EQ(queue.recordAt(0).deltaFrames, std::numeric_limits<int32_t>::min());
  queue.ageFirstRecord(std::numeric_limits<int32_t>::max());
  EXPECT_EQ(queue.recordAt(0).deltaFrames, std::numeric_limits<int32_t>::min());
}

TEST_F(MidiInputQueueTest, CancelsOnlyTheFirstQueuedNoteOnOfTheNote) {
  VstEventList list;
  list.midi(0x90, 61, 100).midi(0x80, 60, 0).midi(0x90, 60, 100).midi(0x90, 60, 90);
  deliver(list);
  EXPECT_TRUE(queue.cancelQueuedNoteOn(60));
  EXPECT_FALSE(queue.cancelQueuedNoteOn(62));
  const std::vector<MidiEventRecord> records = drainAll();
  ASSERT_EQ(records.size(), 4u);
  EXPECT_EQ(records[0].code, 200);
  EXPECT_EQ(records[1].code, 201) << "a note off of the same note is no note on";
  EXPECT_EQ(records[2].code, -1);
  EXPECT_EQ(records[2].data1, 60);
  EXPECT_EQ(records[3].code, 200);
}

// A flood of controllers must neither allocate on the audio thread nor keep
// a following note off out of the queue.
TEST_F(MidiInputQueueTest, AFloodOfControllersLeavesRoomForNotesWithoutAllocating) {
  VstEventList list;
  for (int i = 0; i < 5000; ++i) list.midi(0xB0, static_cast<uint8_t>(i % 120), 64);
  list.midi(0x80, 60, 0, 9);
  VstEvents* events = list.events();  // built before counting: the host owns this memory
  testing_support::AllocationCounter counter;
  EXPECT_EQ(queue.processEvents(events, modelEditing, ignoreProgramChange), 1);
  EXPECT_EQ(counter.count(), 0u);
  ASSERT_EQ(queue.size(), MidiInputQueue::kNotesOnlyFill + 1);
  EXPECT_EQ(queue.refusedCount(), 5000u - MidiInputQueue::kNotesOnlyFill);
  const MidiEventRecord& last = queue.recordAt(queue.size() - 1);
  EXPECT_EQ(last.code, 201);
  EXPECT_EQ(last.data1, 60);
  EXPECT_EQ(last.deltaFrames, 9);
}

TEST_F(MidiInputQueueTest, FromThreeQuartersFullOnlyNoteRecordsAreTaken) {
  MidiEventRecord controller;
  controller.code = MidiInputCode::kController;
  for (int i = 0; i < MidiInputQueue::kNotesOnlyFill; ++i) ASSERT_TRUE(queue.append(controller));
  for (int32_t code : {MidiInputCode::kController, MidiInputCode::kAftertouch, MidiInputCode::kPitchBend,
                       MidiInputCode::kProgramChange}) {
    MidiEventRecord refused;
    refused.code = code;
    EXPECT_FALSE(queue.append(refused)) << code;
  }
  for (int32_t code : {MidiInputCode::kNoteOn, MidiInputCode::kNoteOff, MidiInputCode::kAllNotesOff}) {
    MidiEventRecord note;
    note.code = code;
    for (int i = 0; i < 100; ++i) ASSERT_TRUE(queue.append(note)) << code;
  }
  MidiEventRecord note;
  note.code = MidiInputCode::kNoteOn;
  while (queue.append(note)) {
  }
  EXPECT_EQ(queue.size(), MidiInputQueue::kCapacity) << "notes are taken until the ring is full";
  EXPECT_FALSE(queue.append(note));
  EXPECT_EQ(queue.recordAt(MidiInputQueue::kNotesOnlyFill).code, MidiInputCode::kNoteOn);
  EXPECT_EQ(queue.recordAt(MidiInputQueue::kNotesOnlyFill + 100).code, MidiInputCode::kNoteOff);
  EXPECT_EQ(queue.recordAt(MidiInputQueue::kNotesOnlyFill + 200).code, MidiInputCode::kAllNotesOff);

  // Emptying one slot admits one note again, and controllers only below three quarters.
  MidiEventRecord out;
  ASSERT_TRUE(queue.popDueRecord(out));
  EXPECT_FALSE(queue.append(controller));
  EXPECT_TRUE(queue.append(note));
}

TEST_F(MidiInputQueueTest, KeepsOrderAcrossTheRingsWrap) {
  MidiEventRecord record;
  record.code = MidiInputCode::kNoteOn;
  int32_t next = 0;
  int32_t expected = 0;
  for (int round = 0; round < 5; ++round) {
    while (queue.size() < MidiInputQueue::kCapacity - 1) {
      record.data1 = next++;
      ASSERT_TRUE(queue.append(record));
    }
    MidiEventRecord out;
    for (int i = 0; i < 1000; ++i) {
      ASSERT_TRUE(queue.popDueRecord(out));
      ASSERT_EQ(out.data1, expected++);
    }
  }
  const std::vector<MidiEventRecord> rest = drainAll();
  ASSERT_FALSE(rest.empty());
  EXPECT_EQ(rest.front().data1, expected);
  EXPECT_EQ(rest.back().data1, next - 1);
  EXPECT_EQ(static_cast<int32_t>(rest.size()), next - expected);
}

}  // namespace
