#include "plugin/synth/OscillatorBanks.h"

#include <algorithm>

#include "foundation/HvSystemInfo.h"

namespace {

constexpr float kTwoPi = 6.28318531f;

// The lanes rendered: the members and copies of the first up to the group's end, whose samples nobody reads.
int paddedCount(int count) { return (count + kLaneGroup - 1) / kLaneGroup * kLaneGroup; }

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
  for (int j = 0; j < count_; ++j) {
    BlitSawOsc& saw = *members_[j];
    saw.phase = lanes_.phase[j];
    saw.integrator = lanes_.integrator[j];
    saw.restartCountdown = lanes_.restartCountdown[j];
    saw.lastOutput = lanes_.lastOutput[j];
    for (int k = 0; k < samples; ++k) saw.buffer[k] = lanes_.out[k][j];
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
  for (int j = 0; j < count_; ++j) {
    Pulse& pulse = *members_[j];
    pulse.phase = lanes_.phase[j];
    pulse.width = lanes_.width[j];
    pulse.previous = lanes_.previous[j];
    for (int k = 0; k < samples; ++k) pulse.buffer[k] = lanes_.out[k][j];
  }
  count_ = 0;
}
