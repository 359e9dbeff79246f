#pragma once
// The last step of every control tick: the note queue moves on by one tick
// and every entry that became due goes to the synthesizer's voices and to the
// block's MIDI output.

#include <cstdint>

#include "plugin/midi/MidiOutBuffer.h"
#include "plugin/midi/NoteQueue.h"
#include "plugin/synth/HvSimpleMidiManager.h"

/**
 * Advances `queue` by `tickLength` samples (the control tick, 32); when an
 * entry became due, hands each due entry in list order to `voices`
 * (`noteEvent`, velocity 0 releasing) and to `midiOut` as the queue's three
 * bytes at `tickOffset`, the sample index of the tick's start in the current
 * host block. A note-off therefore leaves as 0x90 nn 00. Audio thread.
 */
void dispatchDueNotes(NoteQueue& queue, HvSimpleMidiManagerBase& voices, MidiOutBuffer& midiOut,
                      uint32_t tickLength, int32_t tickOffset);
