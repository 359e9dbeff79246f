#pragma once
// The chorus's four LFO wave shapes over a phase of 0..2π, and where a new
// shape has to put the phase so that a change of shape keeps the LFO's value
// (same quadrant, same value). Any thread; nothing allocates.

#include <cstdint>

/** The chorus's LFO shapes, in the order of their display names. */
enum class ChorusLfoShape : int32_t { sine, triangle, cubic, cubic1 };

/** A shape's value at a phase in 0..2π, −1..1. */
using ChorusShapeFunction = float (*)(float phase);

/** `shape`'s values at `count` phases, into `values` (the same as its function gives one at a time). */
void chorusShapeValues(ChorusLfoShape shape, const float* phases, float* values, int count);

/** The shape a value picks: SINE; TRI above 0.25, CUBIC above 0.5, CUBIC1 above 0.75 (NaN picks SINE). */
ChorusLfoShape chorusShapeForValue(float value);

/** The function of `shape`. */
ChorusShapeFunction chorusShapeFunction(ChorusLfoShape shape);

/**
 * The phase in the quadrant of `phase` at which `shape` takes `value` (the
 * old shape's value there): the arcsine, the triangle's slope or the cube
 * root of the value, placed in quadrant ⌊phase / 2π × 3.99999⌋ (held into
 * 0..3); CUBIC1's result is moved up by 2π where it would be negative.
 */
float chorusPhaseForValue(ChorusLfoShape shape, float value, float phase);
