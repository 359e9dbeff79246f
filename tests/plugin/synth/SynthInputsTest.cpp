#include <gtest/gtest.h>

#include <array>
#include <limits>

#include "plugin/synth/SynthInputs.h"

namespace {

TEST(SynthInputMappings, Wave) {
  struct Case {
    float v, wave, waveMix, sawMix, pulseWidth;
  };
  const Case cases[] = {
      {0.0f, 0.0f, 0.0f, 1.0f, 0.5f},   {0.25f, 0.25f, 0.5f, 0.5f, 0.5f}, {0.5f, 0.5f, 1.0f, 0.0f, 0.5f},
      {0.75f, 0.75f, 1.0f, 0.0f, 0.7f}, {1.0f, 1.0f, 1.0f, 0.0f, 0.9f},   {0.899f, 0.89f, 1.0f, 0.0f, 0.812f},
      {3.0f, 3.0f, 1.0f, 0.0f, 0.9f},  // beyond the range the width stays at its widest
  };
  for (const Case& c : cases) {
    const WaveSetting s = waveSettingFor(c.v);
    EXPECT_FLOAT_EQ(s.wave, c.wave) << c.v;
    EXPECT_FLOAT_EQ(s.waveMix, c.waveMix) << c.v;
    EXPECT_FLOAT_EQ(s.sawMix, c.sawMix) << c.v;
    EXPECT_FLOAT_EQ(s.pulseWidth, c.pulseWidth) << c.v;
  }
}

TEST(SynthInputMappings, PulseWidthInterpolatesItsPointTable) {
  EXPECT_EQ(kPulseWidthPoints, (std::array<float, 4>{0.5f, 0.5f, 0.9f, 0.9f}));
  struct Case {
    float x, width;
  };
  const float nan = std::numeric_limits<float>::quiet_NaN();
  const Case cases[] = {
      {0.0f, 0.5f}, {1.0f, 0.5f}, {1.5f, 0.7f}, {2.0f, 0.9f}, {0.99999994f, 0.5f}, {1.9999999f, 0.9f},
      {2.5f, 0.9f}, {1e9f, 0.9f}, {-0.5f, 0.5f}, {nan, 0.5f},  // outside the table: its ends
  };
  for (const Case& c : cases) EXPECT_FLOAT_EQ(pulseWidthAt(c.x), c.width) << c.x;
}

TEST(SynthInputMappings, ResonanceEnds) {
  const ResonanceSetting none = resonanceSettingFor(0.0f);
  EXPECT_EQ(none.resonance, 0.0f);
  EXPECT_EQ(none.damping, 2.0f);
  EXPECT_EQ(none.outputGain, 0.5f);
  const ResonanceSetting full = resonanceSettingFor(1.0f);
  EXPECT_FLOAT_EQ(full.resonance, 0.98f);
  EXPECT_NEAR(full.damping, 0.04f, 1e-7f);
  EXPECT_FLOAT_EQ(full.outputGain, 0.5f / (1.0f + 2.0f * 0.941192f));
  EXPECT_NEAR(full.outputGain, 0.1735f, 1e-4f);
  // The damping never falls below 0.02, however far v goes.
  EXPECT_FLOAT_EQ(resonanceSettingFor(1.02f).damping, 0.02f);
}

TEST(SynthInputMappings, TimesFrequenciesDetuneAndSwitch) {
  EXPECT_EQ(envelopeTimeMs(0.0f), 0.0f);
  EXPECT_EQ(envelopeTimeMs(0.5f), 125.0f);
  EXPECT_EQ(envelopeTimeMs(1.0f), 1000.0f);
  EXPECT_EQ(filterFrequencyHz(0.0f), 45.0f);
  EXPECT_EQ(filterFrequencyHz(1.0f), 16045.0f);
  EXPECT_EQ(filterFrequencyHz(0.5f), 4045.0f);
  EXPECT_EQ(detuneSemitones(1.0f), 0.5f);
  EXPECT_EQ(synthSwitchValue(0.0f), 0.0f);
  EXPECT_EQ(synthSwitchValue(0.499f), 0.0f);
  EXPECT_EQ(synthSwitchValue(0.4995f), 1.0f);
  EXPECT_EQ(synthSwitchValue(0.5f), 1.0f);
  EXPECT_EQ(synthSwitchValue(1.0f), 1.0f);
  EXPECT_EQ(synthSwitchValue(1.0e30f), 1.0f);
}

TEST(SynthInputs, SettersStoreTheDerivedValues) {
  SynthInputs inputs;
  inputs.setLevel(1.0f);
  EXPECT_EQ(inputs.ampPeakScale.load(), 0.0078125f);
  inputs.synthLevelScale.store(0.5f);
  inputs.setLevel(0.5f);
  EXPECT_EQ(inputs.ampPeakScale.load(), 0.25f);
  EXPECT_FLOAT_EQ(inputs.setWave(0.75f), 0.75f);
  EXPECT_EQ(inputs.waveMix.load(), 1.0f);
  EXPECT_EQ(inputs.sawMix.load(), 0.0f);
  EXPECT_FLOAT_EQ(inputs.pulseWidth.load(), 0.7f);
  EXPECT_FLOAT_EQ(inputs.setResonance(1.0f), 0.98f);
  EXPECT_NEAR(inputs.filterDamping.load(), 0.04f, 1e-7f);
  EXPECT_NEAR(inputs.filterOutGain.load(), 0.1735f, 1e-4f);
  inputs.setCutoff(1.0f);
  inputs.setPeak(0.0f);
  EXPECT_EQ(inputs.cutoffBaseHz.load(), 16045.0f);
  EXPECT_EQ(inputs.cutoffPeakHz.load(), 45.0f);
  inputs.setAmpAttack(0.5f);
  inputs.setAmpDecay(1.0f);
  inputs.setAmpSustain(0.3f);
  inputs.setAmpRelease(0.1f);
  EXPECT_EQ(inputs.ampAttackMs.load(), 125.0f);
  EXPECT_EQ(inputs.ampDecayMs.load(), 1000.0f);
  EXPECT_EQ(inputs.ampSustain.load(), 0.3f);
  EXPECT_FLOAT_EQ(inputs.ampReleaseMs.load(), 1.0f);
  inputs.setFilterAttack(1.0f);
  inputs.setFilterDecay(0.5f);
  inputs.setFilterSustain(0.6f);
  inputs.setFilterRelease(0.0f);
  EXPECT_EQ(inputs.filterAttackMs.load(), 1000.0f);
  EXPECT_EQ(inputs.filterDecayMs.load(), 125.0f);
  EXPECT_EQ(inputs.filterSustain.load(), 0.6f);
  EXPECT_EQ(inputs.filterReleaseMs.load(), 0.0f);
  inputs.setDetune(0.4698f);
  EXPECT_FLOAT_EQ(inputs.detune.load(), 0.2349f);
  inputs.setSynthSwitch(1.0f);
  EXPECT_EQ(inputs.synthOn.load(), 1.0f);
  inputs.setSampleRate(48000.0f);
  EXPECT_FLOAT_EQ(inputs.filterRadiansPerSample.load(), 6.283185f / 48000.0f);
}

TEST(SynthInputs, StartFromTheModelsStartValues) {
  SynthInputs inputs;
  EXPECT_FLOAT_EQ(inputs.ampPeakScale.load(), 0.5299f / 128.0f);
  EXPECT_FLOAT_EQ(inputs.cutoffBaseHz.load(), filterFrequencyHz(0.5499f));
  EXPECT_FLOAT_EQ(inputs.cutoffPeakHz.load(), filterFrequencyHz(0.6599f));
  EXPECT_FLOAT_EQ(inputs.filterDamping.load(), resonanceSettingFor(0.5898f).damping);
  EXPECT_FLOAT_EQ(inputs.pulseWidth.load(), waveSettingFor(0.89f).pulseWidth);
  EXPECT_EQ(inputs.ampDecayMs.load(), 1000.0f);
  EXPECT_EQ(inputs.ampAttackMs.load(), 0.0f);
  EXPECT_EQ(inputs.synthOn.load(), 0.0f);
  EXPECT_EQ(inputs.synthPitchOffset.load(), 0.0f);
}

}  // namespace
