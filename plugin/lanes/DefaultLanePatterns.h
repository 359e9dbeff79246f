#pragma once
// What a new instance holds in its lanes before any preset replaces it: the
// default pitch, velocity and gate patterns and the initial loop zone of
// every pattern of each loop bar. Pure data; the lanes' configuration writes
// it into the lanes.

#include <array>

#include "foundation/HvZoneHandlerContainer.h"
#include "plugin/lanes/LaneShape.h"

/** One filled pattern row of a lane: its pattern and all 32 step values. */
struct LanePatternRow {
  int pattern;
  std::array<float, kLaneSteps> steps;
};

/** One step of one pattern that differs from a lane's common value. */
struct LaneStepValue {
  int pattern;
  int step;
  float value;
};

/** A loop zone: first and last step, both inclusive. */
struct LoopZone {
  int first;
  int last;
};

/** The initial loop zone of each of the 16 patterns of a loop bar. */
using PatternLoopZones = std::array<LoopZone, kLanePatterns>;

/** The pitch rows a new instance fills (patterns 0 and 4; every other row holds 0). */
extern const std::array<LanePatternRow, 2> kDefaultPitchPatterns;
/** The velocity rows a new instance fills (patterns 0, 1 and 4; every other row holds 0). */
extern const std::array<LanePatternRow, 3> kDefaultVelocityPatterns;
/** Every gate step of every pattern starts at this value, except `kDefaultGateExceptions`. */
inline constexpr float kDefaultGateValue = 0.5f;
/** The gate steps that start elsewhere. */
extern const std::array<LaneStepValue, 15> kDefaultGateExceptions;

extern const PatternLoopZones kPitchLoopZones;
extern const PatternLoopZones kVelocityLoopZones;
extern const PatternLoopZones kGateLoopZones;
extern const PatternLoopZones kPerformanceLoopZones;
/** The pattern chain's loop bar: one zone, in its first handler, over chain slots 0..3. */
inline constexpr LoopZone kPatternChainLoopZone{0, 3};

/** Zone 0 of loop-bar handler `handler` := first..last (inclusive); a handler outside the container is left alone. */
void addLoopZone(HvFloatZoneContainer& loopBar, int handler, const LoopZone& zone);
/** A loop bar's set-up: random-zone limit 32, `copyKey`, and one zone per pattern handler. */
void configureLoopBar(HvFloatZoneContainer& loopBar, int copyKey, const PatternLoopZones& zones);
