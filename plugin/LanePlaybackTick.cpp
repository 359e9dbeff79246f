// The lanes' part of the control tick: the plug-in's settings, the clock and
// the key maps gathered for the lane playback, whose notes go to the note
// queue and whose bend goes to the MIDI output and the voices.

#include "plugin/HvUniClient.h"

namespace {

constexpr auto kRelaxed = std::memory_order_relaxed;
constexpr uint8_t kPitchBendStatus = 0xE0;

class EngineLaneOutput : public LanePlaybackOutput {
 public:
  EngineLaneOutput(NoteQueue& notes, MidiOutBuffer& midiOut, SynthVoices* voices, int tickOffset)
      : notes_(notes), midiOut_(midiOut), voices_(voices), tickOffset_(tickOffset) {}

  void scheduleNote(int32_t note, int32_t velocity, uint32_t length) override {
    notes_.insertNote(0, note, velocity, length, 0);
  }
  void sendPitchBend(int32_t value) override {
    midiOut_.addMidiEvent(tickOffset_, kPitchBendStatus, 0, static_cast<uint8_t>(value), 0);
  }
  void setVoicePitchOffset(float semitones) override {
    if (voices_ != nullptr) voices_->inputs.synthPitchOffset.store(semitones, kRelaxed);
  }

 private:
  NoteQueue& notes_;
  MidiOutBuffer& midiOut_;
  SynthVoices* voices_;
  int tickOffset_;
};

}  // namespace

void HvUniClient::playLaneGroups(int tickOffset) {
  const SequencerTiming& timing = sequencer.timing;
  LaneTickInputs in;
  in.stepCount = sequencer.clock.position;
  in.pattern = static_cast<float>(patternParameters.currentPattern.load(kRelaxed));
  in.loopBarMode = record(367).derivedValue();
  in.clockRestarted = sequencer.clock.restarted;
  in.scale = stepSettings.scale.load(kRelaxed);
  in.rootNote = record(0).derivedValue();
  in.outputShift = record(2).derivedValue() + record(3).derivedValue();
  in.scaleStepTransposition = derivedValues.routing.scaleStepTransposition;
  in.semitoneTransposition = derivedValues.routing.semitoneTransposition;
  in.playButton = record(319).derivedValue();
  in.runValue = timing.runValue.load(kRelaxed);
  in.triggerGate = sequencer.keys.triggerGate;
  in.keyToken = sequencer.keys.keyToken.value;
  in.stepsPerTick = timing.stepsPerTick.load(kRelaxed);
  in.msPerStep = timing.msPerStep.load(kRelaxed);
  in.samplesPerMs = rateFields.samplesPerMsEngine;
  in.eighthsPerTick = rateFields.eighthsPerTick;
  in.rollRates = {timing.rollRate3.load(kRelaxed), timing.rollRate4.load(kRelaxed)};
  in.gateMultiplier = stepSettings.gateMultiplier.load(kRelaxed);
  in.masterGateOn = record(5).derivedValue() > 0.0f;
  in.masterGate = record(6).derivedValue();
  in.velocityThreshold = stepSettings.velocityThreshold.load(kRelaxed);
  in.muteAction = record(16).derivedValue();

  EngineLaneOutput out(noteQueue, midiOut, synthVoices.get(), tickOffset);
  lanePlayback.tick(in, out);
}
