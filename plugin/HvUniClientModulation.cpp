// The control tick's modulation step: the eight tracks read the sequencer's
// state of this tick and send their values as MIDI or to the plug-in's own
// parameters. Audio thread.

#include "plugin/HvUniClient.h"

namespace {

/** The tracks' MIDI goes into the block's output buffer at the tick's offset, on channel 1. */
class TickModulationOutput final : public ModulationOutput {
 public:
  TickModulationOutput(HvUniClient& plugin, int tickOffset) : plugin_(plugin), tickOffset_(tickOffset) {}

  bool sendController(uint8_t kind, uint8_t value) override {
    const uint32_t before = plugin_.midiOut.count();
    plugin_.midiOut.addControllerEvent(tickOffset_, kind, value, 0);
    return plugin_.midiOut.count() != before;
  }
  void setInternalTarget(int index, float value) override { plugin_.setParameter(index, value); }

 private:
  HvUniClient& plugin_;
  int tickOffset_;
};

}  // namespace

void HvUniClient::runModulationTracks(int tickOffset) {
  ModulationTickInputs in;
  in.stepCount = sequencer.clock.position;
  in.pattern = static_cast<float>(patternParameters.currentPattern.load(std::memory_order_relaxed));
  in.ownLoopMode = record(367).derivedValue();
  in.mainStep = lanePlayback.mainStep;
  in.globalFrom = lanePlayback.pitchGroup.rangeFrom;
  in.globalTo = lanePlayback.pitchGroup.rangeTo;
  in.muteFactor = 1.0f - lanePlayback.muteActionLatched;
  for (int k = 0; k < kModulationTrackCount; ++k) {
    const auto i = static_cast<std::size_t>(k);
    in.overrides[i] = randomTargets.value(10 + k);
    in.trackGates[i] = modulationSwitches.trackGates[i].load(std::memory_order_relaxed);
    in.internalGates[i] = modulationSwitches.internalGates[i].load(std::memory_order_relaxed);
    in.targets[i] = modulationSwitches.targets[i].load(std::memory_order_relaxed);
  }
  TickModulationOutput out(*this, tickOffset);
  modulationTracks.run(in, out);
}
