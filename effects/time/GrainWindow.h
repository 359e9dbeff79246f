#pragma once
// Window shapes for grains, looked up from eight shared 256-point tables
// (each with a guard entry that repeats its last point, so a read at the
// last point may interpolate). A position inside a range of samples maps
// onto the table. The tables are built once, on first use, and only read
// afterwards, from any thread.

#include <cstdint>

/** The eight window shapes, by the numbers setWindow takes. */
enum GrainWindowType : int {
  kTriangleWindow = 0,
  kHannWindow = 1,
  kSineWindow = 2,
  kTrapezoidWindow = 3,
  kFlatTopWindow = 4,
  kBlackmanNuttallWindow = 5,
  kKaiserWindow = 6,
  kRectangleWindow = 7,
};
inline constexpr int kGrainWindowTypeCount = 8;
/** Points per table; each table holds one more, the guard. */
inline constexpr int kGrainWindowPoints = 256;

/** Table `type` (257 floats, the last repeating point 255); null for a type outside 0..7. Builds the tables on first use. */
const float* grainWindowTable(int type);

/**
 * The zeroth-order modified Bessel function of the first kind by its power
 * series, Σ ((x/2)^k / k!)², in single precision, summed until a term is
 * 1e-6 or less. A non-finite argument answers |x| at once (its series would
 * never end), as does an argument whose sum overflows.
 */
float besselI0(float x);

/**
 * A grain's window: the current table and the grain's range of samples.
 * Owns nothing; the owner's thread.
 */
class GrainWindow {
 public:
  /** The triangle table over 0..`length` (the tables are built by the first window of the program). */
  explicit GrainWindow(int length);

  /** The range 0..`length`, or `length`..0 for a negative length; inverseLength = 1 / its width (1 for a width of 0). */
  void setLength(int length);
  /** The table of `type` (0..7); any other value keeps the current one. */
  void setWindow(int type);
  /** (position − rangeStart) × inverseLength, rounded to float: 0 at the start of the range, 1 at its end. */
  float normalisedPosition(float position) const;
  /**
   * The window at `position`: the table read at 255 × normalisedPosition,
   * interpolating between neighbours; the table position is held into
   * 0..255 (NaN as 0), so a position outside the range reads an end point.
   */
  float windowValue(float position) const;

  const float* window;
  int32_t rangeStart = 0;
  int32_t rangeEnd = 0;
  double inverseLength = 1.0;
};
