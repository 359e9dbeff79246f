#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <limits>

#include "foundation/HvSystemInfo.h"

namespace {

TEST(HvSystemInfo, BareContextKeepsItsBeatValuesUntilTheFirstSetter) {
  HvSystemInfo system(4, nullptr, nullptr);
  EXPECT_EQ(system.tempo, 120.0);
  EXPECT_EQ(system.samplesPerBeat, 22100.0f);
  EXPECT_EQ(system.ticksPerBeat, 110.5f);
  EXPECT_EQ(system.tickLength, 200);
  EXPECT_EQ(system.tickLengthFloat, 200.0f);
  EXPECT_EQ(system.smoothingRate, 0.005f);
  EXPECT_EQ(system.sampleRate, 44100.0f);
  EXPECT_EQ(system.heldCapacity, 4.0f);
  EXPECT_EQ(system.heldOrderCount, 1);
  EXPECT_FLOAT_EQ(system.ticksPerMs, 0.2205f);
  EXPECT_FLOAT_EQ(system.samplesPerMs, 44.1f);
  EXPECT_FLOAT_EQ(system.rateRatio, 1.0f);
  EXPECT_FLOAT_EQ(system.sampleTime, 1.0f / 44100.0f);
  EXPECT_FLOAT_EQ(system.twoSampleTime, 2.0f / 44100.0f);
  EXPECT_FLOAT_EQ(system.tickTime, 200.0f / 44100.0f);
  EXPECT_FLOAT_EQ(system.radiansPerSample, 6.2831855f / 44100.0f);
  EXPECT_FLOAT_EQ(system.halfRadiansPerSample, 3.1415927f / 44100.0f);
  EXPECT_FLOAT_EQ(system.time1024, 1024.0f / 44100.0f);
  EXPECT_FLOAT_EQ(system.rateOverTwoPi, 44100.0f / 6.2831853f);
  EXPECT_EQ(system.randomLow.load(), 0.0f);
  EXPECT_EQ(system.randomHigh.load(), 1.0f);
  EXPECT_FALSE(system.redrawRequest.load());
  EXPECT_TRUE(system.lanes.empty());
  EXPECT_EQ(system.chordAnalyser.root, ChordAnalyse::kNoRoot);
}

TEST(HvSystemInfo, PluginSetUpAt44100And120BpmWithTick32) {
  HvSystemInfo system(4, nullptr, nullptr);
  system.setTickLength(32);
  system.setSampleRate(44100.0f);
  system.setTempo(120.0);
  EXPECT_EQ(system.samplesPerBeat, 22050.0f);
  EXPECT_EQ(system.ticksPerBeat, 689.0625f);
  EXPECT_FLOAT_EQ(system.ticksPerMs, 1.378125f);
  EXPECT_EQ(system.smoothingRate, 0.03125f);
  EXPECT_EQ(system.tickLength, 32);
  EXPECT_FLOAT_EQ(system.tickTime, 32.0f / 44100.0f);
}

TEST(HvSystemInfo, SampleRateLimits) {
  struct Case {
    float rate;
    bool taken;
  };
  const Case cases[] = {{11024.0f, false}, {11025.0f, true}, {196000.0f, true}, {196001.0f, false},
                        {std::numeric_limits<float>::quiet_NaN(), false},
                        {std::numeric_limits<float>::infinity(), false}, {-48000.0f, false}};
  for (const Case& c : cases) {
    HvSystemInfo system(4, nullptr, nullptr);
    system.setTickLength(32);
    system.setSampleRate(48000.0f);
    system.setSampleRate(c.rate);
    const float expected = c.taken ? c.rate : 48000.0f;
    EXPECT_EQ(system.sampleRate, expected) << c.rate;
    EXPECT_FLOAT_EQ(system.samplesPerBeat, expected * 0.5f) << c.rate;
    EXPECT_FLOAT_EQ(system.sampleTime, 1.0f / expected) << c.rate;
    EXPECT_FLOAT_EQ(system.rateRatio, expected / 44100.0f) << c.rate;
  }
}

TEST(HvSystemInfo, TempoLimits) {
  struct Case {
    double bpm;
    double stored;
  };
  const Case cases[] = {{44.9, 45.0},   {45.0, 45.0},    {-10.0, 45.0}, {499.99, 499.99},
                        {500.0, 100.0}, {650.0, 100.0},  {std::numeric_limits<double>::quiet_NaN(), 100.0},
                        {-std::numeric_limits<double>::infinity(), 100.0}};
  for (const Case& c : cases) {
    HvSystemInfo system(4, nullptr, nullptr);
    system.setTickLength(32);
    system.setTempo(100.0);
    system.setTempo(c.bpm);
    EXPECT_EQ(system.tempo, c.stored) << c.bpm;
    EXPECT_FLOAT_EQ(system.samplesPerBeat, static_cast<float>(44100.0 * 60.0 / c.stored)) << c.bpm;
  }
}

TEST(HvSystemInfo, RejectedTempoLeavesTheBareBeatValues) {
  HvSystemInfo system(4, nullptr, nullptr);
  system.setTempo(500.0);
  EXPECT_EQ(system.samplesPerBeat, 22100.0f);
  EXPECT_EQ(system.ticksPerBeat, 110.5f);
}

TEST(HvSystemInfo, TickLengthBelowOneChangesNothing) {
  HvSystemInfo system(4, nullptr, nullptr);
  system.setTickLength(32);
  system.setTickLength(0);
  system.setTickLength(-5);
  EXPECT_EQ(system.tickLength, 32);
  EXPECT_EQ(system.smoothingRate, 0.03125f);
  EXPECT_TRUE(std::isfinite(system.ticksPerBeat));
}

TEST(HvSystemInfo, NoteFrequencyTable) {
  HvSystemInfo system(4, nullptr, nullptr);
  EXPECT_EQ(system.noteFrequency[0].value, 1.021975f);
  EXPECT_NEAR(system.noteFrequency[36].value, 8.1758f, 1e-3f);  // MIDI note 0
  EXPECT_NEAR(system.noteToFrequency(69.0f), 440.0f, 0.01f);
  EXPECT_NEAR(system.noteToFrequency(57.0f), 220.0f, 0.005f);
  // Each entry is its predecessor times 1.0594631, in single precision.
  for (int i = 1; i < HvSystemInfo::kNoteFrequencyCount; ++i) {
    EXPECT_EQ(system.noteFrequency[i].value, system.noteFrequency[i - 1].value * 1.0594631f) << i;
    EXPECT_EQ(system.noteFrequency[i - 1].difference,
              system.noteFrequency[i].value - system.noteFrequency[i - 1].value) << i;
  }
  EXPECT_EQ(system.noteFrequency[164].difference, 0.0f);
}

TEST(HvSystemInfo, NoteToFrequencyInterpolatesAndClamps) {
  HvSystemInfo system(4, nullptr, nullptr);
  const TablePair& a4 = system.noteFrequency[69 + 36];
  EXPECT_FLOAT_EQ(system.noteToFrequency(69.25f), a4.value + 0.25f * a4.difference);
  EXPECT_EQ(system.noteToFrequency(-36.0f), 1.021975f);
  EXPECT_EQ(system.noteToFrequency(-100.0f), 1.021975f);
  EXPECT_EQ(system.noteToFrequency(127.0f), system.noteFrequency[163].value);
  EXPECT_EQ(system.noteToFrequency(127.9f), system.noteFrequency[163].value);
  EXPECT_EQ(system.noteToFrequency(1e9f), system.noteFrequency[163].value);
  EXPECT_EQ(system.noteToFrequency(std::numeric_limits<float>::quiet_NaN()), system.noteFrequency[36].value);
  EXPECT_EQ(system.noteToFrequency(std::numeric_limits<float>::infinity()), system.noteFrequency[163].value);
}

TEST(HvSystemInfo, SemitoneRatioTable) {
  HvSystemInfo system(4, nullptr, nullptr);
  EXPECT_EQ(system.semitoneRatio[128].value, 1.0f);
  EXPECT_FLOAT_EQ(system.semitoneRatio[128 + 12].value, 2.0f);
  EXPECT_FLOAT_EQ(system.semitoneRatio[128 - 12].value, 0.5f);
  EXPECT_FLOAT_EQ(system.semitoneRatio[256].value, static_cast<float>(std::pow(2.0, 128.0 / 12.0)));
  EXPECT_FLOAT_EQ(system.semitoneRatio[0].value, static_cast<float>(std::pow(2.0, -128.0 / 12.0)));
  for (int i = 0; i + 1 < HvSystemInfo::kSemitoneRatioCount; ++i) {
    EXPECT_EQ(system.semitoneRatio[i].difference, system.semitoneRatio[i + 1].value - system.semitoneRatio[i].value);
  }
  EXPECT_EQ(system.semitoneRatio[256].difference, 0.0f);
}

TEST(HvSystemInfo, HeldBuffersAreAlignedAndZeroed) {
  HvSystemInfo system(4, nullptr, nullptr);
  ASSERT_EQ(system.heldOrder.size(), 4u);
  for (int order : system.heldOrder) EXPECT_EQ(order, 0);
  for (float* buffer : system.heldBuffers) {
    ASSERT_NE(buffer, nullptr);
    EXPECT_EQ(reinterpret_cast<std::uintptr_t>(buffer) % 16, 0u);
    for (int i = 0; i < 4; ++i) EXPECT_EQ(buffer[i], 0.0f);
  }
  for (float value : system.controllerValue) EXPECT_EQ(value, 0.0f);
}

TEST(HvSystemInfo, SerialsCountUpAcrossTheProcess) {
  HvSystemInfo first(4, nullptr, nullptr);
  HvSystemInfo second(4, nullptr, nullptr);
  EXPECT_EQ(second.serial, first.serial + 1);
  EXPECT_GE(first.serial, 0);
}

}  // namespace
