// The delays' state-variable filter record: built on a context, its four
// states listed and unlisted, and a filter at f = 0 that stays put.

#include <gtest/gtest.h>

#include <memory>

#include "effects/base/StateVariableFilter.h"
#include "foundation/HvSystemInfo.h"
#include "foundation/RegisteredBufferList.h"

namespace {

TEST(StateVariableFilterRecord, BuildsFromResonanceAndKind) {
  HvSystemInfo context(4, nullptr, nullptr);
  StateVariableFilter lowPass(0, 0.11f, &context);
  EXPECT_NEAR(lowPass.damping, 0.89, 1e-7);
  EXPECT_EQ(lowPass.output, &lowPass.low);
  EXPECT_EQ(lowPass.memoryRegions, nullptr);
  StateVariableFilter highPass(1, 1.0f, &context);
  EXPECT_EQ(highPass.damping, 0.0);
  EXPECT_EQ(highPass.output, &highPass.high);
  for (double state : {highPass.low, highPass.high, highPass.band, highPass.f, highPass.spareState}) {
    EXPECT_EQ(state, 0.0);
  }
}

TEST(StateVariableFilterRecord, ListsItsFourStatesInOrderUntilDestroyed) {
  RegisteredBufferList regions;
  HvSystemInfo context(4, &regions, nullptr);
  float before[2] = {};
  regions.add(before, sizeof before);
  auto filter = std::make_unique<StateVariableFilter>(1, 0.5f, &context);
  ASSERT_EQ(regions.size(), 5u);
  const void* expected[] = {&filter->spareState, &filter->low, &filter->high, &filter->band};
  for (int i = 0; i < 4; ++i) {
    EXPECT_EQ(regions.entries()[static_cast<std::size_t>(i) + 1].start, expected[i]) << i;
    EXPECT_EQ(regions.entries()[static_cast<std::size_t>(i) + 1].bytes, 8u) << i;
  }
  filter->f = 0.3;
  filter->tick(0.7f);
  regions.zeroAll();
  EXPECT_EQ(filter->low, 0.0);
  EXPECT_EQ(filter->band, 0.0);
  filter.reset();
  ASSERT_EQ(regions.size(), 1u);
  EXPECT_EQ(regions.entries()[0].start, before);
}

TEST(StateVariableFilterRecord, AtZeroFrequencyPassesOrSilencesExactlyWithoutDrift) {
  HvSystemInfo context(4, nullptr, nullptr);
  StateVariableFilter highPass(1, 0.2f, &context);
  StateVariableFilter lowPass(0, 0.2f, &context);
  highPass.low = 0.5;  // left over from a frequency that went to 0
  bool exact = true;
  float x = 0.25f;
  for (long i = 0; i < 100000000; ++i) {
    x = -x * 0.999999f + (i % 7 == 0 ? 1e-30f : 0.0f);
    exact = exact && highPass.tick(x) == x && lowPass.tick(x) == 0.0f;
  }
  EXPECT_TRUE(exact);
  EXPECT_EQ(highPass.low, 0.0);
  EXPECT_EQ(lowPass.band, 0.0);
  EXPECT_EQ(lowPass.high, 0.0);
}

}  // namespace
