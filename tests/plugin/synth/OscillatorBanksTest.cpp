// The banks against the oscillators' own render: ten seconds of sixteen
// saws and sixteen pulses at notes across the range, voices starting and
// stopping, the saws' automatic restart firing, through each form of the
// kernels in turn. Every sample and every state word must be the same bits.

#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "foundation/HvSystemInfo.h"
#include "plugin/synth/OscillatorBanks.h"

namespace {

constexpr int kOscillators = kLaneCount;
constexpr float kSeconds = 10.0f;

struct Rig {
  explicit Rig(float rate) : system(4, nullptr, nullptr) {
    system.setTickLength(32);
    system.setSampleRate(rate);
  }
  int ticks() const { return static_cast<int>(kSeconds * system.sampleRate / 32.0f); }
  // The note of oscillator `i`: the range from 0 to the top note in steps.
  static float noteOf(int i) { return i == kOscillators - 1 ? 127.0f : 8.5f * static_cast<float>(i) + 0.25f; }
  // Whether oscillator `i` sounds in tick `t`: each starts and stops at a pace of its own.
  static bool sounds(int i, int t) { return (t / (5 + 3 * i)) % 4 != 0; }
  HvSystemInfo system;
};

std::vector<const OscillatorKernels*> everyKernelForm() {
  std::vector<const OscillatorKernels*> forms = {&portableOscillatorKernels()};
  if (avx2OscillatorKernels() != nullptr) forms.push_back(avx2OscillatorKernels());
  return forms;
}

bool sameBits(float a, float b) { return std::memcmp(&a, &b, sizeof a) == 0; }

// The tick's samples and every state word the render changes, bit for bit.
bool sameBits(const BlitSawOsc& a, const BlitSawOsc& b) {
  return std::memcmp(a.buffer, b.buffer, sizeof a.buffer) == 0 && sameBits(a.phase, b.phase) &&
         sameBits(a.integrator, b.integrator) && sameBits(a.lastOutput, b.lastOutput) &&
         sameBits(a.restartCountdown, b.restartCountdown);
}

bool sameBits(const PulseBank::Pulse& a, const PulseBank::Pulse& b) {
  return std::memcmp(a.buffer, b.buffer, sizeof a.buffer) == 0 && sameBits(a.phase, b.phase) &&
         sameBits(a.width, b.width) && sameBits(a.previous, b.previous) &&
         sameBits(a.widthIncrement, b.widthIncrement);
}

class OscillatorBanks : public testing::TestWithParam<float> {};

TEST_P(OscillatorBanks, SawsRenderTheSameBitsAsEachSawOnItsOwn) {
  for (const OscillatorKernels* kernels : everyKernelForm()) {
    Rig rig(GetParam());
    std::vector<std::unique_ptr<BlitSawOsc>> own;
    std::vector<std::unique_ptr<BlitSawOsc>> banked;
    for (int i = 0; i < kOscillators; ++i) {
      for (auto* set : {&own, &banked}) {
        set->push_back(std::make_unique<BlitSawOsc>(&rig.system));
        BlitSawOsc& saw = *set->back();
        if (i % 3 == 1) {  // an automatic restart every few hundred samples
          saw.restartInterval = 97.5f + 40.0f * static_cast<float>(i);
          saw.restartCountdown = 10.0f * static_cast<float>(i);
          saw.startPhase = 0.125f * static_cast<float>(i % 8);
        }
        saw.setFrequency(rig.system.noteToFrequency(Rig::noteOf(i)));
      }
    }
    SawBank bank;
    bank.useKernels(*kernels);
    for (int t = 0; t < rig.ticks(); ++t) {
      for (int i = 0; i < kOscillators; ++i) {
        if (!Rig::sounds(i, t)) continue;
        // A slow vibrato, so that the tuning changes from tick to tick.
        const float note = Rig::noteOf(i) - 0.5f * static_cast<float>((t + i) % 7) / 7.0f;
        for (auto* set : {&own, &banked}) {
          BlitSawOsc& saw = *(*set)[i];
          saw.setFrequency(rig.system.noteToFrequency(note));
          if (!Rig::sounds(i, t - 1)) saw.restart();
        }
        own[i]->render();
        bank.add(*banked[i]);
      }
      bank.render();
      for (int i = 0; i < kOscillators; ++i) {
        ASSERT_TRUE(sameBits(*own[i], *banked[i]))
            << kernels->name << " kernels, saw " << i << " at note " << Rig::noteOf(i) << ", tick " << t;
      }
    }
  }
}

TEST_P(OscillatorBanks, PulsesRenderTheSameBitsAsEachPulseOnItsOwn) {
  for (const OscillatorKernels* kernels : everyKernelForm()) {
    Rig rig(GetParam());
    using Pulse = PulseBank::Pulse;
    std::vector<std::unique_ptr<Pulse>> own;
    std::vector<std::unique_ptr<Pulse>> banked;
    for (int i = 0; i < kOscillators; ++i) {
      for (auto* set : {&own, &banked}) {
        set->push_back(std::make_unique<Pulse>(&rig.system));
        set->back()->gain = 0.4f;
      }
    }
    PulseBank bank;
    bank.useKernels(*kernels);
    for (int t = 0; t < rig.ticks(); ++t) {
      for (int i = 0; i < kOscillators; ++i) {
        if (!Rig::sounds(i, t)) continue;
        const float note = Rig::noteOf(i) - 0.5f * static_cast<float>((t + i) % 7) / 7.0f;
        // The width sweeps, so that the glide runs and also settles.
        const float width = (t / 40) % 2 == 0 ? 0.5f : 0.05f + 0.9f * static_cast<float>(i) / kOscillators;
        for (auto* set : {&own, &banked}) {
          Pulse& pulse = *(*set)[i];
          pulse.setNote(note);
          pulse.setPulseWidth(width);
          if (!Rig::sounds(i, t - 1)) pulse.resetPhase();
        }
        own[i]->tick();
        banked[i]->glideWidth();
        bank.add(*banked[i]);
      }
      bank.render();
      for (int i = 0; i < kOscillators; ++i) {
        ASSERT_TRUE(sameBits(*own[i], *banked[i]))
            << kernels->name << " kernels, pulse " << i << " at note " << Rig::noteOf(i) << ", tick " << t;
      }
    }
  }
}

// 11,050 Hz: the top notes lie above half the rate and the saw's phase
// wraps more than once in a sample.
INSTANTIATE_TEST_SUITE_P(Rates, OscillatorBanks, testing::Values(11050.0f, 44100.0f),
                         [](const testing::TestParamInfo<float>& info) {
                           return std::to_string(static_cast<int>(info.param)) + "Hz";
                         });

TEST(OscillatorBankChoice, TheChosenKernelsAreTheWidestThisProcessorRuns) {
  const OscillatorKernels* avx2 = avx2OscillatorKernels();
  EXPECT_EQ(&chosenOscillatorKernels(), avx2 != nullptr ? avx2 : &portableOscillatorKernels());
  EXPECT_EQ(portableOscillatorKernels().width, 4);
  if (avx2 != nullptr) {
    EXPECT_EQ(avx2->width, 8);
  }
}

TEST(OscillatorBankOverflow, AnOscillatorPastTheLanesRendersOnItsOwn) {
  Rig rig(44100.0f);
  std::vector<std::unique_ptr<BlitSawOsc>> saws;
  SawBank bank;
  for (int i = 0; i <= kLaneCount; ++i) {
    saws.push_back(std::make_unique<BlitSawOsc>(&rig.system));
    bank.add(*saws.back());
  }
  BlitSawOsc reference(&rig.system);
  reference.render();
  EXPECT_TRUE(sameBits(*saws.back(), reference)) << "the seventeenth renders when it is added";
  bank.render();
  for (const auto& saw : saws) EXPECT_TRUE(sameBits(*saw, reference));
}

}  // namespace
