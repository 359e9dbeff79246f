// The engine's side of the MIDI input: each due record of the pending input
// queue becomes engine state here, between two control ticks. Data bytes
// arrive sign-extended from the host's event, so a byte of 0x80 or above is
// no MIDI data and the record is ignored.

#include "foundation/PresetFolderLibrary.h"
#include "plugin/HvUniClient.h"

namespace {

bool isDataByte(int32_t value) { return value >= 0 && value <= 127; }

/** (data2 − 64) / 64 below the centre, / 63 above it: 0 gives −1.0, 64 gives 0.0, 127 gives 1.0. */
float pitchBendValue(int32_t high) {
  const auto offset = static_cast<float>(high - 64);
  return high < 64 ? offset / 64.0f : offset / 63.0f;
}

}  // namespace

void HvUniClient::applyInputRecord(const MidiEventRecord& record) {
  switch (record.code) {
    case MidiInputCode::kNoteOn:
      if (!isDataByte(record.data1) || !isDataByte(record.data2)) return;
      heldNotes.noteOn(record.data1, record.data2);
      noteInputIndicator.store(heldNotes.anyHeld() ? 1.0f : 0.0f, std::memory_order_relaxed);
      derivedValues.recomputeAll();
      return;

    case MidiInputCode::kNoteOff:
      if (!isDataByte(record.data1)) return;
      if (heldNotes.noteOff(record.data1)) {
        noteInputIndicator.store(heldNotes.anyHeld() ? 1.0f : 0.0f, std::memory_order_relaxed);
        derivedValues.recomputeAll();
      } else {
        // Its note-on may still wait in the queue: neither reaches the slots.
        pendingInput.cancelQueuedNoteOn(record.data1);
      }
      return;

    case MidiInputCode::kAllNotesOff:
      heldNotes.allNotesOff();
      noteInputIndicator.store(0.0f, std::memory_order_relaxed);
      derivedValues.recomputeAll();
      return;

    case MidiInputCode::kController: {
      if (modelEditing.load(std::memory_order_acquire)) return;
      if (!isDataByte(record.data1) || !isDataByte(record.data2)) return;
      const float value = static_cast<float>(record.data2) / 127.0f;
      system.controllerValue[static_cast<std::size_t>(record.data1)] = value;
      applyControllerAssignments(record.data1, value);
      return;
    }

    case MidiInputCode::kPitchBend:
      if (!isDataByte(record.data2)) return;
      system.pitchBend = pitchBendValue(record.data2);
      return;

    case MidiInputCode::kProgramChange: {
      if (!isDataByte(record.data1)) return;
      system.programNumber = static_cast<float>(record.data1);
      NamedChunk* preset = presetLibrary ? presetLibrary->currentFolderPreset(record.data1) : nullptr;
      if (preset == nullptr) return;
      // A preset the reader refuses changes nothing, its name included.
      if (readStateChunk(preset, 0, false, true, true, false)) presetNames[0].setFromAudioThread(preset->name);
      return;
    }

    case MidiInputCode::kAftertouch: {
      if (!isDataByte(record.data1)) return;
      const float value = static_cast<float>(record.data1) / 127.0f;
      applyAftertouchAssignments(value);
      system.aftertouchValue = value;
      return;
    }

    default:
      return;  // a cancelled record, or none
  }
}
