#pragma once
// Samples from a song position to the next line of a note grid.

class HvSystemInfo;

/**
 * Samples from `position` (in quarter notes) to the next sixteenth-note
 * boundary, at the context's samples per beat; 0 on a boundary. Negative
 * positions count to the next boundary above them (-0.125 gives the distance
 * to 0), so the result is always less than one grid unit; a position that is
 * not finite gives 0. Any thread.
 */
int samplesToNextSixteenth(const HvSystemInfo& info, double position);
/** The same for the eighth-note grid. */
int samplesToNextEighth(const HvSystemInfo& info, double position);
/** The same for the quarter-note grid. */
int samplesToNextQuarter(const HvSystemInfo& info, double position);
/** The same for the half-note grid. */
int samplesToNextHalf(const HvSystemInfo& info, double position);
/** The same for whole 4/4 bars (four quarter notes). */
int samplesToNextBar(const HvSystemInfo& info, double position);
