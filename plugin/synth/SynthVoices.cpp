#include "plugin/synth/SynthVoices.h"

#include <algorithm>
#include <cmath>

#include "effects/base/HvEffect.h"
#include "foundation/HvSystemInfo.h"

namespace {

// Keeps a stage time of 0 from dividing by zero.
constexpr float kTimeFloor = 1e-18f;
// Added to every filter state before use, so that decaying states never
// become denormal (a normal float far below anything audible).
constexpr float kAntiDenormal = 1e-18f;
constexpr float kCutoffGlideMs = 8.0f;
// Ramp steps smaller than this are not worth spreading over the tick.
constexpr float kSmallestRampStep = 1e-7f;
constexpr float kOnePoleGainLimit = 1.0f;
constexpr float kIntegratorGainLimit = 1.9f;
constexpr float kLowestNote = 0.0f;
constexpr float kHighestNote = 127.0f;

float relaxed(const std::atomic<float>& value) { return value.load(std::memory_order_relaxed); }

/** The timing of one envelope for this tick, in control ticks. */
struct EnvelopeTiming {
  float attackMs;
  float attackTicks;
  float decayTicks;
  float releaseTicks;
  float sustain;  // fraction of the peak
};

/**
 * The gate of an envelope changed to `peak`: a start (peak above 0) enters
 * the attack, or the decay at once with an attack of 0; a stop enters the
 * release with a decrement that reaches 0 in the release time.
 * `resumeFromLevel` lets a start continue the attack from the level the
 * envelope already has instead of from 0.
 */
void gateChanged(float peak, const EnvelopeTiming& timing, bool resumeFromLevel, float& level, float& counter,
                 EnvelopeStage& stage) {
  if (peak > 0.0f) {
    stage = kEnvelopeAttack;
    counter = 0.0f;
    if (timing.attackMs == 0.0f) {
      level = peak;
      stage = kEnvelopeDecay;
    } else if (resumeFromLevel && level > 0.0f) {
      // The attack level is peak · counter / attack ticks: start the counter
      // where that gives the current level, so the attack resumes without a step.
      counter = timing.attackTicks * level / peak;
    }
  } else {
    stage = kEnvelopeRelease;
    counter = level / timing.releaseTicks;
  }
}

/** One tick of an envelope whose gate is unchanged. */
void advanceEnvelope(float peak, const EnvelopeTiming& timing, float& level, float& counter, EnvelopeStage& stage) {
  switch (stage) {
    case kEnvelopeAttack:
      counter += 1.0f;
      if (counter < timing.attackTicks) {
        level = peak * counter / timing.attackTicks;
      } else {
        stage = kEnvelopeDecay;
        counter = 0.0f;
        level = peak;
      }
      break;
    case kEnvelopeDecay: {
      counter += 1.0f;
      const float sustainLevel = timing.sustain * peak;
      if (counter < timing.decayTicks) {
        level = sustainLevel + (peak - sustainLevel) * (1.0f - counter / timing.decayTicks);
      } else {
        stage = kEnvelopeSustain;
        counter = 0.0f;
        level = sustainLevel;
      }
      break;
    }
    case kEnvelopeRelease:
      level -= counter;
      if (level <= 0.0f) {
        level = 0.0f;
        stage = kEnvelopeFinished;
      }
      break;
    case kEnvelopeIdle:
    case kEnvelopeSustain:
    case kEnvelopeFinished:
      break;
  }
}

/** A note number usable as a table position: NaN as 0, held to 0..127. */
float clampNote(float note) {
  if (std::isnan(note)) return kLowestNote;
  return std::clamp(note, kLowestNote, kHighestNote);
}

}  // namespace

SynthVoices::SynthVoices(HvSystemInfo& context, HvVoiceManager& voiceManager, HvEffect* delay)
    : context_(context), notes_(voiceManager.getNotes()), velocities_(voiceManager.getVelocities()), delay_(delay) {
  for (int i = 0; i < kVoiceCount; ++i) {
    sawOscA[i] = std::make_unique<BlitSawOsc>(&context);
    sawOscB[i] = std::make_unique<BlitSawOsc>(&context);
    pulseOscA[i] = std::make_unique<HvPulseOsc<kTickLength>>(&context);
    pulseOscB[i] = std::make_unique<HvPulseOsc<kTickLength>>(&context);
    pulseOscA[i]->gain = kPulseGain;
    pulseOscB[i]->gain = kPulseGain;
  }
  inputs.setSampleRate(context.sampleRate);
}

SynthVoices::~SynthVoices() = default;

void SynthVoices::setSawRestartSchedule(float countdown, float interval, float startPhase) {
  for (auto* bank : {&sawOscA, &sawOscB}) {
    for (auto& saw : *bank) {
      saw->restartCountdown = countdown;
      saw->restartInterval = interval;
      saw->startPhase = startPhase;
    }
  }
}

void SynthVoices::updateSynthVoices() {
  const float ticksPerMs = context_.ticksPerMs;
  const auto ticksFor = [ticksPerMs](float ms) { return ticksPerMs * ms + kTimeFloor; };
  const float filterAttackMs = relaxed(inputs.filterAttackMs);
  const EnvelopeTiming filterTiming{filterAttackMs, ticksFor(filterAttackMs), ticksFor(relaxed(inputs.filterDecayMs)),
                                    ticksFor(relaxed(inputs.filterReleaseMs)), relaxed(inputs.filterSustain)};
  const float ampAttackMs = relaxed(inputs.ampAttackMs);
  const EnvelopeTiming ampTiming{ampAttackMs, ticksFor(ampAttackMs), ticksFor(relaxed(inputs.ampDecayMs)),
                                 ticksFor(relaxed(inputs.ampReleaseMs)), relaxed(inputs.ampSustain)};
  const float cutoffPeakHz = relaxed(inputs.cutoffPeakHz);
  const float cutoffBaseHz = relaxed(inputs.cutoffBaseHz);
  const float pitchOffset = relaxed(inputs.synthPitchOffset);
  const float ampPeakScale = relaxed(inputs.ampPeakScale);
  const float detune = relaxed(inputs.detune);
  const float glideTicks = kCutoffGlideMs * ticksPerMs;

  // Steps 1 to 6 concern one voice each, so they run voice by voice.
  for (int i = 0; i < kVoiceCount; ++i) {
    // 1. Filter envelope, gated by the velocity; its peak is 1.
    const float gate = velocities_[i];
    if (gate != filterEnvGate[i]) {
      filterEnvGate[i] = gate;
      gateChanged(gate > 0.0f ? 1.0f : 0.0f, filterTiming, false, filterEnvLevel[i], filterEnvCounter[i],
                  filterEnvState[i]);
    } else {
      advanceEnvelope(1.0f, filterTiming, filterEnvLevel[i], filterEnvCounter[i], filterEnvState[i]);
    }

    // 2. Cutoff: a new target starts a linear glide that arrives within 8 ms.
    const float level = filterEnvLevel[i];
    const float target = cutoffPeakHz * level + cutoffBaseHz * (1.0f - level);
    if (target != cutoffTargetSeen[i]) {
      cutoffTargetSeen[i] = target;
      cutoffCount[i] = glideTicks;
      cutoffStep[i] = (target - cutoffSmoothed[i]) / cutoffCount[i];
    }
    if (cutoffSmoothed[i] != cutoffTargetSeen[i]) {
      cutoffSmoothed[i] += cutoffStep[i];
      cutoffCount[i] -= 1.0f;
      if (cutoffCount[i] <= 0.0f) {
        cutoffSmoothed[i] = cutoffTargetSeen[i];
        cutoffStep[i] = 0.0f;
      }
    }

    // 3. Pitch.
    voiceNote[i] = clampNote(notes_[i] + pitchOffset);
    voiceFreq[i] = context_.noteToFrequency(voiceNote[i]);

    // 4. Amplitude envelope, gated by velocity x level scale (a level change
    // while a note holds therefore re-enters the attack from where it is).
    const float peak = velocities_[i] * ampPeakScale;
    if (peak != ampEnvGate[i]) {
      ampEnvGate[i] = peak;
      gateChanged(peak, ampTiming, true, ampEnvLevel[i], ampEnvCounter[i], ampEnvState[i]);
    } else {
      advanceEnvelope(peak, ampTiming, ampEnvLevel[i], ampEnvCounter[i], ampEnvState[i]);
    }

    // 5. Detuned pitch (the frequency lookup holds it to the table).
    detunedNote[i] = voiceNote[i] + detune;
    detunedFreq[i] = context_.noteToFrequency(detunedNote[i]);

    // 6. The oscillators run while the amplitude is above 0.
    oscGate[i] = ampEnvLevel[i] > 0.0f ? 1.0f : 0.0f;
  }

  // 7. The banks.
  const float pulseWidth = relaxed(inputs.pulseWidth);
  runSawBank(kSawA, sawOscA, voiceFreq);
  runSawBank(kSawB, sawOscB, detunedFreq);
  sawBank_.render();
  runPulseBank(kPulseA, pulseOscA, voiceNote, pulseWidth);
  runPulseBank(kPulseB, pulseOscB, detunedNote, pulseWidth);
  pulseBank_.render();

  // 8. Amplitude ramps reaching the envelope level with the tick's last sample.
  const float smoothingRate = context_.smoothingRate;
  for (int i = 0; i < kVoiceCount; ++i) {
    const float increment = (ampEnvLevel[i] - ampValue[i]) * smoothingRate;
    if (increment > -kSmallestRampStep && increment < kSmallestRampStep) {
      ampIncrement[i] = 0.0f;
      ampValue[i] = ampEnvLevel[i];
    } else {
      ampIncrement[i] = increment;
    }
  }

  // 9. Filter coefficients from the cutoff in radians per sample.
  const FloatVec8 radians = cutoffSmoothed * relaxed(inputs.filterRadiansPerSample);
  filterG1 = clamp(radians, kOnePoleGainLimit, 0.0f);
  filterG2 = clamp(radians, kIntegratorGainLimit, 0.0f);
  filterG3 = 0.5f * filterG1;
  const float damping = relaxed(inputs.filterDamping);
  for (int i = 0; i < kVoiceCount; ++i) {
    const float g = filterG2[i];
    filterK[i] = (2.0f + g) * (2.0f - g) * damping / (2.0f * (g * damping + 2.0f - g));
  }

  // 10. The delay's glides advance once per tick with the voices.
  if (delay_ != nullptr) delay_->smoothParameters();
}

template <typename Oscillator, typename Start, typename Retune>
void SynthVoices::runBank(Bank bank, std::array<std::unique_ptr<Oscillator>, kVoiceCount>& oscillators, Start start,
                          Retune retune) {
  for (int i = 0; i < kVoiceCount; ++i) {
    Oscillator& oscillator = *oscillators[i];
    if (oscGate[i] != gateSeen[bank][i]) {
      gateSeen[bank][i] = oscGate[i];
      if (oscGate[i] == 0.0f) {
        active[bank][i] = 0;
        oscillator.clearBuffer();
      } else {
        start(oscillator, i);
        active[bank][i] = 1;
      }
    } else if (active[bank][i] != 0) {
      retune(oscillator, i);
    }
  }
}

void SynthVoices::runSawBank(Bank bank, std::array<std::unique_ptr<BlitSawOsc>, kVoiceCount>& oscillators,
                             const FloatVec8& frequencies) {
  const auto render = [this](BlitSawOsc& saw) {
    if (form_ == OscillatorForm::banks) {
      sawBank_.add(saw);
    } else {
      saw.render();
    }
  };
  runBank(
      bank, oscillators,
      [&frequencies, &render](BlitSawOsc& saw, int i) {
        saw.setFrequency(frequencies[i]);
        saw.restart();
        render(saw);
      },
      [&frequencies, &render](BlitSawOsc& saw, int i) {
        saw.setFrequency(frequencies[i]);
        render(saw);
      });
}

void SynthVoices::runPulseBank(Bank bank,
                               std::array<std::unique_ptr<HvPulseOsc<kTickLength>>, kVoiceCount>& oscillators,
                               const FloatVec8& notes, float pulseWidth) {
  const auto tick = [this](HvPulseOsc<kTickLength>& pulse) {
    if (form_ == OscillatorForm::banks) {
      pulse.glideWidth();
      pulseBank_.add(pulse);
    } else {
      pulse.tick();
    }
  };
  runBank(
      bank, oscillators,
      [&notes, pulseWidth, &tick](HvPulseOsc<kTickLength>& pulse, int i) {
        pulse.setNote(notes[i]);
        pulse.setPulseWidth(pulseWidth);
        pulse.resetPhase();
        tick(pulse);
      },
      [&notes, pulseWidth, &tick](HvPulseOsc<kTickLength>& pulse, int i) {
        pulse.setNote(notes[i]);
        pulse.setPulseWidth(pulseWidth);
        tick(pulse);
      });
}

FloatVec8 SynthVoices::renderVoiceSample() {
  const int n = std::clamp(context_.tickCounter, 0, kTickLength - 1);
  FloatVec8 saws;
  FloatVec8 pulses;
  for (int i = 0; i < kVoiceCount; ++i) {
    saws[i] = sawOscA[i]->buffer[n] + sawOscB[i]->buffer[n];
    pulses[i] = pulseOscA[i]->buffer[n] + pulseOscB[i]->buffer[n];
  }
  // 1. Mix of the banks.
  const FloatVec8 mix = saws * relaxed(inputs.sawMix) + pulses * relaxed(inputs.waveMix);

  // 2. Amplitude, less the filter's feedback of the previous sample.
  ampValue = ampValue + ampIncrement;
  const FloatVec8 input = ampValue * mix - feedback;

  // The previous states, each lifted off zero before use.
  const FloatVec8 s1 = stage1 + kAntiDenormal;
  const FloatVec8 s2 = stage2 + kAntiDenormal;
  const FloatVec8 s3 = stage3 + kAntiDenormal;
  const FloatVec8 b = band + kAntiDenormal;
  const FloatVec8 l = low + kAntiDenormal;

  // 3. Three one-pole low-pass stages.
  stage1 = s1 + filterG1 * (input - s1);
  stage2 = s2 + filterG1 * (stage1 - s2);
  stage3 = s3 + filterG3 * (stage2 - s3);
  // 4. Feedback into the next sample.
  feedback = 2.0f * stage3 - stage2;
  // 5. Two-integrator stage.
  const FloatVec8 t = b * filterK + l;
  band = b + filterG2 * (feedback - t);
  low = l + filterG2 * band;
  // 6. Output: the last two low-pass samples added (a zero at half the rate), times the output gain.
  const FloatVec8 out = (low + lowPrevious) * relaxed(inputs.filterOutGain);
  lowPrevious = low;
  return out;
}
