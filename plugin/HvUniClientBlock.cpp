// The plug-in's audio entry: the hand-shake with writers on other threads
// around the engine block, and the block's questions to the host and steps outside the block.

#include "plugin/HvUniClient.h"
#include "plugin/engine/AudioThread.h"
#include "plugin/midi/MidiFileRecorder.h"

void HvUniClient::processReplacing(float** inputs, float** outputs, VstInt32 frames) {
  if (midiFileRecording.load()) {
    // A recorder driver runs the blocks itself: the host's calls play nothing.
    EngineBlock::writeSilence(outputs, frames);
    return;
  }
  // Marks this thread as the audio thread for the block: lane commands a
  // learned controller sends from inside it wait for the editor's idle pass.
  const AudioThreadScope audioThread;
  processBlock(inputs, outputs, frames);
}

void HvUniClient::processBlock(float**, float** outputs, VstInt32 frames) {
  if (!enterEngineBlock(audioBusy, processRequest)) {
    // A writer holds the engine: silence, and nothing else is touched.
    EngineBlock::writeSilence(outputs, frames);
    return;
  }
  engineBlock.run(outputs, frames);
  leaveEngineBlock(audioBusy);
}

VstInt32 HvUniClient::BlockHooks::processLevel() { return plugin_.getCurrentProcessLevel(); }

const VstTimeInfo* HvUniClient::BlockHooks::timeInfo() {
  recordingBlock_ = plugin_.midiFileRecording.load();
  const VstTimeInfo* time =
      recordingBlock_ ? &plugin_.recordingTimeInfo : plugin_.getTimeInfo(EngineBlock::kTimeInfoMask);
  blockPosition_ = time != nullptr ? time->ppqPos : 0.0;
  return time;
}

void HvUniClient::BlockHooks::sendMidiOutput(VstEvents* events) {
  MidiFileRecorder* recorder = plugin_.attachedRecorder.load();
  if (recordingBlock_ && recorder != nullptr) {
    // Every event of the block at the block's position; the host gets none of them.
    recorder->recordBlockEvents(*events, blockPosition_);
    return;
  }
  plugin_.sendVstEventsToHost(events);
}

void HvUniClient::BlockHooks::applyInputRecord(const MidiEventRecord& record) { plugin_.applyInputRecord(record); }

void HvUniClient::BlockHooks::updateRateAndTempo() { plugin_.updateRateAndTempo(); }

void HvUniClient::BlockHooks::transportChanged() { plugin_.derivedValues.transportChanged(); }

void HvUniClient::BlockHooks::runSequencerTick(int tickOffset) {
  // Nothing lights the knobs' indicators: every tick clears the gate.
  plugin_.indicatorGate.store(0.0f, std::memory_order_relaxed);
  plugin_.runSequencerTick(tickOffset);
}

void HvUniClient::BlockHooks::runModulationTracks(int tickOffset) {
  plugin_.runModulationTracks(tickOffset);
  // Every position of the tick is known now: the editor's displays show them.
  plugin_.publishDisplaySources();
}
