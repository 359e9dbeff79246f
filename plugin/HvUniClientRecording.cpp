// Recording the MIDI output into a Standard MIDI File. A driver attaches a
// recorder, sets `midiFileRecording` and runs `processBlock` itself, moving
// `recordingTimeInfo` on between blocks; each block hands its MIDI to the
// recorder at that record's position instead of sending it to the host.
// Meanwhile the host's blocks write silence, its MIDI and its state restores
// are ignored. Attaching and writing hold the engine off, so that neither
// overlaps a block that records.

#include <string>

#include "foundation/PathNames.h"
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

bool HvUniClient::startMidiFileDragOut(int bars) {
  MidiFileRecorder* recorder = attachedRecorder.load();
  if (recorder == nullptr) return false;
  {
    const EngineWriterGuard hold = holdEngine(EngineWriterGuard::kUnbounded);
    // An empty recording would be dragged out as a file of nothing: nothing is offered.
    if (recorder->countUsedTracks() == 0) return false;
    const std::string path = tempFolder() + "Pelkor " + std::to_string(bars) + " bars.mid";
    if (!recorder->writeMidiFile(path.c_str())) return false;
  }
  recorder->dragFileOut();
  return true;
}
