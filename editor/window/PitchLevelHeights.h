#pragma once
// The heights, in pixels above the pitch lane's bottom edge, at which the
// frames of the pitch lane's step strip draw pitch −12 .. +12: the levels its
// outline joins. The lane view reads them as 32-bit words.

#include <array>

#include "foundation/SampleBuffer.h"

/** Height of pitch −12 + i at entry i. */
inline constexpr std::array<int, 25> kPitchLevelHeights{1,  3,  6,  8,  12, 15, 19, 21, 24, 26, 28, 30, 33,
                                                        36, 38, 40, 42, 45, 47, 51, 54, 58, 60, 63, 65};

/** The heights as the lane view takes them; the one table every opening of every window shares. User-interface thread. */
SampleBuffer& pitchLevelHeights();
