#include "plugin/model/ModulationSwitches.h"

namespace {
constexpr auto kRelaxed = std::memory_order_relaxed;

bool isTrack(int track) { return track >= 0 && track < ModulationSwitches::kTrackCount; }
}  // namespace

void ModulationSwitches::updateTrackGate(int track, float trackSwitch, float allModulations) {
  if (!isTrack(track)) return;
  trackGates[static_cast<size_t>(track)].store(trackSwitch * allModulations, kRelaxed);
}

void ModulationSwitches::refreshTrackGates() {
  for (size_t k = 0; k < kTrackCount; ++k) gateArray[k].store(trackGates[k].load(kRelaxed), kRelaxed);
  for (size_t k = 0; k < kTrackCount; ++k) gateCopy[k].store(gateArray[k].load(kRelaxed), kRelaxed);
}

void ModulationSwitches::updateInternalGate(int track, float internalSwitch) {
  if (!isTrack(track)) return;
  const auto k = static_cast<size_t>(track);
  internalGates[k].store(internalSwitch * gateCopy[k].load(kRelaxed), kRelaxed);
}
