// The delay on the audio thread: tempo changes and processing never touch
// the heap, and a sample-rate change that finds no memory keeps the lines.

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "effects/builtin/HvDelay16.h"
#include "foundation/HvBPMChangeInterface.h"
#include "foundation/HvSystemInfo.h"
#include "foundation/RegisteredBufferList.h"
#include "tests/support/AllocationCounter.h"

namespace {

void rateSetUp(HvDelay16& delay) {
  delay.reset();
  delay.sampleRateChanged(false);
  delay.start();
}

TEST(HvDelay16Allocation, TempoChangesAndProcessingAllocateNothing) {
  RegisteredBufferList regions;
  TempoListenerList listeners;
  HvSystemInfo context(4, &regions, &listeners);
  context.setTickLength(32);
  for (float rate : {44100.0f, 96000.0f}) {
    context.setSampleRate(rate);
    context.setTempo(120.0);
    HvDelay16 delay(194, &context, nullptr);
    rateSetUp(delay);
    delay.setMix(0.5f);
    std::vector<float> left(32, 0.25f);
    std::vector<float> right(32, -0.25f);
    testing_support::AllocationCounter counter;
    // Down to the slowest tempo (the longest line) and back up, then values
    // outside the tempo range the context keeps.
    for (double bpm : {120.0, 90.0, 45.0, 30.0, 200.0, 499.0, 600.0, 60.0, 120.0}) {
      context.setTempo(bpm);
      listeners.notifyAll();
      rateSetUp(delay);
      for (int tick = 0; tick < 64; ++tick) {
        delay.process(left.data(), right.data(), 32);
        delay.smoothParameters();
      }
      delay.setParameter(0, static_cast<float>(std::fmod(bpm, 1.0)));
      delay.setParameter(2, 0.9f);
    }
    EXPECT_EQ(counter.count(), 0u) << rate;
    EXPECT_EQ(delay.getLineLength(), HvDelay16::lineLengthFor(context.samplesPerBeat));
  }
}

TEST(HvDelay16Allocation, FailedAllocationKeepsTheOldLinesAndLimitsTheLength) {
  RegisteredBufferList regions;
  TempoListenerList listeners;
  HvSystemInfo context(4, &regions, &listeners);
  context.setTickLength(32);
  context.setSampleRate(44100.0f);
  context.setTempo(120.0);
  HvDelay16 delay(194, &context, nullptr);
  std::vector<float> left(32, 0.5f);
  std::vector<float> right(32, 0.5f);
  for (int tick = 0; tick < 10; ++tick) delay.process(left.data(), right.data(), 32);
  const float* lineData = delay.getLineLeft().data;
  const int capacity = delay.getLineCapacity();
  {
    testing_support::AllocationFailure noMemory(1 << 20);
    context.setSampleRate(96000.0f);
    context.setTempo(45.0);  // 512,004 samples would be needed
    rateSetUp(delay);
  }
  EXPECT_EQ(delay.getLineLeft().data, lineData);
  EXPECT_EQ(delay.getLineCapacity(), capacity);
  EXPECT_EQ(delay.getLineLength(), static_cast<uint32_t>(capacity));
  EXPECT_EQ(regions.size(), 2u);
  // The delay keeps running on the lines it has, its times held inside them.
  delay.setMix(1.0f);
  delay.setParameter(0, 1.0f);
  for (int tick = 0; tick < 2000; ++tick) {
    delay.process(left.data(), right.data(), 32);
    delay.smoothParameters();
    ASSERT_TRUE(std::isfinite(left[31]));
  }
  // The next sample rate sizes the lines again.
  context.setSampleRate(48000.0f);
  rateSetUp(delay);
  EXPECT_EQ(delay.getLineCapacity(), static_cast<int>(HvDelay16::lineLengthFor(64000.0f)) + 1);
  EXPECT_EQ(delay.getLineLength(), HvDelay16::lineLengthFor(context.samplesPerBeat));
}

}  // namespace
