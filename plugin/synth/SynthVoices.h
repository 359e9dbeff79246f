#pragma once
// The built-in synthesizer's eight voices: per voice two saw and two pulse
// oscillators (the B pair detuned), an amplitude and a filter envelope, a
// gliding cutoff and a resonant filter of three one-pole stages feeding a
// two-integrator stage.

#include <array>
#include <cstdint>
#include <cstring>
#include <memory>

#include "plugin/synth/BlitSawOsc.h"
#include "plugin/synth/FloatVec.h"
#include "plugin/synth/HvPulseOsc.h"
#include "plugin/synth/OscillatorBanks.h"
#include "plugin/synth/SynthInputs.h"
#include "plugin/synth/VoiceUpdateInputs.h"

#include "plugin/synth/HvSimpleMidiManager.h"

class HvEffect;
class HvSystemInfo;

/** Stage of an envelope; the codes are the engine's. */
enum EnvelopeStage : int32_t {
  kEnvelopeIdle = 0,      ///< never started: the level holds
  kEnvelopeAttack = 1,
  kEnvelopeDecay = 3,
  kEnvelopeSustain = 4,   ///< the level holds at the sustain level
  kEnvelopeRelease = 5,
  kEnvelopeFinished = 6,  ///< released to 0: the level holds
};

/**
 * The voices, an engine part the plug-in object owns. They read the voice
 * manager's note and velocity arrays (velocity 0 = voice free), run their
 * envelopes and oscillators once per control tick (`updateSynthVoices`) and
 * their mix, amplitude and filter once per sample (`renderVoiceSample`), on
 * the eight voices as two groups of four. Constructed and configured off
 * the audio thread; the two rendering calls run on the audio thread only,
 * allocate nothing and lock nothing. The inputs may be written from any
 * thread.
 */
class SynthVoices {
 public:
  static constexpr int kVoiceCount = HvVoiceManager::kVoiceCount;
  static_assert(kVoiceCount == FloatVec8::kSize, "the per-sample code runs on two groups of four voices");
  static constexpr int kTickLength = 32;  ///< samples in the oscillators' buffers
  static constexpr float kPulseGain = 0.4f;
  /** Oscillator banks in the order the voice update drives them. */
  enum Bank { kSawA = 0, kSawB = 1, kPulseA = 2, kPulseB = 3, kBankCount = 4 };

  /**
   * Reads the note and velocity arrays of `voiceManager`, which must outlive
   * the voices; `delay` (the built-in delay) gets the per-tick smoothing call (null: none).
   * Builds the four banks of eight oscillators, the pulses with gain 0.4.
   */
  SynthVoices(HvSystemInfo& context, HvVoiceManager& voiceManager, HvEffect* delay);
  ~SynthVoices();

  SynthVoices(const SynthVoices&) = delete;
  SynthVoices& operator=(const SynthVoices&) = delete;

  /** The delay the voice update drives at its end; null for none. Not while the audio thread renders. */
  void setDelay(HvEffect* delay) { delay_ = delay; }

  /**
   * The sample-rate set-up's saw schedule: every saw oscillator gets
   * `countdown` and `interval` (samples to and between automatic restarts)
   * and `startPhase` (fraction of pi). The set-up passes 2e9, 2e9 and 0.
   */
  void setSawRestartSchedule(float countdown, float interval, float startPhase);

  /**
   * The control-tick update: filter envelope, cutoff glide, pitch, amplitude
   * envelope, detuned pitch, oscillator gates, the four banks (start, retune
   * or stop, and render the tick), amplitude ramps, filter coefficients,
   * then the delay's per-tick smoothing. A note that reached the voice
   * manager in a tick is seen in the next update. With the banks, voices at
   * rest whose inputs are those of the last update skip everything up to
   * the delay's smoothing, which would change nothing.
   */
  void updateSynthVoices();

  /**
   * One sample of all eight voices, at index `tickCounter` of the context
   * (held to the buffers) within the oscillators' tick buffers. The engine
   * sums the eight outputs.
   */
  FloatVec8 renderVoiceSample();

  /**
   * The eight voices' sums of `count` samples from index `first` of the
   * tick on (each index held to the buffers) into `sums`: what `count`
   * calls of renderVoiceSample, each summed, would give, with the mix and
   * output gains read once. Where no oscillator sounds and a sample leaves
   * every state as it found it, the rest are that sample again and are not
   * worked out. True when every sum of the run is the first one again.
   */
  bool renderVoiceSums(int first, int count, float* sums);

  /**
   * How the voices render: `banks` renders the oscillators together in the
   * banks' lanes and a run of samples at once, skipping the filter where it
   * rests; `scalar`, the reference, each oscillator on its own and each sample
   * of a run on its own.
   */
  enum class RenderForm { banks, scalar };
  /** Both forms give the same samples. Not while the audio thread renders. */
  void setRenderForm(RenderForm form) { form_ = form; }
  /** The banks render with `kernels` from now on (tests force each form). Not while the audio thread renders. */
  void useOscillatorKernels(const OscillatorKernels& kernels) {
    sawBank_.useKernels(kernels);
    pulseBank_.useKernels(kernels);
  }

  SynthInputs inputs;  ///< written by the parameter entry

  // Filter envelope: level 0..1; the last velocity seen; ticks into the stage
  // (in release, the decrement per tick); the stage.
  FloatVec8 filterEnvLevel;
  FloatVec8 filterEnvGate;
  FloatVec8 filterEnvCounter;
  std::array<EnvelopeStage, kVoiceCount> filterEnvState{};
  // Amplitude envelope: level 0..peak; the last peak seen; counter or decrement; stage.
  FloatVec8 ampEnvLevel;
  FloatVec8 ampEnvGate;
  FloatVec8 ampEnvCounter;
  std::array<EnvelopeStage, kVoiceCount> ampEnvState{};
  // Cutoff glide in Hz: the last target seen, the smoothed value, its step per tick, ticks left.
  FloatVec8 cutoffTargetSeen;
  FloatVec8 cutoffSmoothed;
  FloatVec8 cutoffStep;
  FloatVec8 cutoffCount;
  // Pitch: the note held to 0..127 with the pitch offset, its frequency; the same plus the detune.
  FloatVec8 voiceNote;
  FloatVec8 voiceFreq;
  FloatVec8 detunedNote;
  FloatVec8 detunedFreq;
  // 1 while the amplitude envelope is above 0; per bank the gate last seen and whether it runs.
  FloatVec8 oscGate;
  std::array<FloatVec8, kBankCount> gateSeen{};
  std::array<std::array<int32_t, kVoiceCount>, kBankCount> active{};
  // The amplitude of the current sample and its change per sample in this tick.
  FloatVec8 ampValue;
  FloatVec8 ampIncrement;
  // Filter coefficients: one-pole gains, integrator gain, damping term.
  FloatVec8 filterG1;
  FloatVec8 filterG2;
  FloatVec8 filterG3;
  FloatVec8 filterK;
  // Filter state, carried from sample to sample.
  FloatVec8 stage1;
  FloatVec8 stage2;
  FloatVec8 stage3;
  FloatVec8 feedback;
  FloatVec8 band;
  FloatVec8 low;
  FloatVec8 lowPrevious;

  // The banks, one oscillator per voice: A at the voice's pitch, B detuned.
  std::array<std::unique_ptr<BlitSawOsc>, kVoiceCount> sawOscA;
  std::array<std::unique_ptr<BlitSawOsc>, kVoiceCount> sawOscB;
  std::array<std::unique_ptr<HvPulseOsc<kTickLength>>, kVoiceCount> pulseOscA;
  std::array<std::unique_ptr<HvPulseOsc<kTickLength>>, kVoiceCount> pulseOscB;

 private:
  /** The inputs the per-sample processing reads, read once per run. */
  struct FilterGains {
    float sawMix;
    float waveMix;
    float outGain;
    bool operator==(const FilterGains& other) const { return std::memcmp(this, &other, sizeof *this) == 0; }
  };
  // In line: returned from a call, the three floats would go through the stack on every tick.
  FilterGains readFilterGains() const {
    return FilterGains{inputs.sawMix.load(std::memory_order_relaxed), inputs.waveMix.load(std::memory_order_relaxed),
                       inputs.filterOutGain.load(std::memory_order_relaxed)};
  }

  // One bank through step 7: a gate that opens starts the oscillator, one
  // that closes stops it and clears its buffer, a running one is retuned.
  // The per-sample processing of `count` samples from `first` on, with the
  // gains of the banks' mix and of the output; `sink` takes each sample's
  // index in the run and the eight outputs.
  template <typename Sink>
  void runVoiceFilter(const FilterGains& gains, int first, int count, Sink sink);
  bool anyOscillatorSounds() const;
  int32_t soundingOscillators_ = 0;  ///< the entries of `active` that are 1
  bool atRest(const VoiceUpdateInputs& now) const;

  // The inputs of the last update that ran (a tick at rest with the same inputs skips it).
  VoiceUpdateInputs restInputs_{};
  bool restInputsValid_ = false;
  bool restFound_ = false;  ///< at rest since the last update that ran
  // The filter found at rest with no update since: its output sum and the gains it had.
  bool restingSumValid_ = false;
  FilterGains restingGains_{};
  float restingSum_ = 0.0f;

  template <typename Oscillator, typename Start, typename Retune>
  void runBank(Bank bank, std::array<std::unique_ptr<Oscillator>, kVoiceCount>& oscillators, Start start,
               Retune retune);
  void runSawBank(Bank bank, std::array<std::unique_ptr<BlitSawOsc>, kVoiceCount>& oscillators,
                  const FloatVec8& frequencies);
  void runPulseBank(Bank bank, std::array<std::unique_ptr<HvPulseOsc<kTickLength>>, kVoiceCount>& oscillators,
                    const FloatVec8& notes, float pulseWidth);

  // The tick's oscillator samples in voice order, each A + B, gathered at
  // the end of the update (the only place the buffers change), so that the
  // per-sample code reads one row per sample.
  void gatherOscillatorSums();
  bool sumsAreOfSilence_ = false;  ///< the sums were last gathered with every oscillator silent
  alignas(16) FloatVec8 sawSums_[kTickLength];
  alignas(16) FloatVec8 pulseSums_[kTickLength];

  HvSystemInfo& context_;
  const float* notes_;
  const float* velocities_;
  HvEffect* delay_;
  RenderForm form_ = RenderForm::banks;
  SawBank sawBank_;
  PulseBank pulseBank_;
};
