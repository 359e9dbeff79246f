#pragma once
// Generators of the six stored waveform shapes (one cycle of 1,024 samples
// each, in double precision, before rounding to six decimals). Internal to
// the waveform tables.

#include <array>

using WaveCycle = std::array<double, 1024>;

WaveCycle sawShape();
WaveCycle sineShape();
WaveCycle droopSquareShape();
WaveCycle triangleShape();
WaveCycle roundedSquareShape();
WaveCycle roundedSawShape();
