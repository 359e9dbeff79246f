#include "plugin/engine/DispatchDueNotes.h"

void dispatchDueNotes(NoteQueue& queue, HvSimpleMidiManagerBase& voices, MidiOutBuffer& midiOut,
                      uint32_t tickLength, int32_t tickOffset) {
  if (!queue.advance(tickLength)) return;
  while (const NoteQueueEntry* due = queue.popDue()) {
    voices.noteEvent(due->note, due->velocity);
    midiOut.addMidiEvent(tickOffset, due->status, due->note, due->velocity, 0);
  }
}
