#pragma once
// The step-value nodes: the values of a step's lanes as the note code uses
// them.

#include <algorithm>

/** The mute lane's value (0 or 1) as a velocity factor: 1 − mute. */
inline float muteFactor(float mute) { return 1.0f - mute; }

/** A velocity of 0..1 on the MIDI scale: v · 127. */
inline float velocityScale(float velocity) { return velocity * 127.0f; }

/** The bend-curve row of a pitch-bend lane value (0 none, else row + 1): max(0, value − 1). */
inline float bendRowSelect(float bendValue) { return std::max(0.0f, bendValue - 1.0f); }
