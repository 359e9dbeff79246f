// The direct filter state: its buffers in the region list at two rates, the
// grids it points at, the rate values and the 6 kHz corner it prepares.

#include <gtest/gtest.h>

#include <cmath>
#include <memory>

#include "effects/filterbank/BreakpointTables.h"
#include "effects/filterbank/DampingCorner.h"
#include "effects/time/HvDirectFilter.h"
#include "foundation/HvBPMChangeInterface.h"
#include "foundation/HvSystemInfo.h"
#include "foundation/RegisteredBufferList.h"

namespace {

struct Owner {
  explicit Owner(float rate, bool withRegions = true) : context(4, withRegions ? &regions : nullptr, &listeners) {
    context.setSampleRate(rate);
  }
  RegisteredBufferList regions;
  TempoListenerList listeners;
  HvSystemInfo context;
};

TEST(DirectFilter, ListsBothBuffersForTheRateUntilItGoes) {
  struct Case {
    float rate;
    int length;
  };
  for (const Case c : {Case{44100.0f, 1600}, Case{96000.0f, 3482}, Case{11050.0f, 400}}) {
    Owner owner(c.rate);
    auto filter = std::make_unique<HvDirectFilter>(&owner.context);
    EXPECT_EQ(filter->lineLength, c.length) << c.rate;
    ASSERT_EQ(owner.regions.size(), 2u) << c.rate;
    const SampleBuffer* lines[] = {&filter->lineA, &filter->lineB};
    for (int n = 0; n < 2; ++n) {
      const SampleBuffer& line = *lines[n];
      EXPECT_EQ(line.size, c.length) << c.rate;
      EXPECT_GE(line.capacity, c.length) << c.rate;
      EXPECT_EQ(reinterpret_cast<std::uintptr_t>(line.data) % SampleBuffer::kAlignment, 0u);
      for (int i = 0; i < line.capacity; ++i) ASSERT_EQ(line.data[i], 0.0f) << c.rate << " " << i;
      bool listed = false;
      for (const RegisteredBuffer& entry : owner.regions.entries()) {
        listed = listed || (entry.start == line.data && entry.bytes == sizeof(float) * static_cast<std::size_t>(line.capacity));
      }
      EXPECT_TRUE(listed) << c.rate << " line " << n;
    }
    filter.reset();
    EXPECT_EQ(owner.regions.size(), 0u) << c.rate;
  }
}

TEST(DirectFilter, WithoutARegionListItListsNothing) {
  Owner owner(48000.0f, false);
  auto filter = std::make_unique<HvDirectFilter>(&owner.context);
  EXPECT_EQ(filter->lineLength, 1741);
  EXPECT_NE(filter->lineA.data, nullptr);
  EXPECT_NE(filter->lineB.data, nullptr);
  EXPECT_EQ(owner.regions.size(), 0u);
}

TEST(DirectFilter, PreparesTheGridsRateValuesAndCorner) {
  Owner owner(44100.0f);
  const HvDirectFilter filter(&owner.context);
  EXPECT_EQ(filter.context, &owner.context);
  EXPECT_EQ(filter.breakpointTableA, getFrequencyCoefficientTable());
  EXPECT_EQ(filter.breakpointTableB, getDampingCoefficientTable());
  EXPECT_EQ(filter.breakpointCountA, 121);
  EXPECT_EQ(filter.breakpointCountB, 121);
  for (int32_t word : filter.untouched) EXPECT_EQ(word, 0);

  const float rateValues[HvDirectFilter::kRateValueCount] = {
      -1.0f, -1.0f, 0.0f, 0.0f, static_cast<float>(2.0 / 44100.0), static_cast<float>(20.0 / 44100.0)};
  for (int i = 0; i < HvDirectFilter::kRateValueCount; ++i) EXPECT_EQ(filter.rateValues[i], rateValues[i]) << i;
  for (float value : filter.sectionValues) EXPECT_EQ(value, 0.0f);

  struct Set {
    int index;
    float value;
  };
  const Set set[] = {
      {HvDirectFilter::kEightSeventeenthsRate, 20752.941f}, {HvDirectFilter::kRateOver24576, 1.7944336f},
      {HvDirectFilter::kRadiansPerSample, 1.4247596e-4f},   {HvDirectFilter::kFortyFive, 45.0f},
      {HvDirectFilter::kSamplesPerMs, 44.1f},
  };
  for (int i = 0; i < HvDirectFilter::kFilterValueCount; ++i) {
    float expected = 0.0f;
    for (const Set& s : set) expected = s.index == i ? s.value : expected;
    if (i == HvDirectFilter::kQuarterTurn) continue;
    EXPECT_FLOAT_EQ(filter.filterValues[i], expected) << i;
  }
  // One float step above π / 2, as the value was always written.
  EXPECT_EQ(filter.filterValues[HvDirectFilter::kQuarterTurn], std::nextafter(static_cast<float>(M_PI / 2.0), 2.0f));

  const DampingCornerSeries expected = dampingCornerSeriesAt(44100.0f);
  EXPECT_EQ(filter.corner.corner, 6000.0f);
  EXPECT_EQ(filter.corner.t, expected.t);
  EXPECT_EQ(filter.corner.inputGain, expected.inputGain);
  EXPECT_EQ(filter.corner.feedback, expected.feedback);
  EXPECT_NEAR(filter.corner.x, 6000.0 * 3.14159 / 44100.0, 1e-6);
  for (float value : filter.cornerState) EXPECT_EQ(value, 0.0f);
  for (float value : filter.lastValues) EXPECT_EQ(value, 0.0f);
  EXPECT_EQ(filter.firstWord, 0);
  EXPECT_EQ(filter.lineWord, 0);
}

TEST(DirectFilter, TheCornerStaysAt6000HzAtEveryRate) {
  for (float rate : {11050.0f, 22050.0f, 196000.0f}) {
    Owner owner(rate);
    const HvDirectFilter filter(&owner.context);
    EXPECT_EQ(filter.corner.corner, 6000.0f) << rate;
    EXPECT_EQ(filter.corner.t, dampingCornerSeriesAt(rate).t) << rate;
  }
}

}  // namespace
