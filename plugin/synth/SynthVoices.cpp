#include "plugin/synth/SynthVoices.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstring>
#include <type_traits>

#include "effects/base/HvEffect.h"
#include "foundation/FloatRuns.h"
#include "foundation/HvSystemInfo.h"
#include "plugin/synth/LaneTranspose.h"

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
  const VoiceUpdateInputs now = VoiceUpdateInputs::read(inputs, context_, notes_, velocities_);
  // At rest, with the inputs of the last update, this one would leave every
  // state as it is. Rest found once holds until an update runs: rendering at
  // rest adds a ramp of 0 to amplitudes that are not −0, which keeps their bits.
  if (form_ == RenderForm::banks && restInputsValid_ && now == restInputs_ && (restFound_ || atRest(now))) {
    restFound_ = true;
    if (delay_ != nullptr) delay_->smoothParameters();
    return;
  }
  restInputs_ = now;
  restInputsValid_ = true;
  restFound_ = false;
  restingSumValid_ = false;

  const float ticksPerMs = now.ticksPerMs;
  const auto ticksFor = [ticksPerMs](float ms) { return ticksPerMs * ms + kTimeFloor; };
  const EnvelopeTiming filterTiming{now.filterAttackMs, ticksFor(now.filterAttackMs), ticksFor(now.filterDecayMs),
                                    ticksFor(now.filterReleaseMs), now.filterSustain};
  const EnvelopeTiming ampTiming{now.ampAttackMs, ticksFor(now.ampAttackMs), ticksFor(now.ampDecayMs),
                                 ticksFor(now.ampReleaseMs), now.ampSustain};
  const float cutoffPeakHz = now.cutoffPeakHz;
  const float cutoffBaseHz = now.cutoffBaseHz;
  const float pitchOffset = now.pitchOffset;
  const float ampPeakScale = now.ampPeakScale;
  const float detune = now.detune;
  const float glideTicks = kCutoffGlideMs * ticksPerMs;

  // Steps 1 to 6 concern one voice each, so they run voice by voice.
  for (int i = 0; i < kVoiceCount; ++i) {
    // 1. Filter envelope, gated by the velocity; its peak is 1.
    const float gate = now.velocities[i];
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
    voiceNote[i] = clampNote(now.notes[i] + pitchOffset);
    voiceFreq[i] = context_.noteToFrequency(voiceNote[i]);

    // 4. Amplitude envelope, gated by velocity x level scale (a level change
    // while a note holds therefore re-enters the attack from where it is).
    const float peak = now.velocities[i] * ampPeakScale;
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
  const float pulseWidth = now.pulseWidth;
  runSawBank(kSawA, sawOscA, voiceFreq);
  runSawBank(kSawB, sawOscB, detunedFreq);
  sawBank_.render();
  runPulseBank(kPulseA, pulseOscA, voiceNote, pulseWidth);
  runPulseBank(kPulseB, pulseOscB, detunedNote, pulseWidth);
  pulseBank_.render();
  gatherOscillatorSums();

  // 8. Amplitude ramps reaching the envelope level with the tick's last sample.
  const float smoothingRate = now.smoothingRate;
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
  const FloatVec8 radians = cutoffSmoothed * now.filterRadiansPerSample;
  filterG1 = clamp(radians, kOnePoleGainLimit, 0.0f);
  filterG2 = clamp(radians, kIntegratorGainLimit, 0.0f);
  filterG3 = 0.5f * filterG1;
  const float damping = now.filterDamping;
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
        soundingOscillators_ -= active[bank][i];
        active[bank][i] = 0;
        oscillator.clearBuffer();
      } else {
        start(oscillator, i);
        soundingOscillators_ += 1 - active[bank][i];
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
    if (form_ == RenderForm::banks) {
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
    if (form_ == RenderForm::banks) {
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

namespace {

// The states the per-sample processing carries from sample to sample.
struct VoiceFilterState {
  FloatVec8 ampValue;
  FloatVec8 stage1;
  FloatVec8 stage2;
  FloatVec8 stage3;
  FloatVec8 feedback;
  FloatVec8 band;
  FloatVec8 low;
  FloatVec8 lowPrevious;
  bool operator==(const VoiceFilterState& other) const {
    return std::memcmp(this, &other, sizeof(VoiceFilterState)) == 0;
  }
};
static_assert(sizeof(VoiceFilterState) == 8 * sizeof(FloatVec8), "compared as bytes: no padding");

}  // namespace

void SynthVoices::gatherOscillatorSums() {
  // Silent oscillators keep cleared buffers: sums gathered from them once stay right until one sounds.
  const bool silent = !anyOscillatorSounds();
  if (silent && sumsAreOfSilence_) return;
  sumsAreOfSilence_ = silent;
  // Four voices by four samples at a time: A + B per voice, then turned into rows of voices.
  const auto gather = [](const auto& a, const auto& b, FloatVec8* sums, int group) {
    for (int n = 0; n < kTickLength; n += 4) {
      float added[4][4];
      for (int v = 0; v < 4; ++v)
        for (int m = 0; m < 4; ++m) added[v][m] = a[4 * group + v]->buffer[n + m] + b[4 * group + v]->buffer[n + m];
      const float* const rows[4] = {added[0], added[1], added[2], added[3]};
      float* const columns[4] = {sums[n].group[group].x, sums[n + 1].group[group].x, sums[n + 2].group[group].x,
                                 sums[n + 3].group[group].x};
      transposeFour(rows, columns);
    }
  };
  for (int group = 0; group < 2; ++group) {
    gather(sawOscA, sawOscB, sawSums_, group);
    gather(pulseOscA, pulseOscB, pulseSums_, group);
  }
}

bool SynthVoices::anyOscillatorSounds() const { return soundingOscillators_ != 0; }

template <typename Sink>
void SynthVoices::runVoiceFilter(const FilterGains& gains, int first, int count, Sink sink) {
  const float sawMix = gains.sawMix;
  const float waveMix = gains.waveMix;
  const float outGain = gains.outGain;
  const FloatVec8 increment = ampIncrement;
  const FloatVec8 g1 = filterG1;
  const FloatVec8 g2 = filterG2;
  const FloatVec8 g3 = filterG3;
  const FloatVec8 k = filterK;
  VoiceFilterState s{ampValue, stage1, stage2, stage3, feedback, band, low, lowPrevious};
  for (int j = 0; j < count; ++j) {
    const int n = std::clamp(first + j, 0, kTickLength - 1);
    // 1. Mix of the banks.
    const FloatVec8 mix = sawSums_[n] * sawMix + pulseSums_[n] * waveMix;

    // 2. Amplitude, less the filter's feedback of the previous sample.
    s.ampValue = s.ampValue + increment;
    const FloatVec8 input = s.ampValue * mix - s.feedback;

    // The previous states, each lifted off zero before use.
    const FloatVec8 s1 = s.stage1 + kAntiDenormal;
    const FloatVec8 s2 = s.stage2 + kAntiDenormal;
    const FloatVec8 s3 = s.stage3 + kAntiDenormal;
    const FloatVec8 b = s.band + kAntiDenormal;
    const FloatVec8 l = s.low + kAntiDenormal;

    // 3. Three one-pole low-pass stages.
    s.stage1 = s1 + g1 * (input - s1);
    s.stage2 = s2 + g1 * (s.stage1 - s2);
    s.stage3 = s3 + g3 * (s.stage2 - s3);
    // 4. Feedback into the next sample.
    s.feedback = 2.0f * s.stage3 - s.stage2;
    // 5. Two-integrator stage.
    const FloatVec8 t = b * k + l;
    s.band = b + g2 * (s.feedback - t);
    s.low = l + g2 * s.band;
    // 6. Output: the last two low-pass samples added (a zero at half the rate), times the output gain.
    const FloatVec8 out = (s.low + s.lowPrevious) * outGain;
    s.lowPrevious = s.low;
    if (!sink(j, out)) break;
  }
  ampValue = s.ampValue;
  stage1 = s.stage1;
  stage2 = s.stage2;
  stage3 = s.stage3;
  feedback = s.feedback;
  band = s.band;
  low = s.low;
  lowPrevious = s.lowPrevious;
}

FloatVec8 SynthVoices::renderVoiceSample() {
  restingSumValid_ = false;
  FloatVec8 result;
  runVoiceFilter(readFilterGains(), context_.tickCounter, 1, [&result](int, const FloatVec8& out) {
    result = out;
    return true;
  });
  return result;
}

bool SynthVoices::renderVoiceSums(int first, int count, float* sums) {
  if (count <= 0) return false;
  const FilterGains gains = readFilterGains();
  // With every oscillator silent and the amplitudes still, each sample is
  // the same function of the states as the one before: once a sample leaves
  // them bit for bit as it found them, every later one would give its output
  // again. The filter's states, offsets included, settle so within a few
  // hundred samples of the last voice's end.
  if (form_ == RenderForm::scalar) {
    for (int j = 0; j < count; ++j) {
      runVoiceFilter(gains, first + j, 1, [sums, j](int, const FloatVec8& out) {
        sums[j] = sum(out);
        return true;
      });
    }
    return false;
  }
  // No ramp is +0 exactly (the update sets it so).
  const bool still = !anyOscillatorSounds() && allHaveBits(ampIncrement.group[0].x, FloatVec4::kSize, 0.0f) &&
                     allHaveBits(ampIncrement.group[1].x, FloatVec4::kSize, 0.0f);
  if (!still) {
    runVoiceFilter(gains, first, count, [sums](int j, const FloatVec8& out) {
      sums[j] = sum(out);
      return true;
    });
    return false;
  }
  // Found at rest before, with no update and the same gains since: the same sample again.
  if (restingSumValid_ && gains == restingGains_) {
    if (count == kTickLength) {
      fillFloats(sums, std::integral_constant<int, kTickLength>{}, restingSum_);  // unrolled
    } else {
      fillFloats(sums, count, restingSum_);
    }
    return true;
  }
  const VoiceFilterState before{ampValue, stage1, stage2, stage3, feedback, band, low, lowPrevious};
  int done = 0;
  runVoiceFilter(gains, first, count, [&](int j, const FloatVec8& out) {
    sums[j] = sum(out);
    done = j + 1;
    return false;
  });
  const VoiceFilterState after{ampValue, stage1, stage2, stage3, feedback, band, low, lowPrevious};
  if (after == before) {
    fillFloats(sums + 1, count - 1, sums[0]);
    restingSumValid_ = true;
    restingGains_ = gains;
    restingSum_ = sums[0];
    return true;
  }
  runVoiceFilter(gains, first + done, count - done, [sums, done](int j, const FloatVec8& out) {
    sums[done + j] = sum(out);
    return true;
  });
  return false;
}

// True when an update with the inputs of the last one would change nothing:
// every envelope holds its level (idle, sustaining or finished), no cutoff
// glides, no oscillator runs or is about to start or stop, the amplitudes
// stand at their envelope levels with no ramp (and none is −0, so that
// rendering cannot turn it into +0), and the oscillator sums are those of
// silence.
bool SynthVoices::atRest(const VoiceUpdateInputs& now) const {
  if (!sumsAreOfSilence_ || anyOscillatorSounds() || !std::isfinite(now.smoothingRate)) return false;
  const auto holds = [](EnvelopeStage stage) {
    return stage == kEnvelopeIdle || stage == kEnvelopeSustain || stage == kEnvelopeFinished;
  };
  const auto bits = [](float value) { return std::bit_cast<uint32_t>(value); };
  bool rest = true;
  for (int i = 0; i < kVoiceCount; ++i) {
    rest &= holds(filterEnvState[i]);
    rest &= holds(ampEnvState[i]);
    rest &= cutoffSmoothed[i] == cutoffTargetSeen[i];
    for (const FloatVec8& seen : gateSeen) rest &= oscGate[i] == seen[i];
    rest &= bits(ampIncrement[i]) == 0;
    rest &= bits(ampValue[i]) == bits(ampEnvLevel[i]);
    rest &= bits(ampValue[i]) != bits(-0.0f);
  }
  return rest;
}
