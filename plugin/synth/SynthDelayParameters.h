#pragma once
// What the host parameters of the built-in synthesizer and delay (internal
// indices 17 to 35) become: the voices' inputs and the delay's parameters.
// Every quantity is derived from the received value held to 0..1 (NaN as
// 0), so no state, automation or modulation value outside the range puts a
// NaN, an infinity or a table index out of range into the sound; the
// parameter record keeps the value as received.

#include <optional>

class HvEffect;
class SynthInputs;

inline constexpr int kFirstSynthParameter = 17;
inline constexpr int kLastSynthParameter = 35;

/** Delay feedback handed to the delay for v: 0.9 v (0.9 in single precision). */
float delayFeedbackFor(float v);
/** Delay mix handed to the delay for v: 0.5 v. */
float delayMixFor(float v);

/**
 * Applies index `index` (17..35; others do nothing) with the received `v`
 * to `inputs` and `delay` (either may be null and is then skipped). Answers
 * the value the index's record keeps beside the normalised one where it
 * keeps one that the shared forms do not give (34: the feedback, 35: the
 * mix), else nothing. Any thread; allocates and locks nothing.
 */
std::optional<float> applySynthDelayParameter(int index, float v, SynthInputs* inputs, HvEffect* delay);
