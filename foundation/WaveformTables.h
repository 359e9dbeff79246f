#pragma once
// The library's single-cycle waveform tables for oscillators and waveform
// displays: saw, sine, square (with droop), triangle, rounded square and
// rounded saw, each of 1,025 floats (1,024 samples of one cycle and a guard
// entry equal to entry 0, so that an interpolating read at k and k + 1 never
// wraps), with a slope table each (entry k = table[k + 1] − table[k]). Read
// the value at phase x (0 ≤ x < 1) as table[k] + f · slope[k] with
// k = floor(1024 x), f = 1024 x − k. The plain square table lives with the
// library globals (plainSquareWaveTable, plainSquareSlopeTable).
//
// The tables are built once, on first use, and never change afterwards; any
// thread may read them. Build them off the audio thread (the plug-in takes
// the pointers in its constructor).

/** Number of stored waveform tables. */
inline constexpr int kWaveformCount = 6;
/** Floats per table: one cycle of 1,024 and the guard entry. */
inline constexpr int kWaveformTableLength = 1025;

/** Stored waveform table i: 0 saw, 1 sine, 2 square, 3 triangle, 4 rounded square, 5 rounded saw; i clamped to 0..5. */
const float* waveformTable(int i);
/** Slope table of waveform i, i clamped to 0..5. */
const float* waveformSlopeTable(int i);
/** Level factor of named waveform i (0..3); 0.0 for any other i. */
float waveformGain(int i);
/** Display name of waveform i: "saw", "sine", "square", "tri"; "empty" for any other i. */
const char* waveformName(unsigned i);

const float* sawWaveTable();            ///< table 0
const float* sineWaveTable();           ///< table 1
const float* droopSquareWaveTable();    ///< table 2
const float* triangleWaveTable();       ///< table 3
const float* roundedSquareWaveTable();  ///< table 4
const float* roundedSawWaveTable();     ///< table 5

const float* sawSlopeTable();            ///< slope of table 0
const float* sineSlopeTable();           ///< slope of table 1
const float* squareSlopeTable();         ///< slope of table 2
const float* triangleSlopeTable();       ///< slope of table 3
const float* roundedSquareSlopeTable();  ///< slope of table 4
const float* roundedSawSlopeTable();     ///< slope of table 5
