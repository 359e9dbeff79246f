#include "plugin/synth/SynthWaveformRefs.h"

#include "foundation/WaveformTables.h"

SynthWaveformRefs SynthWaveformRefs::fromLibrary() {
  SynthWaveformRefs refs;
  for (int i = 0; i < kWaveformCount; ++i) {
    refs.tables[static_cast<std::size_t>(i)] = waveformTable(i);
    refs.slopes[static_cast<std::size_t>(i)] = waveformSlopeTable(i);
  }
  for (int i = 0; i < 4; ++i) refs.gains[static_cast<std::size_t>(i)] = waveformGain(i);
  return refs;
}
