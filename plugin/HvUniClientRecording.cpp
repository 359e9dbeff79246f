// Recording the MIDI output into a Standard MIDI File. A driver attaches a
// recorder, sets `midiFileRecording` and runs `processBlock` itself, moving
// `recordingTimeInfo` on between blocks; each block hands its MIDI to the
// recorder at that record's position instead of sending it to the host.
// Meanwhile the host's blocks write silence, its MIDI and its state restores
// are ignored. Attaching and writing hold the engine off, so that neither
// overlaps a block that records.

#include "plugin/HvUniClient.h"
#include "plugin/midi/MidiFileRecorder.h"

void HvUniClient::attachRecorder(MidiFileRecorder* recorder) {
  const EngineWriterGuard hold = holdEngine(EngineWriterGuard::kUnbounded);
  attachedRecorder.store(recorder);
}

bool HvUniClient::writeRecordedMidiFile(const char* path) {
  const EngineWriterGuard hold = holdEngine(EngineWriterGuard::kUnbounded);
  MidiFileRecorder* recorder = attachedRecorder.load();
  return recorder != nullptr && path != nullptr && recorder->writeMidiFile(path);
}
