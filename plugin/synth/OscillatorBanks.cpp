#include "plugin/synth/OscillatorBanks.h"

#include <algorithm>

#include "foundation/HvSystemInfo.h"
#include "plugin/synth/LaneTranspose.h"

namespace {

constexpr float kTwoPi = 6.28318531f;

// The lanes rendered: the members and copies of the first up to the group's end, whose samples nobody reads.
int paddedCount(int count) { return (count + kLaneGroup - 1) / kLaneGroup * kLaneGroup; }

// Each lane's samples from the bank's rows into `to[lane]`, four lanes by
// four samples at a time.
void scatterSamples(const float (&out)[kLaneTickLength][kLaneCount], float* const* to, int lanes, int samples) {
  int k = 0;
  for (; k + 4 <= samples; k += 4) {
    for (int j = 0; j < lanes; j += 4) {
      const float* const rows[4] = {out[k] + j, out[k + 1] + j, out[k + 2] + j, out[k + 3] + j};
      float* const columns[4] = {to[j] + k, to[j + 1] + k, to[j + 2] + k, to[j + 3] + k};
      transposeFour(rows, columns);
    }
  }
  for (; k < samples; ++k)
    for (int j = 0; j < lanes; ++j) to[j][k] = out[k][j];
}

}  // namespace

void SawBank::add(BlitSawOsc& saw) {
  if (count_ == kLaneCount) {
    saw.render();
    return;
  }
  members_[count_++] = &saw;
}

void SawBank::render() {
  if (count_ == 0) return;
  const int samples = std::clamp(members_[0]->context->tickLength, 0, kLaneTickLength);
  const int lanes = paddedCount(count_);
  for (int j = 0; j < lanes; ++j) {
    const BlitSawOsc* saw = members_[j < count_ ? j : 0];
    lanes_.phase[j] = saw->phase;
    lanes_.phaseIncrement[j] = saw->phaseIncrement;
    lanes_.harmonicsF[j] = saw->harmonicsF;
    lanes_.period[j] = saw->period;
    lanes_.dcOffset[j] = saw->dcOffset;
    lanes_.integrator[j] = saw->integrator;
    lanes_.lastOutput[j] = saw->lastOutput;
    lanes_.restartCountdown[j] = saw->restartCountdown;
    lanes_.restartInterval[j] = saw->restartInterval;
    lanes_.restartPhase[j] = saw->startPhase * kTwoPi;
  }
  kernels_->renderSaws(lanes_, lanes, samples);
  float* buffers[kLaneCount];
  for (int j = 0; j < lanes; ++j) buffers[j] = j < count_ ? members_[j]->buffer : padding_[j - count_];
  scatterSamples(lanes_.out, buffers, lanes, samples);
  for (int j = 0; j < count_; ++j) {
    BlitSawOsc& saw = *members_[j];
    saw.phase = lanes_.phase[j];
    saw.integrator = lanes_.integrator[j];
    saw.restartCountdown = lanes_.restartCountdown[j];
    saw.lastOutput = lanes_.lastOutput[j];
  }
  count_ = 0;
}

void PulseBank::add(Pulse& pulse) {
  if (count_ == kLaneCount) {
    pulse.render(pulse.context->tickLength, 0);
    return;
  }
  members_[count_++] = &pulse;
}

void PulseBank::render() {
  if (count_ == 0) return;
  const int samples = std::clamp(members_[0]->context->tickLength, 0, kLaneTickLength);
  const int lanes = paddedCount(count_);
  for (int j = 0; j < lanes; ++j) {
    const Pulse* pulse = members_[j < count_ ? j : 0];
    lanes_.phase[j] = pulse->phase;
    lanes_.phaseIncrement[j] = pulse->phaseIncrement;
    lanes_.width[j] = pulse->width;
    lanes_.widthIncrement[j] = pulse->widthIncrement;
    lanes_.previous[j] = pulse->previous;
    lanes_.gain[j] = pulse->gain;
  }
  kernels_->renderPulses(lanes_, lanes, samples);
  float* buffers[kLaneCount];
  for (int j = 0; j < lanes; ++j) buffers[j] = j < count_ ? members_[j]->buffer : padding_[j - count_];
  scatterSamples(lanes_.out, buffers, lanes, samples);
  for (int j = 0; j < count_; ++j) {
    Pulse& pulse = *members_[j];
    pulse.phase = lanes_.phase[j];
    pulse.width = lanes_.width[j];
    pulse.previous = lanes_.previous[j];
  }
  count_ = 0;
}
