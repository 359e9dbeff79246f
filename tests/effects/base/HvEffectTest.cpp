// The effect base: what every effect of the library inherits unchanged.

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <string>
#include <vector>

#include "effects/base/HvEffect.h"
#include "foundation/HvBPMChangeInterface.h"
#include "foundation/HvSystemInfo.h"
#include "foundation/NoteValueTables.h"
#include "foundation/RegisteredBufferList.h"

namespace {

// Opens the base's fields to the tests and logs what setParameter is handed.
class ProbeEffect : public HvEffect {
 public:
  ProbeEffect(int count, HvSystemInfo* context, const NoteValueSplit* sync = nullptr)
      : HvEffect(7, count, context, sync) {}
  void setParameter(int index, float value) override {
    applied.emplace_back(index, value);
    HvEffect::setParameter(index, value);
  }
  using HvEffect::dryGain;
  using HvEffect::memoryRegions;
  using HvEffect::mix;
  using HvEffect::setName;
  using HvEffect::setParameterName;
  using HvEffect::syncMode;
  using HvEffect::wetGain;
  std::vector<std::pair<int, float>> applied;
};

struct EffectBase : ::testing::Test {
  RegisteredBufferList regions;
  TempoListenerList listeners;
  HvSystemInfo context{4, &regions, &listeners};
};

TEST_F(EffectBase, NewBaseReportsStoredHalvesAndZeroCurrentValues) {
  ProbeEffect effect(3, &context);
  EXPECT_STREQ(effect.getName(), "HvEffect unspecified");
  EXPECT_EQ(effect.getId(), 7);
  EXPECT_EQ(effect.memoryRegions, &regions);
  EXPECT_FLOAT_EQ(effect.mix, 0.5f);
  EXPECT_EQ(effect.dryGain, 0.70710677f);
  for (int i = 0; i < 3; ++i) {
    EXPECT_EQ(effect.getParameter(i), 0.5f) << i;
    EXPECT_EQ(effect.getValue(i), 0.0f) << i;
    char text[kEffectNameSize];
    effect.getParameterName(i, text);
    EXPECT_STREQ(text, "no name set");
  }
  EXPECT_TRUE(effect.applied.empty());
}

TEST_F(EffectBase, IndicesOutsideTheParametersAreUnusedAndChangeNothing) {
  ProbeEffect effect(3, &context);
  for (int index : {-1, 3, 1 << 30}) {
    char text[kEffectNameSize];
    effect.getParameterName(index, text);
    EXPECT_STREQ(text, "unused") << index;
    EXPECT_EQ(effect.getParameter(index), 0.0f) << index;
    EXPECT_EQ(effect.getValue(index), 0.0f) << index;
    effect.HvEffect::setParameter(index, 0.9f);
    effect.setStoredValue(index, 0.9f);
    effect.setStoredValueAndApply(index, 0.9f);
    std::strcpy(text, "kept");
    effect.getValueDisplay(index, text, sizeof text);
    EXPECT_STREQ(text, "kept");
  }
  EXPECT_TRUE(effect.applied.empty());
  for (int i = 0; i < 3; ++i) EXPECT_EQ(effect.getParameter(i), 0.5f);
}

TEST_F(EffectBase, NoParametersMeansNoArrays) {
  for (int count : {0, -4}) {
    ProbeEffect effect(count, &context);
    EXPECT_EQ(effect.getParameterCount(), 0);
    char text[kEffectNameSize];
    effect.getParameterName(0, text);
    EXPECT_STREQ(text, "unused");
    EXPECT_EQ(effect.getParameter(0), 0.0f);
    effect.setSyncMode(2);
    EXPECT_EQ(effect.syncMode, 2);
    EXPECT_TRUE(effect.applied.empty());
  }
}

TEST_F(EffectBase, StoredValuesAndApplying) {
  ProbeEffect effect(2, &context);
  effect.setStoredValue(1, 0.25f);
  EXPECT_EQ(effect.getParameter(1), 0.25f);
  EXPECT_TRUE(effect.applied.empty());
  effect.setStoredValueAndApply(0, 0.75f);
  EXPECT_EQ(effect.getParameter(0), 0.75f);
  EXPECT_EQ(effect.getValue(0), 0.75f);
  ASSERT_EQ(effect.applied.size(), 1u);
  EXPECT_EQ(effect.applied[0], std::make_pair(0, 0.75f));
  // The current value and the stored value are apart: setParameter leaves getParameter.
  effect.setParameter(1, 0.1f);
  EXPECT_EQ(effect.getParameter(1), 0.25f);
  EXPECT_EQ(effect.getValue(1), 0.1f);
}

TEST_F(EffectBase, SyncModeReappliesEveryValueInOrderEvenWhenUnchanged) {
  ProbeEffect effect(3, &context);
  effect.setParameter(0, 0.1f);
  effect.setParameter(1, 0.2f);
  effect.setParameter(2, 0.3f);
  for (int round = 0; round < 2; ++round) {
    effect.applied.clear();
    effect.setSyncMode(1);
    const std::vector<std::pair<int, float>> expected{{0, 0.1f}, {1, 0.2f}, {2, 0.3f}};
    EXPECT_EQ(effect.applied, expected) << round;
  }
  effect.applied.clear();
  effect.reapplyValues();
  EXPECT_EQ(effect.applied.size(), 3u);
}

TEST_F(EffectBase, SyncListFollowsTheModeAndIsNullWithoutATable) {
  ProbeEffect plain(1, &context);
  EXPECT_EQ(plain.getSyncList(), nullptr);
  ProbeEffect synced(1, &context, &barNoteTable());
  for (int mode = 0; mode < 4; ++mode) {
    synced.setSyncMode(mode);
    EXPECT_EQ(synced.getSyncList(), barNoteTable().list(mode)) << mode;
  }
}

TEST_F(EffectBase, EqualPowerMix) {
  struct Case {
    float mix, dry, wet;
  };
  ProbeEffect effect(0, &context);
  for (const Case& c : {Case{0.0f, 1.0f, 0.0f}, Case{0.5f, 0.70710677f, 0.70710677f}, Case{1.0f, 0.0f, 1.0f}}) {
    effect.setMix(c.mix);
    EXPECT_EQ(effect.mix, c.mix);
    EXPECT_EQ(effect.dryGain, c.dry) << c.mix;
    EXPECT_EQ(effect.wetGain, c.wet) << c.mix;
  }
  // Outside 0..1 the mix is kept as given while the gains stay finite.
  effect.setMix(1.5f);
  EXPECT_EQ(effect.mix, 1.5f);
  EXPECT_EQ(effect.dryGain, 0.0f);
  EXPECT_EQ(effect.wetGain, 1.0f);
  effect.setMix(std::nanf(""));
  EXPECT_EQ(effect.dryGain, 1.0f);
  EXPECT_EQ(effect.wetGain, 0.0f);
}

TEST_F(EffectBase, NamesAreCopiedBounded) {
  ProbeEffect effect(1, &context);
  const std::string longName(40, 'x');
  effect.setName(longName.c_str());
  EXPECT_EQ(std::string(effect.getName()), std::string(31, 'x'));
  effect.setParameterName(0, longName.c_str());
  char text[kEffectNameSize + 4];
  std::memset(text, '#', sizeof text);
  effect.getParameterName(0, text);
  EXPECT_EQ(std::string(text), std::string(31, 'x'));
  EXPECT_EQ(text[kEffectNameSize], '#');  // nothing written past the 32 bytes
}

TEST_F(EffectBase, FixedAnswersOfTheBase) {
  ProbeEffect effect(1, &context);
  float left = 0.3f;
  float right = -0.3f;
  effect.process(&left, &right, 1);
  effect.processWet(&left, &right, 1);
  effect.processFrame(&left, &right);
  EXPECT_EQ(left, 0.3f);
  EXPECT_EQ(right, -0.3f);
  EXPECT_EQ(effect.getOption(0), 0);
  EXPECT_EQ(effect.start(), 1);
  EXPECT_FALSE(effect.getPropertyFlag());
  EXPECT_FALSE(effect.hasFeature(3));
  EXPECT_EQ(effect.getInfo(0), 0.0f);
  EXPECT_EQ(effect.spareHook2(1), 0);
  EXPECT_EQ(effect.spareHook4(), 0);
  EXPECT_EQ(effect.spareHook5(), 0);
  EXPECT_EQ(effect.spareHook8(1, 2), 1);
  std::vector<std::string> names;
  effect.getValueNames(0, names);
  EXPECT_TRUE(names.empty());
  char text[16];
  effect.getParameterDisplay(0, 0.25f, text, sizeof text);
  EXPECT_STREQ(text, "0.250000");
  effect.getParameterDisplay(0, 1e30f, text, sizeof text);
  EXPECT_EQ(std::strlen(text), sizeof text - 1);  // cut to the buffer
  effect.setParameter(0, 0.5f);
  effect.getValueDisplay(0, text, sizeof text);
  EXPECT_STREQ(text, "0.500000");
  RegisteredBufferList other;
  effect.setMemoryRegions(&other);
  EXPECT_EQ(effect.memoryRegions, &other);
}

class Listener : public HvBPMChangeInterface {};

TEST(BpmListeners, RemoveErasesOnlyTheFirstMatchAndToleratesAbsence) {
  Listener a;
  Listener b;
  TempoListenerList list;
  addBpmListener(&list, &a);
  addBpmListener(&list, &b);
  addBpmListener(&list, &a);
  removeBpmListener(&list, &a);
  ASSERT_EQ(list.size(), 2u);
  EXPECT_EQ(list.entries()[0], &b);
  EXPECT_EQ(list.entries()[1], &a);
  Listener absent;
  removeBpmListener(&list, &absent);
  EXPECT_EQ(list.size(), 2u);
  addBpmListener(nullptr, &a);
  removeBpmListener(nullptr, &a);
}

}  // namespace
