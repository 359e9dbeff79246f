#pragma once
// The read head of the stereo and tonal delays: a fractional position in a
// circular line that advances by a read increment per sample, while the
// write index advances by one. Aiming the increment at a new delay makes the
// distance between the heads glide there like tape (the echoes pitch up or
// down on the way) instead of jumping. Audio thread, or between blocks;
// nothing allocates.

#include <cmath>
#include <cstdint>

#include "effects/base/ChannelPairs.h"
#include "effects/base/LineReads.h"
#include "foundation/HvSystemInfo.h"

/** The fractional read head of a line of `length` samples. */
struct GlidingReadHead {
  /** `writeIndex` − `delay`, raised by `length` when negative: the head exactly `delay` samples behind the write index. */
  static float positionBehind(uint32_t writeIndex, int32_t delay, uint32_t length) {
    float position = static_cast<float>(static_cast<int64_t>(writeIndex) - delay);
    if (position < 0.0f) position += static_cast<float>(length);
    return position;
  }

  /** Jumps the head to `delay` samples behind the write index and reads on at one sample per sample. */
  void jumpBehind(uint32_t writeIndex, int32_t delay, uint32_t length) {
    position = positionBehind(writeIndex, delay, length);
    increment = 1.0f;
  }

  /**
   * Aims the increment at `delay` from where the head stands: with the
   * distance d = write index − position (raised by the length until not
   * negative), increment = (tickLengthFloat + d) / (tickLength + delay), the
   * integer sum taken as unsigned.
   */
  void aimAt(uint32_t writeIndex, int32_t delay, uint32_t length, const HvSystemInfo& context) {
    double distance = static_cast<double>(static_cast<float>(static_cast<double>(writeIndex) - position));
    distance = raisedIntoLength(distance, length);
    const double ticks = static_cast<double>(static_cast<uint32_t>(context.tickLength + delay));
    increment = static_cast<float>((static_cast<double>(context.tickLengthFloat) + distance) / ticks);
  }

  /**
   * The glide controller, once per block: d = trunc(write index − position),
   * raised by the length while negative. At the delay nothing changes;
   * otherwise increment = (tickLength + d) / (tickLength + delay), squared
   * when the distance falls more than tickLengthFloat short of the delay.
   */
  void steer(uint32_t writeIndex, int32_t delay, uint32_t length, const HvSystemInfo& context) {
    const double distance = raisedIntoLength(std::trunc(static_cast<double>(writeIndex) - position), length);
    const int64_t d = static_cast<int64_t>(distance);
    if (d == delay) return;
    const double ahead = static_cast<double>(static_cast<uint32_t>(context.tickLength + d));
    const double ticks = static_cast<double>(static_cast<uint32_t>(context.tickLength + delay));
    increment = static_cast<float>(ahead / ticks);
    if (static_cast<float>(delay - d) > context.tickLengthFloat) increment *= increment;
  }

  /** Brings the position below `length`, as the process loop does before each read. */
  void wrapBelow(uint32_t length) {
    const float end = static_cast<float>(length);
    if (!(position < end)) {
      position -= end;
      // One lap is all a sound increment ever makes; anything further comes round at once.
      if (!(position < end)) position = static_cast<float>(std::fmod(static_cast<double>(position), end));
    }
    if (!(position >= 0.0f)) position = 0.0f;
  }

  /** Where the head reads: held inside the line, the last sample's neighbour the first. */
  ReadPoint readPoint(uint32_t length) const {
    return circularReadPoint(static_cast<double>(position), static_cast<int32_t>(length));
  }

  /** The two-point read of `line` at `point`: line[next] × fraction + line[index] × (1 − fraction), rounded to float. */
  static float read(const float* line, const ReadPoint& point) {
    return static_cast<float>(static_cast<double>(line[point.next]) * point.fraction +
                              static_cast<double>(line[point.index]) * (1.0 - point.fraction));
  }

  /** read of `left` and of `right` at `point`, side by side: each lane rounded to float, widened. */
  static DoublePair readBoth(const float* left, const float* right, const ReadPoint& point) {
    return roundedToFloats(pairAt(left, right, point.next) * bothLanes(point.fraction) +
                           pairAt(left, right, point.index) * bothLanes(1.0 - point.fraction));
  }

  float position = 0.0f;   ///< fractional read index
  float increment = 1.0f;  ///< samples the head advances per sample

 private:
  /** `distance` raised by whole lengths until it is not negative. */
  static double raisedIntoLength(double distance, uint32_t length) {
    const double lap = static_cast<double>(length);
    if (distance < 0.0 && lap > 0.0) distance += lap * std::ceil(-distance / lap);
    return distance;
  }
};
