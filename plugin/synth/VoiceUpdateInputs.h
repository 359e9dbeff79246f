#pragma once
// Everything the voices' per-tick update reads from outside its own state,
// read once at the start of the tick: the inputs (written from any thread),
// the context's tick rates and the voice manager's notes and velocities.
// Two ticks with the same bits here, from the same state, update alike.

#include <cstring>

#include "foundation/HvSystemInfo.h"
#include "foundation/SameBits.h"
#include "plugin/synth/HvSimpleMidiManager.h"
#include "plugin/synth/SynthInputs.h"

struct VoiceUpdateInputs {
  static constexpr int kVoiceCount = HvVoiceManager::kVoiceCount;

  float ticksPerMs;
  float smoothingRate;
  float filterAttackMs;
  float filterDecayMs;
  float filterReleaseMs;
  float filterSustain;
  float ampAttackMs;
  float ampDecayMs;
  float ampReleaseMs;
  float ampSustain;
  float cutoffPeakHz;
  float cutoffBaseHz;
  float pitchOffset;
  float ampPeakScale;
  float detune;
  float pulseWidth;
  float filterRadiansPerSample;
  float filterDamping;
  float notes[kVoiceCount];
  float velocities[kVoiceCount];

  static VoiceUpdateInputs read(const SynthInputs& inputs, const HvSystemInfo& context, const float* notes,
                                const float* velocities) {
    const auto relaxed = [](const std::atomic<float>& value) { return value.load(std::memory_order_relaxed); };
    // Every field set here, none cleared first: this runs on every tick.
    VoiceUpdateInputs now;
    now.ticksPerMs = context.ticksPerMs;
    now.smoothingRate = context.smoothingRate;
    now.filterAttackMs = relaxed(inputs.filterAttackMs);
    now.filterDecayMs = relaxed(inputs.filterDecayMs);
    now.filterReleaseMs = relaxed(inputs.filterReleaseMs);
    now.filterSustain = relaxed(inputs.filterSustain);
    now.ampAttackMs = relaxed(inputs.ampAttackMs);
    now.ampDecayMs = relaxed(inputs.ampDecayMs);
    now.ampReleaseMs = relaxed(inputs.ampReleaseMs);
    now.ampSustain = relaxed(inputs.ampSustain);
    now.cutoffPeakHz = relaxed(inputs.cutoffPeakHz);
    now.cutoffBaseHz = relaxed(inputs.cutoffBaseHz);
    now.pitchOffset = relaxed(inputs.synthPitchOffset);
    now.ampPeakScale = relaxed(inputs.ampPeakScale);
    now.detune = relaxed(inputs.detune);
    now.pulseWidth = relaxed(inputs.pulseWidth);
    now.filterRadiansPerSample = relaxed(inputs.filterRadiansPerSample);
    now.filterDamping = relaxed(inputs.filterDamping);
    std::memcpy(now.notes, notes, sizeof now.notes);
    std::memcpy(now.velocities, velocities, sizeof now.velocities);
    return now;
  }

  /** The same bits throughout (a NaN equals itself, 0 and −0 differ). */
  bool operator==(const VoiceUpdateInputs& other) const { return sameBits(*this, other); }
};
static_assert(sizeof(VoiceUpdateInputs) == (18 + 2 * VoiceUpdateInputs::kVoiceCount) * sizeof(float),
              "compared as bytes: no padding");
