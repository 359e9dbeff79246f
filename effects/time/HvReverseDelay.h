#pragma once
// The reverse delay: each channel has two sample stores that swap roles at
// every segment boundary, one recording the current segment forward while
// the other plays the one it recorded before backwards; a smoothed toggle
// crossfades between their outputs and a short triangular dip shapes the
// last 32 frames of each segment. The segment is a share of four beats. A
// fixed network of small blocks runs once per frame: two smoothers, two
// counters, routers, store reads and writes, two selectors and a fade
// shaper. The owner's thread runs every call; blocks of any length.

#include <array>
#include <cstdint>

#include "effects/base/HvEffect.h"
#include "foundation/HvBPMChangeInterface.h"
#include "widgets/lanes/HvTable.h"

/**
 * The reverse delay, with the base's name ("HvEffect unspecified") and one
 * parameter under the base's name: 0, the segment as a share of four beats
 * (held in 0..1). Built as (id, context); a tempo listener. The mix is the
 * base's equal-power one: the output is the reversed signal × wetGain plus
 * the input × dryGain, the reversal fading in over about 100 ms after
 * construction (or a reset and a rate set-up).
 */
class HvReverseDelay : public HvEffect, public HvBPMChangeInterface {
 public:
  static constexpr int kParameterCount = 1;
  static constexpr uint32_t kStoreFlags = 0x60088;  ///< interpolating reads, as reset sets it

  HvReverseDelay(int id, HvSystemInfo* context);
  /** Leaves the tempo-listener list; the stores go right B, right A, left B, left A. */
  ~HvReverseDelay() override;

  /** The network, frame by frame; at wetGain 0 the block passes and nothing moves. */
  void process(float* left, float* right, int frames) override;
  /** Nothing. */
  void processWet(float* left, float* right, int frames) override;
  /** Index 0: the segment; 1 to 4: accepted, nothing happens; others: "unknown parameter called in" the name. */
  void setParameter(int index, float value) override;
  /** Every state and computed coefficient to 0, the parameter copy to 1, the stores cleared. */
  void reset() override;
  /** Nothing. */
  void smoothParameters() override;
  /** Both coefficient groups, the stores sized for four beats at 45 BPM (only at a new rate), the segment again. */
  void sampleRateChanged(bool tempoChange) override;
  /** 1. */
  int start() override;
  /** False. */
  bool getPropertyFlag() override;
  /** sampleRateChanged(true), then the segment at the new tempo. */
  void bpmChanged() override;

  float getSelectorPosition() const { return selector.p; }
  float getSegmentLength() const { return segment.whole; }
  float getExactSegmentLength() const { return segment.exact; }
  float getSegmentCounter() const { return segmentCounter; }
  float getToggle() const { return toggle; }
  float getCrossfadePosition() const { return toggleSmoother.y; }
  float getSelectorCoefficient() const { return first.a; }
  float getSelectorInputCoefficient() const { return first.b; }
  float getToggleCoefficient() const { return second.a; }
  float getToggleInputCoefficient() const { return second.b; }
  float getFadeGain() const { return fadeGain; }
  const HvTable& getLeftStoreA() const { return leftA; }

 private:
  /** One coefficient group: its intermediates, then a and b. */
  struct Coefficients {
    float hi = 0.0f, lo = 0.0f, fc = 0.0f, piOverRate = 0.0f, w = 0.0f, w2 = 0.0f, w3 = 0.0f, w5 = 0.0f;
    float fifthProduct = 0.0f, thirdProduct = 0.0f, sum = 0.0f, t = 0.0f, oneMinusT = 0.0f, onePlusT = 0.0f;
    float a = 0.0f, b = 0.0f;
  };
  /** The stores of one channel. */
  struct Channel {
    HvTable* a;
    HvTable* b;
  };

  void computeCoefficients(Coefficients& group) const;
  void setupStore(HvTable& store);
  int storeFrames() const;
  float channelSelection(const Channel& channel, float input, float cA, float cB, float readA, float readB);

  float parameterCopy = 1.0f;
  // Coefficient group 1's constants (set by the constructor).
  const float cutoff = 24.0f;  ///< Hz
  const float one = 1.0f;
  const float upperDivisor = 2.156f;
  const float lowerDivisor = 24576.0f;
  const float pi = 3.14159f;
  const float fifthOrder = 1.333333f;
  const float thirdOrder = 0.333333f;
  Coefficients first;
  struct {
    float q2 = 0.0f, q1 = 0.0f, u0 = 0.0f, u1 = 0.0f, p = 0.0f;
  } selector;
  struct {
    float x = 0.0f;
    const float beatsPerUnit = 4.0f;
    float beats = 0.0f, exact = 0.0f, whole = 0.0f;
  } segment;
  float segmentCounter = 0.0f;
  const float togglePeriod = 2.0f;
  float toggle = 0.0f;
  Coefficients second;
  struct {
    float q2 = 0.0f, q1 = 0.0f, d2 = 0.0f, d1 = 0.0f, y = 0.0f;
  } toggleSmoother;
  HvTable leftA;
  HvTable leftB;
  const float fadeLength = 32.0f;
  float fadeStart = 0.0f;
  float fadeCounter = 0.0f;
  float fadePrevious = 0.0f;
  std::array<float, 32> triangle{};
  uint32_t triangleCount = 0;
  HvTable rightA;
  HvTable rightB;
  float fadeGain = 1.0f;  ///< the shaper's gain of the last frame
};
