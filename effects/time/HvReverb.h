#pragma once
// The comb and all-pass reverbs "Reverb": HvReverb, with a linear mix and a
// pass at mix 0 that silences its lines over the following blocks and then
// idles, and its successor HvReverb2, with a sixth parameter "Dry" and
// per-sample glides of the wet gain, the width and the dry gain (the tank's
// input is scaled by the wet gain). The owner's thread runs every call;
// blocks of at most tickLength frames (the runner splits).

#include "effects/time/CombAllPassReverb.h"

/** Built as (id, context); five parameters (CombAllPassReverb). */
class HvReverb : public CombAllPassReverb {
 public:
  static constexpr int kParameterCount = 5;

  HvReverb(int id, HvSystemInfo* context);

  /**
   * Reverb and dry input, each by its gain. At mix 0 the input passes
   * unchanged while the lines are cleared, over as many blocks as it takes
   * to clear 1,640 frames; after that each block returns at once until the
   * mix rises again.
   */
  void process(float* left, float* right, int frames) override;
  /** The reverberated signal alone (through the cutoff filters unless Cutoff is 0). */
  void processWet(float* left, float* right, int frames) override;
  /** wet1, wet2 and damp2 from the current values. */
  void smoothParameters() override;
  /** Linear: wet gain = mix, dry gain = 1 − mix (held into 0..1). */
  void setMix(float mix) override;

  int32_t getIdleCountdown() const { return idleCountdown; }
};

/** Built as (id, context); six parameters, the sixth "Dry" (the dry gain's target). */
class HvReverb2 : public CombAllPassReverb {
 public:
  static constexpr int kParameterCount = 6;

  HvReverb2(int id, HvSystemInfo* context);

  /**
   * Reverb and dry input under the per-sample glides. When the wet gain is
   * settled at 0 and the dry gain at 1, the lines are cleared once and the
   * input passes unchanged.
   */
  void process(float* left, float* right, int frames) override;
  /** Does nothing. */
  void processWet(float* left, float* right, int frames) override;
  /** Stores and maps indices 0 to 4 as CombAllPassReverb does, and 5 "Dry". */
  void setParameter(int index, float value) override;
  /** wet1, wet2 and damp2 from the target width, then the steps of the three glides (each stops at its target). */
  void smoothParameters() override;
  /** The wet gain's target only (held into 0..1); the dry level comes from "Dry". */
  void setMix(float mix) override;

  /** The dry gain's target, from "Dry". */
  void setDry(float value);

  float getWetCurrent() const { return wetCurrent; }
  float getWetStep() const { return wetStep; }
  float getWidthCurrent() const { return widthCurrent; }
  float getWidthStep() const { return widthStep; }
  float getDryCurrent() const { return dryCurrent; }
  float getDryStep() const { return dryStep; }
  bool isIdle() const { return idleCountdown != 0; }

 private:
  float wetCurrent = 0.0f;
  float wetStep = 0.0f;
  float widthCurrent = 0.0f;
  float widthStep = 0.0f;
  float dryCurrent = 1.0f;
  float dryStep = 0.0f;
};
