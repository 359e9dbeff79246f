#pragma once
// The synthesizer's inputs: the settings the voices read, written by the
// parameter entry from normalised values 0..1 through the mappings below.

#include <array>
#include <atomic>

/**
 * The synthesizer's normalised start values: the model's records start at
 * them and the inputs start as if they had been applied (the default preset
 * replaces them).
 */
struct SynthStartValues {
  static constexpr float kLevel = 0.5299f;
  static constexpr float kPan = 0.4879f;
  static constexpr float kWave = 0.89f;
  static constexpr float kDetune = 0.4698f;
  static constexpr float kAmpDecay = 1.0f;
  static constexpr float kAmpSustain = 0.3299f;
  static constexpr float kCutoff = 0.5499f;
  static constexpr float kResonance = 0.5898f;
  static constexpr float kPeak = 0.6599f;
  static constexpr float kFilterDecay = 0.9799f;
};

/**
 * The wave setting's pulse widths over x = 2w at x = 0, 1 and 2: square up
 * to the middle of the range, then widening to 0.9. The fourth point repeats
 * the third, so that the upper neighbour of x = 2 stays inside the table.
 */
inline constexpr std::array<float, 4> kPulseWidthPoints{0.5f, 0.5f, 0.9f, 0.9f};

/**
 * The pulse width at x = 2w: linear between the points trunc(x + 1e-7) and
 * trunc(x + 0.999999), both held to the table (NaN: the first point).
 */
float pulseWidthAt(float x);

/** What the wave setting (Synth_Wave) derives: the first half cross-fades saw to pulse, the second widens the pulse. */
struct WaveSetting {
  float wave;        ///< w = trunc(100 v) / 100, the record's value
  float waveMix;     ///< weight of the pulse banks, 2w held to 0..1
  float sawMix;      ///< weight of the saw banks, 1 - waveMix
  float pulseWidth;  ///< 0.5 up to w = 0.5, then rising linearly to 0.9 at w = 1 (and held there)
};

/** What the pan setting (Synth_Pan) derives: d in thousandths, and equal-power gains of the two output buffers. */
struct PanSetting {
  float pan;        ///< d = trunc(999.99994 v) x 0.001, 0..0.999: the record's value
  float leftGain;   ///< sqrt(1 - d)
  float rightGain;  ///< sqrt(d)
};

/** What the resonance setting (Synth_Reso) derives. */
struct ResonanceSetting {
  float resonance;   ///< r = 0.98 v, the record's further value
  float damping;     ///< 2 (1 - r) held to 0.02..2
  float outputGain;  ///< 0.5 / (1 + 2 r^3): keeps the level as the filter peaks
};

/** Synth_Wave: v 0..1 to the bank weights and the pulse width. */
WaveSetting waveSettingFor(float v);
/** Synth_Pan: v held to 0..1 (NaN as 0) to d and the two gains. */
PanSetting panSettingFor(float v);
/** Synth_Reso: v 0..1 to the filter damping and the output gain. */
ResonanceSetting resonanceSettingFor(float v);
/** Envelope stage times (attack, decay, release of both envelopes): 1000 v^3 milliseconds. */
float envelopeTimeMs(float v);
/** Filter_Cutoff and Synth_Peak: 16000 v^2 + 45 Hz. */
float filterFrequencyHz(float v);
/** Synth_Detune: 0.5 v semitones. */
float detuneSemitones(float v);
/** The synthesizer switch: min(trunc(2v + 0.001), 1), so 0 below v = 0.4995 and 1 from there. */
float synthSwitchValue(float v);

/**
 * The inputs. Each is one 32-bit value stored with a relaxed atomic: the
 * parameter entry writes them from any thread (and the modulation tracks
 * within the control tick), the voices read them on the audio thread
 * without a lock. The setters take the normalised value of their parameter;
 * those whose parameter record keeps a scaled value answer it.
 */
class SynthInputs {
 public:
  /** The normalised start values of the model applied: cutoff 0.5499, resonance 0.5898, level 0.5299 and so on. */
  SynthInputs();

  SynthInputs(const SynthInputs&) = delete;
  SynthInputs& operator=(const SynthInputs&) = delete;

  /** 513 synthswitch. */
  void setSynthSwitch(float v) { synthOn.store(synthSwitchValue(v), std::memory_order_relaxed); }
  /** 17 Synth_Level: the envelope peak per unit of velocity, v x synthLevelScale. */
  void setLevel(float v);
  /** 18 Synth_Pan; answers d. */
  float setPan(float v);
  /** 19 Synth_Wave; answers w. */
  float setWave(float v);
  /** 20 Synth_Detune. */
  void setDetune(float v) { detune.store(detuneSemitones(v), std::memory_order_relaxed); }
  /** 21 SynthAttack. */
  void setAmpAttack(float v) { ampAttackMs.store(envelopeTimeMs(v), std::memory_order_relaxed); }
  /** 22 SynthDecay. */
  void setAmpDecay(float v) { ampDecayMs.store(envelopeTimeMs(v), std::memory_order_relaxed); }
  /** 23 SynthSustain: the level fraction itself. */
  void setAmpSustain(float v) { ampSustain.store(v, std::memory_order_relaxed); }
  /** 24 SynthRelease. */
  void setAmpRelease(float v) { ampReleaseMs.store(envelopeTimeMs(v), std::memory_order_relaxed); }
  /** 25 Filter_Cutoff. */
  void setCutoff(float v) { cutoffBaseHz.store(filterFrequencyHz(v), std::memory_order_relaxed); }
  /** 26 Synth_Reso; answers r. */
  float setResonance(float v);
  /** 27 Synth_Peak: the cutoff at the filter envelope's peak. */
  void setPeak(float v) { cutoffPeakHz.store(filterFrequencyHz(v), std::memory_order_relaxed); }
  /** 28 Synth_F_Attack. */
  void setFilterAttack(float v) { filterAttackMs.store(envelopeTimeMs(v), std::memory_order_relaxed); }
  /** 29 Synth_F_Decay. */
  void setFilterDecay(float v) { filterDecayMs.store(envelopeTimeMs(v), std::memory_order_relaxed); }
  /** 30 Synth_F_Sustain: the level fraction itself. */
  void setFilterSustain(float v) { filterSustain.store(v, std::memory_order_relaxed); }
  /** 31 Synth_F_Release. */
  void setFilterRelease(float v) { filterReleaseMs.store(envelopeTimeMs(v), std::memory_order_relaxed); }
  /** The sample-rate set-up: filterRadiansPerSample = 6.283185 / rate (rate in Hz, above 0). */
  void setSampleRate(float rate) { filterRadiansPerSample.store(6.283185f / rate, std::memory_order_relaxed); }

  std::atomic<float> synthOn{0.0f};          ///< 0 or 1: the engine runs the voices only at 1
  std::atomic<float> synthLevelScale{0.0078125f};  ///< 1/128, kept by the sample-rate set-up
  std::atomic<float> ampPeakScale{0.0f};     ///< envelope peak = velocity x this
  std::atomic<float> panLeftGain{0.0f};      ///< the soft-clipped voice sum's gain into the left buffer
  std::atomic<float> panRightGain{0.0f};     ///< and into the right one
  std::atomic<float> waveMix{0.0f};          ///< weight of the two pulse banks
  std::atomic<float> sawMix{1.0f};           ///< weight of the two saw banks
  std::atomic<float> pulseWidth{0.5f};       ///< 0.5..0.9
  std::atomic<float> detune{0.0f};           ///< semitones added for the B banks
  std::atomic<float> ampAttackMs{0.0f};
  std::atomic<float> ampDecayMs{0.0f};
  std::atomic<float> ampSustain{0.0f};       ///< 0..1 of the peak
  std::atomic<float> ampReleaseMs{0.0f};
  std::atomic<float> cutoffBaseHz{45.0f};    ///< cutoff with the filter envelope at 0
  std::atomic<float> filterDamping{2.0f};    ///< 0.02..2
  std::atomic<float> filterOutGain{0.5f};    ///< per-voice output gain
  std::atomic<float> cutoffPeakHz{45.0f};    ///< cutoff with the filter envelope at 1
  std::atomic<float> filterAttackMs{0.0f};
  std::atomic<float> filterDecayMs{0.0f};
  std::atomic<float> filterSustain{0.0f};    ///< 0..1
  std::atomic<float> filterReleaseMs{0.0f};
  /** Radians per sample per Hz, 2 pi / sample rate (44,100 Hz until the set-up stores one). */
  std::atomic<float> filterRadiansPerSample{6.283185f / 44100.0f};
  /** Semitones added to every voice's note by the step evaluation. */
  std::atomic<float> synthPitchOffset{0.0f};
};
