#pragma once
// The eight-lane feedback delay network of "Reverb HQ", shared by
// RevOstroweEco and its input-gated twin RevOstroweEcoShot: two banks of
// four lanes (left input into bank 1, right into bank 2), each lane a short
// all-pass line, a long line and a one-pole damping filter, mixed by a
// Householder reflection per bank and a sum-and-difference rotation between
// them. The line lengths come from the room size (musically spaced, snapped
// to primes), the loop gains from the decay time and the reflectivity. The
// owner's thread
// runs every call; nothing here allocates after construction except a rate
// change that needs longer lines.

#include <array>
#include <cstdint>

#include "effects/time/PrimeTables.h"
#include "foundation/SampleBuffer.h"

class HvSystemInfo;
class RegisteredBufferList;

/** Four floats, one per lane of a bank or per step of a length set; the members holding them sit on 16 bytes. */
using LaneVector = std::array<float, 4>;

/** Four lines sharing a write index and a length. */
struct LaneLines {
  int32_t writeIndex = 0;
  int32_t length = 0;
  std::array<SampleBuffer, 4> lines;
};

/** What the per-frame step of one bank reads and writes: glides, all-pass, lines, histories. */
struct BankLines {
  alignas(16) LaneVector longTarget{};
  alignas(16) LaneVector longCurrent{};  ///< the delays the long lines are read with, in samples
  alignas(16) LaneVector longStep{};     ///< per sample
  alignas(16) LaneVector shortTarget{};
  alignas(16) LaneVector shortCurrent{};
  alignas(16) LaneVector shortStep{};
  alignas(16) LaneVector allPassOutputs{};
  alignas(16) LaneVector shortReads{};
  LaneLines shortLines;
  alignas(16) LaneVector historyTwoAgo{};  ///< short-line reads of two frames ago
  alignas(16) LaneVector historyOneAgo{};  ///< and of one frame ago
  alignas(16) LaneVector longReads{};
  LaneLines longLines;
};

/** The loop gains of one bank. */
struct BankGains {
  alignas(16) LaneVector logGainNumerators{};  ///< −3 × the lanes' long lengths in seconds
  alignas(16) LaneVector logGains{};           ///< log10 of the loop attenuation
  alignas(16) LaneVector gains{};
  alignas(16) LaneVector rawDamping{};
  alignas(16) LaneVector damping{};  ///< 0..1
  alignas(16) LaneVector dampingComplement{};
  alignas(16) LaneVector loopGains{};
  alignas(16) LaneVector filterState{};  ///< the damping filter's last output
  /** The damping the filter's recursion uses: a lane limited to 1 (loop gain 0) holds its state at 0 instead. */
  alignas(16) LaneVector stateDamping{};
};

/** A length set snapped to primes: the lengths before snapping, the table reads, and the two change caches. */
struct SnappedLengths {
  alignas(16) LaneVector unsnapped{};   ///< in samples
  alignas(16) LaneVector aboveTable{};  ///< the last length beyond the tables
  alignas(16) LaneVector candidates{};
  alignas(16) LaneVector primeIndices{};
  alignas(16) LaneVector primes{};
  alignas(16) LaneVector finalLengths{};  ///< in samples
  alignas(16) LaneVector cacheAbove{};
  alignas(16) LaneVector cachePrime{};

  /** Snaps every lane (the final length follows a change of either the length beyond the tables or the prime). */
  void snap(const PrimeTables& tables);
};

/** The long lines of four steps. */
struct LongLengths {
  alignas(16) LaneVector stepOffsets{};
  alignas(16) LaneVector notes{};
  alignas(16) LaneVector frequencies{};
  alignas(16) LaneVector periods{};  ///< seconds
  SnappedLengths snapped;
  alignas(16) LaneVector seconds{};
  alignas(16) LaneVector readDelays{};  ///< final length − the sample period
};

/** The all-pass lines of the same four steps. */
struct ShortLengths {
  alignas(16) LaneVector factors{};  ///< 0.381966 × 0.9229^(7 − k)
  alignas(16) LaneVector periods{};  ///< seconds
  SnappedLengths snapped;
  alignas(16) LaneVector readDelays{};
};

/** The mix glide of RevOstroweEco: a double glide toward a target, stepped per sample. */
struct GlideValue {
  HvSystemInfo* context = nullptr;
  double target = 0.0;
  double current = 0.0;
  double step = 0.0;

  /** Once per block: step = (target − current) × the smoothing rate, snapping inside ±1e-8. */
  void smooth();
  /** Adds the step, stopping at the target; answers the current value as a float. */
  float next();
};

/**
 * The network. Parameters reach it through setRoomSize (the target of a
 * 35 ms glide that rebuilds the network at each of its steps),
 * setReverbTime and setReflectivity (at once). Built on one context, which
 * outlives it.
 */
class ReverbNetwork {
 public:
  /** Every field as the effect starts: room size 0 with the glide's target −1, caches −1234.1234; no lines yet. */
  explicit ReverbNetwork(HvSystemInfo* context);

  /** The four line groups (bank 1 short, bank 1 long, bank 2 short, bank 2 long), one second's worth at 44.1 kHz of 3,500 and 8,900 samples scaled by the rate, tracked in `regions`. May throw std::bad_alloc. */
  void allocateLines(RegisteredBufferList* regions);

  /** The Room Size target (held into 0..1); the network follows in smoothRoomSizeAndDelays. */
  void setRoomSize(float value);
  /** The decay-time factor, about 2^(2v − 1) (v held into 0..1), then the decay gains and loop gains of both banks. */
  void setReverbTime(float value);
  /** The reflectivity quantised down to the float 0.001 (v held into 0..1), then damping and loop gains of both banks. */
  void setReflectivity(float value);

  /** Once per block: the room-size glide (a network rebuild at each of its steps), then the sixteen read-delay glides. */
  void smoothRoomSizeAndDelays();
  /** The rate's constants and line sizes; then the network rebuilt at the new rate, every read delay on its target. May throw std::bad_alloc (the lines keep what they held). */
  void rateChanged();
  /** Zeroes all sixteen lines and both banks' one-frame-ago histories. */
  void stop();

  /** Rebuilds every length, read-delay target and gain from roomSize. */
  void updateNetwork();
  /** decayTime from the crossing time and the reverb-time factor, within the sample period and 60 s. */
  void updateDecayTime();
  /** One bank's log gains and gains from its numerators and decayTime. */
  void updateDecayGains(BankGains& bank);
  /** One bank's damping from dampingFactor and its log gains, limited to 0..1. */
  void updateDamping(BankGains& bank);
  /** One bank's loop gains: gain × (1 − damping). */
  static void updateLoopGains(BankGains& bank);

  /** The most frames runBlock takes at a time. */
  static constexpr int kMaxBlock = 256;
  /**
   * `frames` (at most kMaxBlock) frames of input, already scaled, into both
   * banks; each frame's wet sums into `wetOutLeft` and `wetOutRight`. The
   * fields hold the last frame's values afterwards (wetLeft, wetRight, the
   * reads, the histories, the feedback).
   */
  void runBlock(const float* xL, const float* xR, float* wetOutLeft, float* wetOutRight, int frames);

  float getRoomSize() const { return roomSize; }
  float getRoomSizeTarget() const { return roomSizeTarget; }
  float getReflectivity() const { return reflectivity; }
  float getReflectivityRatio() const { return reflectivityRatio; }
  float getDampingFactor() const { return dampingFactor; }
  float getCrossingTime() const { return crossingTime; }
  float getDecayTime() const { return decayTime; }
  float getReverbTimeFactor() const { return reverbTimeFactor; }
  float getSamplePeriod() const { return samplePeriod; }
  float getWetLeft() const { return wetLeft; }
  float getWetRight() const { return wetRight; }
  const BankLines& getBank1() const { return bank1; }
  const BankLines& getBank2() const { return bank2; }
  const BankGains& getGains1() const { return gains1; }
  const BankGains& getGains2() const { return gains2; }
  const LongLengths& getUpperLong() const { return upperLong; }
  const LongLengths& getLowerLong() const { return lowerLong; }
  const ShortLengths& getUpperShort() const { return upperShort; }
  const ShortLengths& getLowerShort() const { return lowerShort; }

 private:
  void buildLengths(LongLengths& longSet, ShortLengths& shortSet, const LaneVector& stepNumbers);
  void gatherBanks();
  void updateBankGains(BankGains& bank, const LaneVector& seconds);
  static void sizeGroup(LaneLines& group, int32_t samples);

  HvSystemInfo* context;
  float roomSizeTarget = 0.61f;
  float reverbTime = 0.5f;
  float reflectivity = 0.5489f;
  float reflectivityValue = 0.5489f;
  float roomSize = 0.0f;
  float roomSizeStep = 0.0f;
  float roomSizeGlideTarget = -1.0f;  // no value can equal it: the first Room Size always starts a glide
  float roomSizeStepsLeft = 0.0f;
  float inverseSoundSpeed = 0.0f;
  float roomLevel = 0.0f;
  float roomDimension = 0.0f;
  float crossingTime = 0.0f;
  float reverbTimeNote = 0.0f;
  float reverbTimeFrequency = 0.0f;
  float referenceFrequency = 0.0f;
  float inverseReferenceFrequency = 0.0f;
  float reverbTimeFactor = 0.0f;
  float scaledCrossingTime = 0.0f;
  float rawDecayTime = 0.0f;
  float reflectivityRatio = 0.0f;
  float alpha = 0.0f;
  float crossingFrequency = 0.0f;
  float topNote = 0.0f;
  alignas(16) LaneVector upperStepNumbers{};
  float longCrossingTime = 0.0f;
  float longCrossingFrequency = 0.0f;
  float bottomNote = 0.0f;
  float noteSpan = 0.0f;
  float noteStep = 0.0f;
  const PrimeTables* primeTables;
  LongLengths upperLong;
  float samplePeriod = 0.0f;
  ShortLengths upperShort;
  alignas(16) LaneVector lowerStepNumbers{};
  LongLengths lowerLong;
  ShortLengths lowerShort;
  alignas(16) LaneVector bank1Seconds{};
  alignas(16) LaneVector bank2Seconds{};
  BankLines bank1;
  float allPassFeedback = 0.0f;
  BankLines bank2;
  float decayTime = 0.0f;
  float alphaSquared = 0.0f;
  float inverseAlphaSquared = 0.0f;
  float dampingSlope = 0.0f;
  float dampingFactor = 0.0f;
  BankGains gains1;
  BankGains gains2;
  float half1 = 0.0f;
  alignas(16) LaneVector reflection1{};
  float half2 = 0.0f;
  alignas(16) LaneVector reflection2{};
  float rotationGain = 0.0f;
  alignas(16) LaneVector feedbackToBank2{};
  alignas(16) LaneVector feedbackToBank1{};
  float wetLeft = 0.0f;
  float wetRight = 0.0f;
};
