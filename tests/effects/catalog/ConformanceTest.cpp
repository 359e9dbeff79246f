// What every effect of the catalog must do the same way: its names, the
// answers for indices outside its table, storing nothing for them, living on
// a context without lists, and leaving the context's lists as it found them.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "effects/base/HvEffect.h"
#include "foundation/HvBPMChangeInterface.h"
#include "foundation/HvSystemInfo.h"
#include "foundation/RegisteredBufferList.h"
#include "tests/effects/catalog/CatalogRuns.h"
#include "tests/support/ScriptedInteraction.h"

namespace {

using namespace catalog_runs;

class Conformance : public ::testing::TestWithParam<std::string> {
 protected:
  const EffectEntry& entry() const { return entryOf(GetParam()); }
  // Unknown-index reports go to the scripted handler, not to stderr.
  testing_support::ScriptedInteraction interaction;
};

TEST_P(Conformance, NamesAreTheEntrysAndEveryParameterIsNamed) {
  HvSystemInfo context(4, nullptr, nullptr);
  std::unique_ptr<HvEffect> effect = entry().create(1, &context, nullptr);
  EXPECT_STREQ(effect->getName(), entry().name.c_str());
  for (int i = 0; i < effect->getParameterCount(); ++i) {
    char text[kEffectNameSize];
    std::memset(text, 'x', sizeof text);
    effect->getParameterName(i, text);
    ASSERT_NE(std::memchr(text, '\0', sizeof text), nullptr) << i;
    EXPECT_GT(std::strlen(text), 0u) << i;
    const std::vector<int>& unnamed = entry().unnamedParameters;
    if (std::find(unnamed.begin(), unnamed.end(), i) != unnamed.end()) {
      EXPECT_STREQ(text, "no name set") << i;
    } else {
      EXPECT_STRNE(text, "no name set") << i;
    }
    EXPECT_STRNE(text, "unused") << i;
  }
}

TEST_P(Conformance, IndicesOutsideTheTableAnswerUnusedAndStoreNothing) {
  HvSystemInfo context(4, nullptr, nullptr);
  std::unique_ptr<HvEffect> effect = entry().create(1, &context, nullptr);
  const int count = effect->getParameterCount();
  std::vector<float> values, stored;
  for (int i = 0; i < count; ++i) {
    values.push_back(effect->getValue(i));
    stored.push_back(effect->getParameter(i));
  }
  for (int index : {-1, count}) {
    char text[kEffectNameSize] = {};
    effect->getParameterName(index, text);
    EXPECT_STREQ(text, "unused") << index;
    EXPECT_EQ(effect->getParameter(index), 0.0f) << index;
  }
  for (float v : {0.25f, 1.0f}) effect->setParameter(count, v);
  for (int i = 0; i < count; ++i) {
    EXPECT_EQ(effect->getValue(i), values[static_cast<std::size_t>(i)]) << i;
    EXPECT_EQ(effect->getParameter(i), stored[static_cast<std::size_t>(i)]) << i;
  }
}

TEST_P(Conformance, RunsOnAContextWithoutLists) {
  HvSystemInfo context(4, nullptr, nullptr);
  std::unique_ptr<HvEffect> effect = entry().create(1, &context, nullptr);
  std::vector<float> left(1000), right(1000);
  fillNoise(left, 1);
  fillNoise(right, 2);
  effect->setMix(0.5f);
  runEffectBlocks(*effect, primaryOperation(entry()), left.data(), right.data(), 1000, chunkLimitOf(context));
  SignalCheck check;
  check.add(left);
  check.add(right);
  EXPECT_TRUE(check.clean()) << check.describe();
  effect.reset();
}

TEST_P(Conformance, DestructionRestoresTheListsItFound) {
  RegisteredBufferList regions;
  TempoListenerList listeners;
  HvSystemInfo context(4, &regions, &listeners);
  // Entries of others before and after the effect's own keep their places.
  HvBPMChangeInterface before, after;
  float ownerBlock[4] = {};
  listeners.add(&before);
  regions.add(ownerBlock, sizeof ownerBlock);
  std::unique_ptr<HvEffect> effect = entry().create(1, &context, nullptr);
  listeners.add(&after);
  EXPECT_EQ(listeners.size(), entry().tempoListener ? 3u : 2u);
  std::vector<float> left(400), right(400);
  fillNoise(left, 3);
  runEffectBlocks(*effect, primaryOperation(entry()), left.data(), right.data(), 400, chunkLimitOf(context));
  effect.reset();
  EXPECT_EQ(listeners.entries(), (std::vector<HvBPMChangeInterface*>{&before, &after}));
  ASSERT_EQ(regions.size(), 1u);
  EXPECT_EQ(regions.entries()[0].start, ownerBlock);
}

TEST_P(Conformance, EveryProcessOperationItHasRuns) {
  for (ProcessOperation operation : {ProcessOperation::full, ProcessOperation::wet, ProcessOperation::frame}) {
    RunOptions options = optionsFor(entry(), "active");
    options.process = operation;
    if (!entryUsageProblem(entry(), options).empty()) continue;
    std::unique_ptr<EffectRig> rig = startedRig(entry(), 44100.0f, options);
    ASSERT_NE(rig, nullptr);
    SignalCheck check;
    runNoiseThenSilence(*rig, 22050, 22050, 4, check);
    EXPECT_TRUE(check.clean()) << static_cast<int>(operation) << ": " << check.describe();
  }
}

INSTANTIATE_TEST_SUITE_P(Catalog, Conformance, ::testing::ValuesIn(catalogKeys()),
                         [](const auto& info) { return testNameOf(info.param); });

}  // namespace
