// The plug-in's audio entry: the hand-shake with writers on other threads
// around the engine block, and the block's questions to the host and steps outside the block.

#include "plugin/AudioThread.h"
#include "plugin/HvUniClient.h"

void HvUniClient::processReplacing(float** inputs, float** outputs, VstInt32 frames) {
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

const VstTimeInfo* HvUniClient::BlockHooks::timeInfo() { return plugin_.getTimeInfo(EngineBlock::kTimeInfoMask); }

void HvUniClient::BlockHooks::sendMidiOutput(VstEvents* events) {
  // The MIDI-file recorder's hand-over of the block's events comes here.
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

void HvUniClient::BlockHooks::runModulationTracks(int tickOffset) { plugin_.runModulationTracks(tickOffset); }
