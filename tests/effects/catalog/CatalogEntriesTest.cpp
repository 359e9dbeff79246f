// The catalog itself: every entry is complete and consistent with the class
// it builds, and the first entry is the plug-in's delay.

#include <gtest/gtest.h>

#include <cmath>
#include <set>

#include "effects/base/HvEffect.h"
#include "effects/catalog/EffectCatalog.h"
#include "tests/effects/catalog/CatalogRuns.h"

namespace {

using namespace catalog_runs;

TEST(EffectCatalog, KeysAreUniqueAndFoundAgain) {
  std::set<std::string> keys;
  for (const EffectEntry& entry : effectCatalog()) {
    EXPECT_TRUE(keys.insert(entry.key).second) << entry.key;
    EXPECT_EQ(findEffectEntry(entry.key), &entry);
  }
  EXPECT_EQ(findEffectEntry("NoSuchEffect"), nullptr);
  EXPECT_EQ(effectCatalog().front().key, "HvDelay16");
}

class EveryEntry : public ::testing::TestWithParam<std::string> {};

TEST_P(EveryEntry, IsCompleteAndItsRecipesRun) {
  const EffectEntry& entry = entryOf(GetParam());
  EXPECT_FALSE(entry.name.empty());
  EXPECT_LE(entry.name.size(), 31u);
  EXPECT_FALSE(entry.description.empty());
  EXPECT_NE(entry.create, nullptr);
  EXPECT_NE(entry.processOperations & (kProcessFull | kProcessWet | kProcessFrame), 0u);
  EXPECT_EQ(entry.processOperations & ~(kProcessFull | kProcessWet | kProcessFrame), 0u);
  EXPECT_TRUE(std::isfinite(entry.tailSeconds) && entry.tailSeconds > 0.0);
  EXPECT_FALSE(entry.sox.effect.empty());
  for (const EffectOption& option : entry.options) EXPECT_LE(option.lowest, option.highest) << option.which;
  ASSERT_NE(findRecipe(entry, "active"), nullptr);
  ASSERT_NE(findRecipe(entry, "idle"), nullptr);
  for (const EffectRecipe& recipe : entry.recipes) {
    RunOptions options;
    ASSERT_NO_THROW(options = recipeOptions(entry, recipe.name)) << recipe.name;
    EXPECT_EQ(entryUsageProblem(entry, options), "") << recipe.name;
    EffectRig rig(entry, 44100.0f, options);
    EXPECT_EQ(rig.resolveNames(), "") << recipe.name;
    // The tail test takes only the timed actions of a release.
    if (recipe.name == "release") {
      EXPECT_TRUE(options.sets.empty() && !options.timed.empty());
    }
  }
}

TEST_P(EveryEntry, DescribesTheClassItBuilds) {
  const EffectEntry& entry = entryOf(GetParam());
  RegisteredBufferList regions;
  TempoListenerList listeners;
  HvSystemInfo context(4, &regions, &listeners);
  std::unique_ptr<HvEffect> effect = entry.create(1, &context, nullptr);
  EXPECT_STREQ(effect->getName(), entry.name.c_str());
  EXPECT_EQ(listeners.size(), entry.tempoListener ? 1u : 0u);
}

INSTANTIATE_TEST_SUITE_P(Catalog, EveryEntry, ::testing::ValuesIn(catalogKeys()),
                         [](const auto& info) { return testNameOf(info.param); });

TEST(EffectCatalog, TheBuiltInDelayIsTheFirstEntry) {
  const EffectEntry& delay = entryOf("HvDelay16");
  EXPECT_EQ(delay.name, "Delay16");
  EXPECT_EQ(delay.form, ConstructorForm::withTable);
  EXPECT_EQ(delay.processOperations, kProcessFull);
  EXPECT_TRUE(delay.tempoListener);
  EXPECT_NE(findRecipe(delay, "feedback at 1"), nullptr);
  EXPECT_EQ(delay.sox.effect, "echo");
  EXPECT_TRUE(delay.sox.counterpart);
}

}  // namespace
