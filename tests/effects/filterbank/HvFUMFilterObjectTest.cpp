// The filter bank's object: its names, defaults and own mix, the six lines
// in the region list at construction, after rate changes and at
// destruction, the rate constants, and what a new filter does to audio.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <vector>

#include "tests/effects/filterbank/FilterBankRig.h"

namespace {

using namespace filterbank_tests;

std::vector<const SampleBuffer*> linesOf(FilterProbe& filter) {
  return {&filter.comb.bufferLeft,      &filter.comb.bufferRight,      &filter.dualCombA.bufferLeft,
          &filter.dualCombA.bufferRight, &filter.dualCombB.bufferLeft, &filter.dualCombB.bufferRight};
}

bool allZero(const SampleBuffer& line) {
  return std::all_of(line.data, line.data + line.capacity, [](float x) { return x == 0.0f; });
}

TEST(HvFUMFilter, IsBuiltWithItsNamesDefaultsAndNetworkSelection) {
  TestContext rig;
  FilterProbe filter(&rig.context);
  EXPECT_STREQ(filter.getName(), "filter");
  const char* names[] = {"cut", "res", "ft10", "vm", "unused"};
  const float stored[] = {0.0f, 1.0f, 0.11f, 0.1499f, 0.0f};
  for (int i = 0; i < 5; ++i) {
    char name[kEffectNameSize] = {};
    filter.getParameterName(i, name);
    EXPECT_STREQ(name, names[i]) << i;
    EXPECT_EQ(filter.getParameter(i), stored[i]) << i;
  }
  EXPECT_EQ(filter.filterType, 1);
  EXPECT_EQ(filter.filterTypeB, 1);
  EXPECT_EQ(filter.vmMode, 0);
  EXPECT_TRUE(filter.getPropertyFlag());
  EXPECT_EQ(filter.getStatus(), kStatusReady);

  filter.setMix(0.3f);
  EXPECT_EQ(filter.mixTarget, 0.3f);
  EXPECT_EQ(filter.mix, 0.5f);
  EXPECT_EQ(filter.wetGain, std::sqrt(0.5f));
  EXPECT_EQ(filter.dryGain, std::sqrt(0.5f));
  filter.setMix(std::nanf(""));
  EXPECT_EQ(filter.mixTarget, 0.0f);

  filter.setParameter(0, 0.7f);
  EXPECT_EQ(filter.getParameter(0), 0.0f);
  EXPECT_EQ(filter.getValue(0), 0.7f);

  char text[16] = "untouched";
  for (int index : {-1, 0, 3, 4}) {
    filter.getParameterDisplay(index, 0.25f, text, sizeof text);
    EXPECT_STREQ(text, "untouched");
  }
}

TEST(HvFUMFilter, EntersItsSixLinesAndLeavesThemAtDestruction) {
  struct Case {
    float rate;
    int combLength;
    int dualLength;
  };
  for (const Case& c : {Case{44100.0f, 500, 512}, Case{88200.0f, 1000, 1024}}) {
    TestContext rig(c.rate);
    {
      FilterProbe filter(&rig.context);
      EXPECT_EQ(filter.comb.length, static_cast<uint32_t>(c.combLength));
      EXPECT_EQ(filter.dualCombA.length, static_cast<uint32_t>(c.dualLength));
      EXPECT_EQ(filter.dualCombB.length, static_cast<uint32_t>(c.dualLength));
      const std::vector<const SampleBuffer*> lines = linesOf(filter);
      ASSERT_EQ(rig.regions.size(), 6u);
      for (std::size_t i = 0; i < lines.size(); ++i) {
        const int length = i < 2 ? c.combLength : c.dualLength;
        EXPECT_EQ(lines[i]->capacity, length) << i;
        EXPECT_EQ(lines[i]->size, length) << i;
        EXPECT_EQ(reinterpret_cast<std::uintptr_t>(lines[i]->data) % 16, 0u) << i;
        const auto entry = std::find_if(rig.regions.entries().begin(), rig.regions.entries().end(),
                                        [&](const auto& e) { return e.start == lines[i]->data; });
        ASSERT_NE(entry, rig.regions.entries().end()) << i;
        EXPECT_EQ(entry->bytes, sizeof(float) * static_cast<std::size_t>(length)) << i;
      }
    }
    EXPECT_EQ(rig.regions.size(), 0u) << c.rate;
  }
}

TEST(HvFUMFilter, LinesOnlyGrowAndEveryRateChangeClearsThemWhole) {
  TestContext rig(48000.0f);
  FilterProbe filter(&rig.context);
  EXPECT_EQ(filter.comb.length, 544u);
  EXPECT_EQ(filter.dualCombA.length, 557u);
  const auto fill = [&] {
    for (const SampleBuffer* line : linesOf(filter)) std::fill(line->data, line->data + line->capacity, 0.25f);
  };
  fill();
  rig.context.setSampleRate(44100.0f);
  filter.reset();
  filter.sampleRateChanged(false);
  filter.start();
  EXPECT_EQ(filter.comb.length, 500u);
  EXPECT_EQ(filter.dualCombA.length, 512u);
  EXPECT_EQ(filter.dualCombB.length, 512u);
  for (const SampleBuffer* line : linesOf(filter)) {
    const int kept = line == &filter.comb.bufferLeft || line == &filter.comb.bufferRight ? 544 : 557;
    EXPECT_EQ(line->capacity, kept);
    EXPECT_TRUE(allZero(*line));
  }
  EXPECT_EQ(rig.regions.size(), 6u);
  fill();
  filter.sampleRateChanged(false);
  for (const SampleBuffer* line : linesOf(filter)) EXPECT_TRUE(allZero(*line));
  EXPECT_EQ(filter.comb.length, 500u);
  EXPECT_EQ(filter.getStatus(), kStatusReady);
}

TEST(HvFUMFilter, RateConstants) {
  struct Case {
    float rate;
    float k;
    float inputGain;
    float feedback;
  };
  for (const Case& c : {Case{44100.0f, 0.47247833f, 0.6791271f, -0.52752167f},
                        Case{11050.0f, 22.619324f, 0.042338215f, 21.619324f}}) {
    TestContext rig(c.rate);
    FilterProbe filter(&rig.context);
    EXPECT_FLOAT_EQ(filter.combDamping.dampingOutputGain, c.k) << c.rate;
    EXPECT_FLOAT_EQ(filter.combDamping.dampingInputGain, c.inputGain) << c.rate;
    EXPECT_FLOAT_EQ(filter.combDamping.dampingFeedback, c.feedback) << c.rate;
    EXPECT_EQ(filter.dualCombDamping.dampingOutputGain, filter.combDamping.dampingOutputGain);
  }
  TestContext rig;
  FilterProbe filter(&rig.context);
  for (int n = 1; n <= 18; ++n) EXPECT_FLOAT_EQ(filter.sectionStage(n).columnScale, 0.00045351475f) << n;
  for (const SampleHold* hold : {&filter.singleType8.sampler, &filter.singleType9.sampler,
                                 &filter.dualType8.sampler.first, &filter.dualType9.sampler.first}) {
    EXPECT_FLOAT_EQ(hold->holdStepPerHertz, 4.5351473e-5f);
  }
  EXPECT_FLOAT_EQ(filter.combSamplesPerMs, 44.100002f);
  EXPECT_EQ(filter.dualCombSamplesPerMs, filter.combSamplesPerMs);
  EXPECT_EQ(filter.clipHigh, 2.0f);
  EXPECT_EQ(filter.clipLow, -2.0f);
  EXPECT_EQ(filter.saturationAmount, 0.25f);
}

TEST(HvFUMFilter, ANewFilterPassesItsFirstBlockAndThenFadesToSilence) {
  TestContext rig;
  FilterProbe filter(&rig.context);
  std::vector<float> left = noise(200, 1, 0.5f), right = noise(200, 2, 0.5f);
  const std::vector<float> dryLeft = left, dryRight = right;
  filter.process(left.data(), right.data(), 200);
  EXPECT_EQ(std::memcmp(left.data(), dryLeft.data(), sizeof(float) * 200), 0);
  EXPECT_EQ(std::memcmp(right.data(), dryRight.data(), sizeof(float) * 200), 0);

  // "cut" never moved: no pass, no input gain, so the wet signal is silence
  // and the output is the dry signal scaled down as the mix rises.
  filter.smoothParameters();
  filter.process(left.data(), right.data(), 200);
  EXPECT_EQ(filter.inputGain, 0.0f);
  EXPECT_EQ(filter.sectionStage(2).section.frequencyCoefficient, 0.0f);
  EXPECT_NEAR(filter.mixCurrent, 1.0f, 2e-6f);
  for (int i = 0; i < 200; ++i) {
    const double mix = std::min(1.0, 0.005 * (i + 1));
    const double y = (1.0 - mix) * static_cast<double>(dryLeft[static_cast<std::size_t>(i)]);
    EXPECT_NEAR(left[static_cast<std::size_t>(i)], (1.0 - 0.25 * std::fabs(y)) * y, 1e-6) << i;
  }
  std::vector<float> more = noise(200, 3, 0.5f), moreRight = noise(200, 4, 0.5f);
  runBlocks(filter, rig.context, more, moreRight);
  for (float x : more) EXPECT_LT(std::fabs(x), 1e-12f);
}

TEST(HvFUMFilter, ResetKeepsEveryState) {
  TestContext rig;
  FilterProbe filter(&rig.context);
  filter.setMix(1.0f);
  filter.setParameter(0, 0.5f);
  select(filter, {0, 6});
  std::vector<float> left = noise(2000, 5, 0.5f), right = noise(2000, 6, 0.5f);
  runBlocks(filter, rig.context, left, right);
  const float high = filter.singleType1.b.left.high;
  const std::vector<float> line(filter.comb.bufferLeft.data, filter.comb.bufferLeft.data + 500);
  const uint32_t write = filter.comb.writeIndex;
  filter.reset();
  EXPECT_EQ(filter.singleType1.b.left.high, high);
  EXPECT_EQ(filter.comb.writeIndex, write);
  EXPECT_TRUE(std::equal(line.begin(), line.end(), filter.comb.bufferLeft.data));
}

}  // namespace
