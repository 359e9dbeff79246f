// An effect on a rig of its own: the order of the start settings, blocks
// and timed actions, and what is checked against the effect's entry.

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "effects/base/BlockRunner.h"
#include "effects/base/HvEffect.h"
#include "effects/builtin/HvDelay16.h"
#include "effects/catalog/EffectCatalog.h"
#include "effects/catalog/EffectRig.h"

namespace {

const EffectEntry& delayEntry() { return *findEffectEntry("HvDelay16"); }

RunOptions optionsOf(const std::vector<std::string>& arguments) {
  RunOptions options;
  EXPECT_EQ(parseRunOptions(arguments, options), "");
  return options;
}

TEST(EffectRig, BuildsTheContextTheRunAsks) {
  EffectRig rig(delayEntry(), 96000.0f, optionsOf({"--tempo", "90"}));
  EXPECT_EQ(rig.context().sampleRate, 96000.0f);
  EXPECT_EQ(rig.context().tempo, 90.0);
  EXPECT_EQ(rig.context().tickLength, 200);
  EXPECT_EQ(rig.context().bufferOwner, &rig.regions());
  EXPECT_EQ(rig.context().tempoListeners, &rig.listeners());
  EXPECT_EQ(rig.listeners().size(), 1u);
  EXPECT_EQ(rig.blockFrames(), 200);
}

TEST(EffectRig, NamesResolveByPrintedNameOrIndex) {
  for (const char* name : {"Feedback", "2"}) {
    EffectRig rig(delayEntry(), 44100.0f, optionsOf({"--set", std::string(name) + "=0.25", "--mix", "none"}));
    ASSERT_EQ(rig.resolveNames(), "") << name;
    rig.applyStartSettings();
    EXPECT_EQ(rig.effect().getValue(2), 0.25f) << name;
    EXPECT_EQ(static_cast<HvDelay16&>(rig.effect()).getCurrentMix(), 0.0);
  }
  for (const char* name : {"feedback", "3", "-1", "Feedback "}) {
    EffectRig rig(delayEntry(), 44100.0f, optionsOf({"--set", std::string(name) + "=0.25"}));
    EXPECT_NE(rig.resolveNames(), "") << name;
  }
  EffectRig timed(delayEntry(), 44100.0f, optionsOf({"--at", "1:Nope=0"}));
  EXPECT_NE(timed.resolveNames(), "");
}

TEST(EffectRig, EntryChecksNameWhatTheEffectLacks) {
  EXPECT_NE(entryUsageProblem(delayEntry(), optionsOf({"--process", "wet"})), "");
  EXPECT_NE(entryUsageProblem(delayEntry(), optionsOf({"--process", "frame"})), "");
  EXPECT_NE(entryUsageProblem(delayEntry(), optionsOf({"--option", "0=1"})), "");
  EXPECT_EQ(entryUsageProblem(delayEntry(), optionsOf({"--table", "bar", "--sync", "3"})), "");
  EffectEntry formOne = delayEntry();
  formOne.form = ConstructorForm::contextOnly;
  formOne.options = {{0, 0, 1, "0 free, 1 synced"}};
  EXPECT_NE(entryUsageProblem(formOne, optionsOf({"--table", "whole"})), "");
  EXPECT_EQ(entryUsageProblem(formOne, optionsOf({"--table", "none", "--option", "0=1"})), "");
  EXPECT_NE(entryUsageProblem(formOne, optionsOf({"--option", "0=2"})), "");
}

TEST(EffectRig, TimedActionsActFromTheFirstBlockAtOrAfterTheirTime) {
  // Feedback 0 from 1.0 s: with 300-frame blocks the block starting at
  // 44,100 is the first that can carry it.
  const RunOptions options = optionsOf({"--block", "300", "--at", "1.0:Feedback=0", "--at", "0.5:Feedback=0.5"});
  EffectRig rig(delayEntry(), 44100.0f, options);
  ASSERT_EQ(rig.resolveNames(), "");
  rig.applyStartSettings();
  EXPECT_EQ(rig.dueFrame(1.0), 44100);
  EXPECT_EQ(rig.dueFrame(0.1), 4410);
  EXPECT_EQ(rig.dueFrame(1.0 / 44100.0 * 2.5), 3);
  std::vector<float> left(300), right(300);
  const float start = rig.effect().getValue(2);
  long frame = 0;
  while (frame < 44100) {
    rig.run(left.data(), right.data(), 300);
    frame += 300;
    const long blockStart = frame - 300;
    const float expected = blockStart < 22050 ? start : 0.5f;
    ASSERT_EQ(rig.effect().getValue(2), expected) << frame;
  }
  EXPECT_EQ(frame, 44100);
  EXPECT_EQ(rig.effect().getValue(2), 0.5f);
  rig.run(left.data(), right.data(), 300);
  EXPECT_EQ(rig.effect().getValue(2), 0.0f);
}

class CountingListener : public HvBPMChangeInterface {
 public:
  void bpmChanged() override { ++calls; }
  int calls = 0;
};

TEST(EffectRig, ATempoActionNotifiesEveryListenerOnce) {
  EffectRig rig(delayEntry(), 44100.0f, optionsOf({"--at", "1.0:tempo=90"}));
  ASSERT_EQ(rig.resolveNames(), "");
  rig.applyStartSettings();
  CountingListener first, second;
  rig.listeners().add(&first);
  rig.listeners().add(&second);
  auto& delay = static_cast<HvDelay16&>(rig.effect());
  const double before = delay.getTargetTimeLeft();
  std::vector<float> left(88200), right(88200);
  rig.run(left.data(), right.data(), 88200);
  EXPECT_EQ(first.calls, 1);
  EXPECT_EQ(second.calls, 1);
  EXPECT_EQ(rig.context().tempo, 90.0);
  EXPECT_NEAR(delay.getTargetTimeLeft(), before * 120.0 / 90.0, 1.0);
  rig.listeners().remove(&first);
  rig.listeners().remove(&second);
}

TEST(EffectRig, RunsEqualTheBlockRunnerOnItsOwnEffect) {
  const RunOptions options = optionsOf({"--set", "Feedback=0.3", "--block", "64"});
  EffectRig rig(delayEntry(), 44100.0f, options);
  ASSERT_EQ(rig.resolveNames(), "");
  rig.applyStartSettings();
  std::vector<float> left(20000), right(20000);
  for (std::size_t i = 0; i < left.size(); ++i) {
    left[i] = static_cast<float>(i % 97) / 97.0f - 0.5f;
    right[i] = static_cast<float>(i % 89) / 89.0f - 0.5f;
  }
  std::vector<float> ownLeft = left, ownRight = right;
  rig.run(left.data(), right.data(), 20000);

  RegisteredBufferList regions;
  TempoListenerList listeners;
  HvSystemInfo context(4, &regions, &listeners);
  context.setTickLength(200);
  HvDelay16 delay(1, &context, nullptr);
  delay.setParameter(2, 0.3f);
  delay.setMix(0.5f);
  for (long done = 0; done < 20000; done += 64) {
    const long n = std::min(64L, 20000 - done);
    runEffectBlocks(delay, ProcessOperation::full, ownLeft.data() + done, ownRight.data() + done, n, 200);
  }
  EXPECT_EQ(left, ownLeft);
  EXPECT_EQ(right, ownRight);
}

}  // namespace
