#include "plugin/midi/MidiInputQueue.h"

#include <cstring>
#include <limits>

#include "platform/vst/VstEvents.h"

static_assert((MidiInputQueue::kCapacity & (MidiInputQueue::kCapacity - 1)) == 0,
              "the ring's index wraps by masking");

namespace {

constexpr int32_t kAllNotesOffController = 123;

}  // namespace

MidiInputQueue::MidiInputQueue() : ring_(new MidiEventRecord[kCapacity]) {}

MidiInputQueue::~MidiInputQueue() = default;

int MidiInputQueue::processEvents(const VstEvents* events, const std::atomic<bool>& modelEditing,
                                  const std::atomic<float>& ignoreProgramChange) {
  if (events == nullptr || events->events == nullptr) return 1;
  for (VstInt32 i = 0; i < events->numEvents; ++i) {
    const VstEvent* event = events->events[i];
    if (event == nullptr || event->type != kVstMidiType) continue;
    VstMidiEvent midi;
    std::memcpy(&midi, event, sizeof midi);
    // The data bytes are kept as signed bytes: a byte of 0x80 or more stays
    // recognisable (negative) for the application, which ignores it.
    const int32_t data1 = static_cast<int8_t>(midi.midiData[1]);
    const int32_t data2 = static_cast<int8_t>(midi.midiData[2]);
    const int32_t code = codeFor(midi.midiData[0], data1, data2, modelEditing, ignoreProgramChange);
    if (code == MidiInputCode::kNone) continue;
    MidiEventRecord record;
    record.deltaFrames = midi.deltaFrames;
    record.code = code;
    record.data1 = data1;
    record.data2 = data2;
    append(record);
  }
  return 1;
}

int32_t MidiInputQueue::codeFor(int32_t status, int32_t data1, int32_t data2,
                                const std::atomic<bool>& modelEditing,
                                const std::atomic<float>& ignoreProgramChange) {
  int32_t kind = status & 0xF0;
  const int32_t channel = status & 0x0F;
  if (kind == 0x90 && data2 == 0) kind = 0x80;
  switch (kind) {
    case 0x90:
      return MidiInputCode::kNoteOn;
    case 0x80:
      return MidiInputCode::kNoteOff;
    case 0xB0:
      if (data1 == kAllNotesOffController && channel == 0) return MidiInputCode::kAllNotesOff;
      return modelEditing.load(std::memory_order_acquire) ? MidiInputCode::kNone : MidiInputCode::kController;
    case 0xD0:
      return modelEditing.load(std::memory_order_acquire) ? MidiInputCode::kNone : MidiInputCode::kAftertouch;
    case 0xE0:
      return MidiInputCode::kPitchBend;
    case 0xC0:
      if (modelEditing.load(std::memory_order_acquire)) return MidiInputCode::kNone;
      // Only an exact 0.0 lets program changes through (NaN does not).
      return ignoreProgramChange.load(std::memory_order_acquire) == 0.0f ? MidiInputCode::kProgramChange
                                                                         : MidiInputCode::kNone;
    default:
      // Polyphonic aftertouch, system messages and stray data bytes.
      return MidiInputCode::kNone;
  }
}

bool MidiInputQueue::isNoteRecord(int32_t code) {
  return code == MidiInputCode::kNoteOn || code == MidiInputCode::kNoteOff ||
         code == MidiInputCode::kAllNotesOff;
}

bool MidiInputQueue::append(const MidiEventRecord& record) {
  const int32_t limit = isNoteRecord(record.code) ? kCapacity : kNotesOnlyFill;
  if (count_ >= limit) {
    ++refused_;
    return false;
  }
  ring_[slot(count_)] = record;
  ++count_;
  return true;
}

void MidiInputQueue::ageFirstRecord(int32_t frames) {
  if (count_ == 0 || frames <= 0) return;
  int32_t& delta = ring_[head_].deltaFrames;
  // A host may hand any delta; keep the subtraction from wrapping around.
  if (delta < std::numeric_limits<int32_t>::min() + frames) {
    delta = std::numeric_limits<int32_t>::min();
  } else {
    delta -= frames;
  }
}

bool MidiInputQueue::popDueRecord(MidiEventRecord& out) {
  if (count_ == 0 || ring_[head_].deltaFrames > 0) return false;
  out = ring_[head_];
  head_ = slot(1);
  --count_;
  return true;
}

bool MidiInputQueue::cancelQueuedNoteOn(int32_t note) {
  for (int32_t i = 0; i < count_; ++i) {
    MidiEventRecord& record = ring_[slot(i)];
    if (record.isNoteOn() && record.data1 == note) {
      record.code = MidiInputCode::kNone;
      return true;
    }
  }
  return false;
}
