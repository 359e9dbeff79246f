#pragma once
// What the two comb and all-pass reverbs share: the tank fed by the mono sum
// of the input, the cross-mix of the two reverberated channels by width,
// the high-pass "Cutoff" filter per channel, the parameters Size, Strength,
// Damp, Width and Cutoff, the per-frame form and the reset. HvReverb and
// HvReverb2 (HvReverb.h) add their own process, mix and smoothing. The
// owner's thread runs every call; neither follows the tempo or the rate.

#include <array>
#include <cstdint>
#include <memory>

#include "effects/base/DenormalGuards.h"
#include "effects/base/HvEffect.h"
#include "effects/base/StateVariableFilter.h"
#include "effects/time/CombAllPassTank.h"

/**
 * The shared part of "Reverb". Parameters 0 "Size" (comb feedback 0.7 to
 * 0.98), 1 "Strength" (wet level, 3 × v), 2 "Damp" (low-pass in the combs,
 * 0 to 0.4), 3 "Width" (0 both channels alike, 1 apart), 4 "Cutoff" (the
 * high-pass coefficient v⁴; above 1 it keeps the old one). Defaults go into
 * the stored values only: a fresh effect keeps feedback 0.84, wet 1/3,
 * damp 0 and width 1 until a value is set. An index outside the table shows
 * the fixed box "unknown parameter called in HvBreverb" and stores nothing.
 */
class CombAllPassReverb : public HvEffect {
 public:
  /** Frees the filters (their states leave the list), then every line. */
  ~CombAllPassReverb() override;

  /** One frame through both tanks: wet of the cutoff filters by the wet gain added to the unscaled input; no offset, flushed stores. */
  void processFrame(float* left, float* right) override;
  /** Stores the value and maps it (Strength, Damp and Width then smooth at once); an index outside the table is reported. */
  void setParameter(int index, float value) override;
  /** Clears both filters, their coefficient included (Cutoff is off until it is set again), then every line. */
  void reset() override;
  /** True. */
  bool getPropertyFlag() override;
  /** "%3.2f %%" of v × 100 for indices 0 to 4; any other index leaves `text` as it is. */
  void getParameterDisplay(int index, float value, char* text, std::size_t textSize) override;

  /** roomFeedback = v × 0.28 + 0.7 (v held into 0..1). */
  void setSize(float value);
  /** wet = v × 3, then smoothParameters. */
  void setStrength(float value);
  /** damp = v × 0.4 (v held into 0..1), then smoothParameters. */
  void setDamp(float value);
  /** width = v, then smoothParameters. */
  void setWidth(float value);
  /** Both filters' coefficient v⁴, when it is 1 or less. */
  void setCutoff(float value);
  /** Zeroes every line, position and comb store. */
  void clearLines();
  /** One sample through the left channel's tank (positions moved on first). */
  float tankLeft(float x);
  /** One sample through the right channel's tank. */
  float tankRight(float x);

  float getRoomFeedback() const { return roomFeedback; }
  float getWet() const { return wet; }
  float getWet1() const { return wet1; }
  float getWet2() const { return wet2; }
  float getWidth() const { return width; }
  float getDamp() const { return damp; }
  float getDamp2() const { return damp2; }
  float getWetGain() const { return wetGain; }
  float getDryGain() const { return dryGain; }
  const StateVariableFilter& getFilterLeft() const { return *filterLeft; }
  const StateVariableFilter& getFilterRight() const { return *filterRight; }
  const CombAllPassTank& getTank() const { return tank; }

 protected:
  /** Base, lines, stored defaults, filters, cleared lines, then the names; `parameterCount` 5 or 6 (with "Dry"). */
  CombAllPassReverb(int id, int parameterCount, HvSystemInfo* context);

  /** wet1 = (`mixWidth` × 0.5 + 0.5) × wet, wet2 = (1 − `mixWidth`) × 0.5 × wet. */
  void setCrossGains(float mixWidth);
  /** setCrossGains, then damp2 = 1 − damp. */
  void deriveGains(float mixWidth);
  TankGains gains() const { return {roomFeedback, damp, damp2}; }
  /** float(float((left + right) × `scale`) + 1e-10): the tank's input. */
  static float tankInput(float left, float right, double scale) {
    const float sum = static_cast<float>((static_cast<double>(left) + static_cast<double>(right)) * scale);
    return static_cast<float>(static_cast<double>(sum) + kOlderDenormalGuard);
  }
  /** float(own × ownTank + other × otherTank): one channel's share of both tanks. */
  static float crossMixed(double own, double other, float ownTank, float otherTank) {
    return static_cast<float>(own * static_cast<double>(ownTank) + other * static_cast<double>(otherTank));
  }
  /**
   * Runs the tank over `frames` frames in blocks: `feed`(n, left, right)
   * answers frame n's tank input, `mixOut`(n, left&, right&, tankLeft,
   * tankRight) writes its output; n counts within a block of at most
   * CombAllPassTank::kMaxBlock frames.
   */
  template <class Feed, class MixOut>
  void runTankBlocks(float* left, float* right, int frames, Feed feed, MixOut mixOut) {
    const TankGains tankGains = gains();
    std::array<float, CombAllPassTank::kMaxBlock> x, outLeft, outRight;
    for (int start = 0; start < frames; start += CombAllPassTank::kMaxBlock) {
      const int count = frames - start < CombAllPassTank::kMaxBlock ? frames - start : CombAllPassTank::kMaxBlock;
      float* l = left + start;
      float* r = right + start;
      for (int n = 0; n < count; ++n) x[static_cast<std::size_t>(n)] = feed(n, l[n], r[n]);
      tank.runBoth(x.data(), outLeft.data(), outRight.data(), count, tankGains);
      for (int n = 0; n < count; ++n) {
        mixOut(n, l[n], r[n], outLeft[static_cast<std::size_t>(n)], outRight[static_cast<std::size_t>(n)]);
      }
    }
  }
  /** The wet and the dry part of one output sample: float(wetPart × wetLevel + in × dryLevel). */
  static float mixed(float wetPart, double wetLevel, float in, double dryLevel) {
    return static_cast<float>(static_cast<double>(wetPart) * wetLevel + static_cast<double>(in) * dryLevel);
  }

  float inputGain = 0.015f;
  float roomFeedback = 0.84f;
  float wet = 1.0f / 3.0f;
  float wet1 = 1.0f / 3.0f;
  float wet2 = 0.0f;
  float width = 1.0f;
  float damp = 0.0f;
  float damp2 = 1.0f;
  CombAllPassTank tank;
  std::unique_ptr<StateVariableFilter> filterLeft;
  std::unique_ptr<StateVariableFilter> filterRight;
  /** HvReverb: the silencing pass's countdown; HvReverb2: the idle flag (0 or 1). */
  int32_t idleCountdown = 0;
};
