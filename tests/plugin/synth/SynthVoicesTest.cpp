#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <limits>
#include <string>
#include <utility>
#include <vector>

#include "effects/base/HvEffect.h"
#include "foundation/HvSystemInfo.h"
#include "plugin/synth/HvSimpleMidiManager.h"
#include "plugin/synth/SynthVoices.h"
#include "tests/support/AllocationCounter.h"

namespace {

// Stands in for the delay: counts the smoothing calls and notes what the
// voice update had finished when it was called.
struct RecordingDelay : HvEffect {
  explicit RecordingDelay(HvSystemInfo* context) : HvEffect(194, 0, context, nullptr) {}
  void smoothParameters() override {
    ++calls;
    if (voices != nullptr) filterKSeen = voices->filterK[0];
  }
  int calls = 0;
  const SynthVoices* voices = nullptr;
  float filterKSeen = 0.0f;
};

// The context as the plug-in sets it up: a tick of 32 samples.
struct EngineContext : HvSystemInfo {
  explicit EngineContext(float rate) : HvSystemInfo(4, nullptr, nullptr) {
    setTickLength(32);
    setSampleRate(rate);
  }
};

// The voices as the engine drives them. Tests that aim at one voice write the
// voice manager's arrays directly.
class SynthVoicesTest : public ::testing::Test {
 protected:
  SynthVoicesTest() { delay.voices = &voices; }

  // One control tick: the update, then its 32 samples; answers the voices' sum per sample.
  std::vector<float> tick() {
    voices.updateSynthVoices();
    std::vector<float> out;
    for (int n = 0; n < 32; ++n) {
      system.tickCounter = n;
      out.push_back(sum(voices.renderVoiceSample()));
    }
    return out;
  }
  // The same without keeping the samples (allocates nothing).
  float tickTotal() {
    voices.updateSynthVoices();
    float total = 0.0f;
    for (int n = 0; n < 32; ++n) {
      system.tickCounter = n;
      total += sum(voices.renderVoiceSample());
    }
    return total;
  }
  void ticks(int count) {
    for (int t = 0; t < count; ++t) tick();
  }
  void play(int voice, float note, float velocity) {
    notes[voice] = note;
    velocities[voice] = velocity;
  }
  float peakFor(float velocity) const { return velocity * voices.inputs.ampPeakScale.load(); }

  EngineContext system{44100.0f};
  HvVoiceManager manager;
  float* notes = manager.getNotes();
  float* velocities = manager.getVelocities();
  RecordingDelay delay{&system};
  SynthVoices voices{system, manager, &delay};
};

TEST_F(SynthVoicesTest, BuildsFourBanksWithTheirPulseGain) {
  for (int i = 0; i < 8; ++i) {
    EXPECT_EQ(voices.pulseOscA[i]->gain, 0.4f);
    EXPECT_EQ(voices.pulseOscB[i]->gain, 0.4f);
    EXPECT_EQ(voices.sawOscA[i]->frequency, 440.0f);
    EXPECT_EQ(voices.ampEnvState[i], kEnvelopeIdle);
    EXPECT_EQ(voices.filterEnvState[i], kEnvelopeIdle);
  }
  EXPECT_FLOAT_EQ(voices.inputs.filterRadiansPerSample.load(), 6.283185f / 44100.0f);
  voices.setSawRestartSchedule(2.0e9f, 2.0e9f, 0.0f);
  EXPECT_EQ(voices.sawOscB[7]->restartCountdown, 2.0e9f);
  EXPECT_EQ(voices.sawOscA[0]->restartInterval, 2.0e9f);
  EXPECT_EQ(voices.sawOscA[3]->startPhase, 0.0f);
}

TEST_F(SynthVoicesTest, SilentWithoutNotes) {
  for (int t = 0; t < 50; ++t)
    for (float s : tick()) ASSERT_LT(std::fabs(s), 1e-12f);
  for (int b = 0; b < SynthVoices::kBankCount; ++b)
    for (int i = 0; i < 8; ++i) EXPECT_EQ(voices.active[b][i], 0);
}

TEST_F(SynthVoicesTest, AttackOf1000MsLastsAbout1378Ticks) {
  voices.inputs.setAmpAttack(1.0f);
  play(2, 60.0f, 100.0f);
  tick();  // the change is seen: the attack starts from 0
  EXPECT_EQ(voices.ampEnvState[2], kEnvelopeAttack);
  EXPECT_EQ(voices.ampEnvLevel[2], 0.0f);
  const float peak = peakFor(100.0f);
  int count = 0;
  float previous = 0.0f;
  while (voices.ampEnvState[2] == kEnvelopeAttack && count < 5000) {
    tick();
    ++count;
    EXPECT_GE(voices.ampEnvLevel[2], previous);  // the attack only rises
    previous = voices.ampEnvLevel[2];
  }
  EXPECT_GE(count, 1377);
  EXPECT_LE(count, 1380);
  EXPECT_EQ(voices.ampEnvLevel[2], peak);
  EXPECT_EQ(voices.ampEnvState[2], kEnvelopeDecay);
}

TEST_F(SynthVoicesTest, AttackOfZeroPeaksInTheTickTheChangeIsSeen) {
  voices.inputs.setAmpAttack(0.0f);
  play(0, 64.0f, 127.0f);
  tick();
  EXPECT_EQ(voices.ampEnvLevel[0], peakFor(127.0f));
  EXPECT_EQ(voices.ampEnvState[0], kEnvelopeDecay);
  EXPECT_EQ(voices.oscGate[0], 1.0f);
  for (int b = 0; b < SynthVoices::kBankCount; ++b) EXPECT_EQ(voices.active[b][0], 1) << b;
  // The per-sample amplitude has ramped to the level by the tick's last sample.
  EXPECT_NEAR(voices.ampValue[0], peakFor(127.0f), 1e-6f);
}

TEST_F(SynthVoicesTest, DecayFallsToTheSustainLevelAndHolds) {
  voices.inputs.setAmpDecay(0.5f);  // 125 ms
  voices.inputs.setAmpSustain(0.25f);
  play(1, 60.0f, 100.0f);
  tick();
  const float peak = peakFor(100.0f);
  float previous = voices.ampEnvLevel[1];
  for (int t = 0; t < 180 && voices.ampEnvState[1] == kEnvelopeDecay; ++t) {
    tick();
    EXPECT_LE(voices.ampEnvLevel[1], previous);
    previous = voices.ampEnvLevel[1];
  }
  EXPECT_EQ(voices.ampEnvState[1], kEnvelopeSustain);
  EXPECT_FLOAT_EQ(voices.ampEnvLevel[1], 0.25f * peak);
  ticks(100);
  EXPECT_FLOAT_EQ(voices.ampEnvLevel[1], 0.25f * peak);
}

TEST_F(SynthVoicesTest, ReleaseAtLevelZeroEndsInTheNextTick) {
  voices.inputs.setAmpAttack(1.0f);
  play(4, 60.0f, 90.0f);
  tick();
  EXPECT_EQ(voices.ampEnvLevel[4], 0.0f);
  play(4, 60.0f, 0.0f);
  tick();
  EXPECT_EQ(voices.ampEnvState[4], kEnvelopeRelease);
  tick();
  EXPECT_EQ(voices.ampEnvState[4], kEnvelopeFinished);
  EXPECT_EQ(voices.ampEnvLevel[4], 0.0f);
  for (int b = 0; b < SynthVoices::kBankCount; ++b) EXPECT_EQ(voices.active[b][4], 0);
}

TEST_F(SynthVoicesTest, ReleasedVoiceStopsItsOscillatorsAndClearsTheirBuffers) {
  voices.inputs.setAmpRelease(0.0f);
  voices.inputs.setWave(0.25f);
  play(5, 57.0f, 110.0f);
  ticks(3);
  EXPECT_NE(voices.sawOscA[5]->buffer[10], 0.0f);
  EXPECT_NE(voices.pulseOscB[5]->buffer[10], 0.0f);
  play(5, 57.0f, 0.0f);
  tick();  // the release starts, the level is still up
  EXPECT_EQ(voices.active[SynthVoices::kSawA][5], 1);
  tick();
  EXPECT_EQ(voices.ampEnvState[5], kEnvelopeFinished);
  for (int b = 0; b < SynthVoices::kBankCount; ++b) EXPECT_EQ(voices.active[b][5], 0);
  for (int k = 0; k < 32; ++k) {
    EXPECT_EQ(voices.sawOscA[5]->buffer[k], 0.0f);
    EXPECT_EQ(voices.sawOscB[5]->buffer[k], 0.0f);
    EXPECT_EQ(voices.pulseOscA[5]->buffer[k], 0.0f);
    EXPECT_EQ(voices.pulseOscB[5]->buffer[k], 0.0f);
  }
}

TEST_F(SynthVoicesTest, NewNoteOnAReleasingVoiceResumesTheAmplitudeAndRestartsTheFilter) {
  voices.inputs.setAmpAttack(0.5f);     // 125 ms
  voices.inputs.setAmpRelease(1.0f);    // 1000 ms
  voices.inputs.setFilterAttack(0.5f);  // 125 ms
  voices.inputs.setFilterRelease(1.0f);
  voices.inputs.setAmpSustain(1.0f);
  voices.inputs.setFilterSustain(1.0f);
  play(3, 60.0f, 127.0f);
  ticks(400);
  play(3, 60.0f, 0.0f);
  ticks(300);
  ASSERT_EQ(voices.ampEnvState[3], kEnvelopeRelease);
  const float ampLevel = voices.ampEnvLevel[3];
  const float filterLevel = voices.filterEnvLevel[3];
  ASSERT_GT(ampLevel, 0.1f * peakFor(127.0f));
  ASSERT_GT(filterLevel, 0.1f);

  play(3, 60.0f, 127.0f);
  tick();  // the change is seen: both levels hold for this tick
  EXPECT_EQ(voices.ampEnvState[3], kEnvelopeAttack);
  EXPECT_EQ(voices.filterEnvState[3], kEnvelopeAttack);
  EXPECT_EQ(voices.ampEnvLevel[3], ampLevel);
  EXPECT_EQ(voices.filterEnvLevel[3], filterLevel);
  tick();
  const float attackTicks = 1.378125f * 125.0f;
  const float peak = peakFor(127.0f);
  // The amplitude continues upward from where the release left it.
  EXPECT_NEAR(voices.ampEnvLevel[3], ampLevel + peak / attackTicks, 1e-5f);
  // The filter starts its attack over from 0.
  EXPECT_NEAR(voices.filterEnvLevel[3], 1.0f / attackTicks, 1e-6f);
}

TEST_F(SynthVoicesTest, LevelChangeWhileHeldReentersTheAttackWithoutAStep) {
  voices.inputs.setAmpAttack(0.25f);  // 15.6 ms
  voices.inputs.setAmpSustain(1.0f);
  play(6, 48.0f, 100.0f);
  ticks(100);
  const float before = voices.ampEnvLevel[6];
  voices.inputs.setLevel(1.0f);
  tick();
  EXPECT_EQ(voices.ampEnvState[6], kEnvelopeAttack);
  EXPECT_EQ(voices.ampEnvLevel[6], before);
  tick();
  EXPECT_GT(voices.ampEnvLevel[6], before);
  ticks(100);
  EXPECT_FLOAT_EQ(voices.ampEnvLevel[6], 100.0f / 128.0f);
}

TEST_F(SynthVoicesTest, SameVelocityOnTheVoiceOnlyChangesThePitch) {
  play(7, 60.0f, 100.0f);
  ticks(20);
  const EnvelopeStage stage = voices.ampEnvState[7];
  const float level = voices.ampEnvLevel[7];
  play(7, 67.0f, 100.0f);
  tick();
  EXPECT_EQ(voices.voiceNote[7], 67.0f);
  EXPECT_EQ(voices.sawOscA[7]->frequency, system.noteToFrequency(67.0f));
  EXPECT_EQ(voices.ampEnvState[7], stage);
  EXPECT_LE(voices.ampEnvLevel[7], level);  // still decaying, not restarted
}

TEST_F(SynthVoicesTest, PitchIsHeldToTheNoteRangeAndTheDetuneAddsOnTop) {
  voices.inputs.setDetune(0.5f);
  voices.inputs.synthPitchOffset.store(5.0f);
  play(0, 125.0f, 100.0f);
  play(1, std::numeric_limits<float>::quiet_NaN(), 100.0f);
  play(2, 60.0f, 100.0f);
  tick();
  EXPECT_EQ(voices.voiceNote[0], 127.0f);
  EXPECT_EQ(voices.detunedNote[0], 127.25f);  // not held again
  EXPECT_EQ(voices.detunedFreq[0], system.noteToFrequency(127.0f));
  EXPECT_EQ(voices.voiceNote[1], 0.0f);
  EXPECT_EQ(voices.voiceNote[2], 65.0f);
  EXPECT_EQ(voices.voiceFreq[2], system.noteToFrequency(65.0f));
  EXPECT_EQ(voices.detunedFreq[2], system.noteToFrequency(65.25f));
  voices.inputs.synthPitchOffset.store(-80.0f);
  tick();
  EXPECT_EQ(voices.voiceNote[2], 0.0f);
}

TEST_F(SynthVoicesTest, CutoffGlidesLinearlyAndArrivesWithin8Ms) {
  voices.inputs.setCutoff(0.0f);
  ticks(30);
  ASSERT_EQ(voices.cutoffSmoothed[0], 45.0f);
  voices.inputs.setCutoff(1.0f);
  std::vector<float> path;
  for (int t = 0; t < 14; ++t) {
    tick();
    path.push_back(voices.cutoffSmoothed[0]);
  }
  // 8 ms are 11.025 ticks: eleven equal steps, then the target.
  const float step = (16045.0f - 45.0f) / (8.0f * system.ticksPerMs);
  for (int t = 0; t < 11; ++t) EXPECT_NEAR(path[t], 45.0f + step * (t + 1), 0.5f) << t;
  EXPECT_LT(path[10], 16045.0f);
  EXPECT_EQ(path[11], 16045.0f);
  EXPECT_EQ(path[13], 16045.0f);
  EXPECT_EQ(voices.cutoffStep[0], 0.0f);
}

TEST_F(SynthVoicesTest, FilterEnvelopeSweepsBetweenBaseAndPeak) {
  voices.inputs.setCutoff(0.0f);
  voices.inputs.setPeak(1.0f);
  voices.inputs.setFilterAttack(0.0f);
  voices.inputs.setFilterDecay(0.5f);
  voices.inputs.setFilterSustain(0.0f);
  play(0, 60.0f, 100.0f);
  tick();
  EXPECT_EQ(voices.filterEnvLevel[0], 1.0f);
  EXPECT_EQ(voices.cutoffTargetSeen[0], 16045.0f);
  ticks(400);
  EXPECT_EQ(voices.filterEnvState[0], kEnvelopeSustain);
  EXPECT_EQ(voices.cutoffSmoothed[0], 45.0f);
}

TEST_F(SynthVoicesTest, GainsSitAtTheirLimitsAtMaximumCutoff) {
  voices.inputs.setCutoff(1.0f);
  voices.inputs.setPeak(1.0f);
  voices.inputs.setResonance(1.0f);
  ticks(20);
  const float damping = voices.inputs.filterDamping.load();
  EXPECT_NEAR(damping, 0.04f, 1e-7f);
  EXPECT_NEAR(voices.inputs.filterOutGain.load(), 0.1735f, 1e-4f);
  for (int i = 0; i < 8; ++i) {
    EXPECT_EQ(voices.filterG1[i], 1.0f);
    EXPECT_EQ(voices.filterG2[i], 1.9f);
    EXPECT_EQ(voices.filterG3[i], 0.5f);
    const float g = 1.9f;
    EXPECT_FLOAT_EQ(voices.filterK[i], (2.0f + g) * (2.0f - g) * damping / (2.0f * (g * damping + 2.0f - g)));
  }
  voices.inputs.setCutoff(0.0f);
  voices.inputs.setPeak(0.0f);
  ticks(20);
  const float c = 45.0f * 6.283185f / 44100.0f;
  EXPECT_FLOAT_EQ(voices.filterG1[3], c);
  EXPECT_FLOAT_EQ(voices.filterG2[3], c);
  EXPECT_FLOAT_EQ(voices.filterG3[3], 0.5f * c);
}

TEST_F(SynthVoicesTest, TheDelaySmoothsOncePerUpdateAfterTheCoefficients) {
  ticks(5);
  EXPECT_EQ(delay.calls, 5);
  voices.inputs.setResonance(0.0f);
  tick();
  EXPECT_EQ(delay.calls, 6);
  EXPECT_EQ(delay.filterKSeen, voices.filterK[0]);
  voices.setDelay(nullptr);
  tick();
  EXPECT_EQ(delay.calls, 6);
}

TEST_F(SynthVoicesTest, BothOscillatorKindsReachTheOutput) {
  voices.inputs.setAmpAttack(0.0f);
  voices.inputs.setCutoff(0.8f);
  voices.inputs.setResonance(0.3f);
  play(0, 57.0f, 120.0f);
  auto energy = [this](float waveV) {
    voices.inputs.setWave(waveV);
    ticks(10);
    double e = 0;
    for (int t = 0; t < 40; ++t)
      for (float s : tick()) e += static_cast<double>(s) * s;
    return e;
  };
  const double sawOnly = energy(0.0f);
  const double pulseOnly = energy(0.5f);
  EXPECT_GT(sawOnly, 1e-6);
  EXPECT_GT(pulseOnly, 1e-6);
}

TEST_F(SynthVoicesTest, SampleIndexOutsideTheTickIsHeldToTheBuffers) {
  play(0, 60.0f, 100.0f);
  ticks(3);
  system.tickCounter = 500;
  EXPECT_TRUE(std::isfinite(sum(voices.renderVoiceSample())));
  system.tickCounter = -3;
  EXPECT_TRUE(std::isfinite(sum(voices.renderVoiceSample())));
}

TEST_F(SynthVoicesTest, NotesFromTheVoiceManagerSoundFromTheNextUpdate) {
  voices.inputs.setAmpAttack(0.0f);
  manager.noteEvent(60, 100);  // the first note goes to voice 1
  tick();
  EXPECT_EQ(voices.ampEnvState[1], kEnvelopeDecay);
  EXPECT_EQ(voices.voiceNote[1], 60.0f);
  EXPECT_EQ(voices.ampEnvState[0], kEnvelopeIdle);
  manager.noteEvent(60, 0);
  tick();
  EXPECT_EQ(voices.ampEnvState[1], kEnvelopeRelease);
}

TEST_F(SynthVoicesTest, RenderingAllocatesNothing) {
  for (int i = 0; i < 8; ++i) manager.noteEvent(48 + 3 * i, 100);
  voices.inputs.setWave(0.3f);
  tick();
  testing_support::AllocationCounter counter;
  for (int t = 0; t < 50; ++t) tickTotal();
  EXPECT_EQ(counter.count(), 0u);
}

TEST(SynthVoicesAtAnotherRate, TakeTheContextsRateForTheFilter) {
  EngineContext system(48000.0f);
  HvVoiceManager manager;
  SynthVoices voices(system, manager, nullptr);
  voices.updateSynthVoices();
  EXPECT_EQ(voices.ampEnvState[0], kEnvelopeIdle);
  EXPECT_FLOAT_EQ(voices.inputs.filterRadiansPerSample.load(), 6.283185f / 48000.0f);
}

// The banks, rendering runs of samples at once, against the reference
// sample by sample, fed the same notes: chords start, are stolen and
// released across the range, then every voice falls silent long enough for
// the filter to come to rest, the inputs change while it rests (the banks
// then skip the voices' update and the filter), and a last note wakes it.
TEST(SynthVoicesRenderForms, BanksAndTheScalarFormGiveTheSameSamples) {
  std::vector<const OscillatorKernels*> forms = {&portableOscillatorKernels()};
  if (avx2OscillatorKernels() != nullptr) forms.push_back(avx2OscillatorKernels());
  constexpr int kRuns[] = {1, 7, 24};  // a tick split as host blocks split it
  for (const OscillatorKernels* kernels : forms) {
    EngineContext system(44100.0f);
    HvVoiceManager bankedNotes;
    HvVoiceManager scalarNotes;
    SynthVoices banked(system, bankedNotes, nullptr);
    SynthVoices scalar(system, scalarNotes, nullptr);
    banked.useOscillatorKernels(*kernels);
    scalar.setRenderForm(SynthVoices::RenderForm::scalar);
    for (SynthVoices* voices : {&banked, &scalar}) {
      voices->inputs.setWave(0.4f);
      voices->inputs.setDetune(0.7f);
      voices->inputs.setAmpRelease(0.2f);
      voices->inputs.setResonance(0.8f);
    }
    const auto both = [&](int note, int velocity) {
      for (HvVoiceManager* notes : {&bankedNotes, &scalarNotes}) notes->noteEvent(note, velocity);
    };
    for (int t = 0; t < 6000; ++t) {
      if (t < 3000 && t % 37 == 0) both(6 + (t * 7) % 121, (t / 37) % 3 == 2 ? 0 : 30 + t % 97);
      if (t < 3000 && t % 500 == 499) {
        for (HvVoiceManager* notes : {&bankedNotes, &scalarNotes}) notes->reset();
      }
      if (t == 5000) both(64, 90);
      // Changes that reach the resting voices: the cutoff and the peak
      // (the cutoff glides), the pitch, the mix gains and a note's pitch with
      // velocity 0 (the voice manager's note array), the sample rate, and
      // the output gain without an update input.
      for (SynthVoices* voices : {&banked, &scalar}) {
        if (t == 3700) voices->inputs.setPeak(0.2f);
        if (t == 3800) voices->inputs.setDetune(0.1f);
        if (t == 3900) voices->inputs.setWave(0.9f);
        if (t == 4000) voices->inputs.setResonance(0.1f);
        if (t == 4100) voices->inputs.setLevel(0.8f);
        if (t == 4150) voices->inputs.filterOutGain.store(0.25f);  // the output gain alone, the filter at rest
        if (t == 4300) voices->inputs.setSampleRate(48000.0f);
        if (t == 4600) voices->inputs.setCutoff(0.7f);
      }
      if (t == 4200) {
        for (HvVoiceManager* notes : {&bankedNotes, &scalarNotes}) notes->getNotes()[3] = 100.0f;
      }
      banked.updateSynthVoices();
      scalar.updateSynthVoices();
      float sums[32];
      for (int first = 0, r = t % 3; first < 32; r = (r + 1) % 3) {
        const int count = std::min(kRuns[r], 32 - first);
        banked.renderVoiceSums(first, count, sums + first);
        first += count;
      }
      for (int n = 0; n < 32; ++n) {
        system.tickCounter = n;
        const float reference = sum(scalar.renderVoiceSample());
        ASSERT_EQ(std::memcmp(&sums[n], &reference, sizeof reference), 0)
            << kernels->name << " kernels, tick " << t << " sample " << n << ": " << sums[n] << " against "
            << reference;
      }
    }
    const std::pair<const FloatVec8*, const FloatVec8*> states[] = {
        {&banked.low, &scalar.low},           {&banked.band, &scalar.band},
        {&banked.stage1, &scalar.stage1},     {&banked.ampValue, &scalar.ampValue},
        {&banked.cutoffSmoothed, &scalar.cutoffSmoothed}, {&banked.filterG1, &scalar.filterG1},
        {&banked.filterK, &scalar.filterK},   {&banked.voiceFreq, &scalar.voiceFreq},
        {&banked.detunedFreq, &scalar.detunedFreq}};
    for (const auto& [a, b] : states) EXPECT_EQ(std::memcmp(a, b, sizeof *a), 0) << "the states end alike";
  }
}

bool normal(float x) { return std::isfinite(x) && std::fpclassify(x) != FP_SUBNORMAL; }

// The first voice/state name whose value is not finite or is subnormal; empty when all are fine.
std::string badState(const SynthVoices& v) {
  const std::pair<const char*, const FloatVec8*> states[] = {
      {"stage1", &v.stage1},         {"stage2", &v.stage2},           {"stage3", &v.stage3},
      {"feedback", &v.feedback},     {"band", &v.band},               {"low", &v.low},
      {"lowPrevious", &v.lowPrevious}, {"ampValue", &v.ampValue},     {"ampIncrement", &v.ampIncrement},
      {"ampEnvLevel", &v.ampEnvLevel}, {"ampEnvCounter", &v.ampEnvCounter},
      {"filterEnvLevel", &v.filterEnvLevel}, {"filterEnvCounter", &v.filterEnvCounter},
      {"cutoffSmoothed", &v.cutoffSmoothed}, {"cutoffStep", &v.cutoffStep}};
  for (const auto& [name, values] : states)
    for (int i = 0; i < 8; ++i)
      if (!normal((*values)[i])) return std::string(name) + "[" + std::to_string(i) + "]";
  for (int i = 0; i < 8; ++i) {
    if (!normal(v.sawOscA[i]->integrator) || !normal(v.sawOscB[i]->integrator)) return "saw integrator";
    if (!normal(v.pulseOscA[i]->previous) || !normal(v.pulseOscB[i]->previous)) return "pulse filter";
  }
  return {};
}

TEST_F(SynthVoicesTest, ReleasedLoudChordDecaysForAMinuteWithoutDenormals) {
  // The offsets, not the floating-point mode, keep the states normal:
  // flush-to-zero must be off for this test to mean anything.
  volatile float smallest = std::numeric_limits<float>::min();
  volatile float half = smallest / 2.0f;
  ASSERT_EQ(std::fpclassify(half), FP_SUBNORMAL);

  voices.inputs.setLevel(1.0f);
  voices.inputs.setWave(0.3f);  // saws and pulses
  voices.inputs.setResonance(1.0f);
  voices.inputs.setCutoff(0.3f);
  voices.inputs.setPeak(1.0f);
  voices.inputs.setFilterDecay(0.6f);
  voices.inputs.setAmpRelease(0.4f);
  voices.inputs.setFilterRelease(0.7f);
  voices.inputs.setDetune(0.3f);
  const float chord[8] = {36, 48, 55, 60, 64, 67, 72, 84};
  for (int i = 0; i < 8; ++i) play(i, chord[i], 127.0f);
  float loudest = 0;
  for (int t = 0; t < 1378; ++t)
    for (float s : tick()) loudest = std::max(loudest, std::fabs(s));
  EXPECT_GT(loudest, 0.05f);
  for (int i = 0; i < 8; ++i) velocities[i] = 0.0f;

  const int ticksIn60s = 60 * 44100 / 32;
  for (int t = 0; t < ticksIn60s; ++t) {
    voices.updateSynthVoices();
    for (int n = 0; n < 32; ++n) {
      system.tickCounter = n;
      const FloatVec8 out = voices.renderVoiceSample();
      for (int i = 0; i < 8; ++i) ASSERT_TRUE(normal(out[i])) << "tick " << t << " voice " << i << " " << out[i];
      const std::string bad = badState(voices);
      ASSERT_TRUE(bad.empty()) << "tick " << t << ": " << bad;
    }
  }
  for (int i = 0; i < 8; ++i) EXPECT_EQ(voices.ampEnvState[i], kEnvelopeFinished);
}

}  // namespace
