#pragma once
// The stored waveform tables and their gains as the synthesizer's members
// hold them. The voices generate their shapes without tables; these
// references are what waveform displays and table-reading oscillators
// would use.

#include <array>

/** Pointers to the six stored waveform tables, their six slope tables and the four named gains. */
struct SynthWaveformRefs {
  std::array<const float*, 6> tables{};
  std::array<const float*, 6> slopes{};
  std::array<float, 4> gains{};

  /** The library's tables (built on first use) and gains. Not on the audio thread. */
  static SynthWaveformRefs fromLibrary();
};
