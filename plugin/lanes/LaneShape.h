#pragma once
// The shape every sequencer lane shares, for the lanes and the data they
// start with alike: steps per pattern and patterns per lane.

/** Steps per pattern of the sequencer lanes. */
inline constexpr int kLaneSteps = 32;
/** Patterns (rows) of the sequencer lanes. */
inline constexpr int kLanePatterns = 16;
