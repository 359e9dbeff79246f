// The frame every time-based effect shares, through an effect of the tests
// built from its pieces: constructor forms, lists, reports, triggers, note
// values, the control step, glides, the equal-power mix glide and displays.

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "effects/base/TriggerValue.h"
#include "foundation/LibraryGlobals.h"
#include "foundation/NoteValueTables.h"
#include "foundation/RegisteredBufferList.h"
#include "tests/effects/base/FrameStandIn.h"
#include "tests/support/ScriptedInteraction.h"

namespace {

struct Frame : ::testing::Test {
  RegisteredBufferList regions;
  TempoListenerList listeners;
  HvSystemInfo context{4, &regions, &listeners};

  void SetUp() override {
    context.setSampleRate(44100.0f);
    context.setTempo(120.0);
  }
};

TEST_F(Frame, FormThreeReplacesOnlyANullTable) {
  EXPECT_EQ(FrameStandIn(1, &context, nullptr).table(), &wholeNoteTable());
  EXPECT_EQ(FrameStandIn(1, &context, &barNoteTable()).table(), &barNoteTable());
  // Form 2 passes its table on as it is, null included.
  EXPECT_EQ(tableOrDefault(nullptr, halfNoteTable()), &halfNoteTable());
}

TEST_F(Frame, ContextsWithoutListsBuildAndDestroy) {
  HvSystemInfo bare(4, nullptr, nullptr);
  auto effect = std::make_unique<FrameStandIn>(1, &bare, nullptr);
  float left[8] = {}, right[8] = {};
  effect->smoothParameters();
  effect->process(left, right, 8);
  effect.reset();
  SUCCEED();
}

TEST_F(Frame, DestroyingOneOfThreeListenersRemovesOnlyItsOwnEntries) {
  const std::size_t regionsBefore = regions.size();
  auto first = std::make_unique<FrameStandIn>(1, &context, nullptr);
  auto second = std::make_unique<FrameStandIn>(2, &context, nullptr);
  auto third = std::make_unique<FrameStandIn>(3, &context, nullptr);
  ASSERT_EQ(listeners.size(), 3u);
  EXPECT_EQ(regions.size(), regionsBefore + 3);
  second.reset();
  const std::vector<HvBPMChangeInterface*> expected{first.get(), third.get()};
  EXPECT_EQ(listeners.entries(), expected);
  ASSERT_EQ(regions.size(), regionsBefore + 2);
  EXPECT_EQ(regions.entries()[0].start, first->state.data());
  EXPECT_EQ(regions.entries()[1].start, third->state.data());
  EXPECT_EQ(regions.entries()[1].bytes, sizeof third->state);
  first.reset();
  third.reset();
  EXPECT_EQ(listeners.size(), 0u);
  EXPECT_EQ(regions.size(), regionsBefore);
}

TEST_F(Frame, ReportsReachTheHandlerCaptionedWithTheProductName) {
  const ProductInfo product{"1.0.0.000", 4, "Pelkor"};
  initGuiLibrary(&product, 1, 1);
  testing_support::ScriptedInteraction interaction;
  FrameStandIn effect(1, &context, nullptr);
  effect.setParameter(FrameStandIn::kParameterCount, 0.5f);
  reportFixedText("unknown parameter called in HvBreverb");
  ASSERT_EQ(interaction.boxes.size(), 2u);
  EXPECT_EQ(interaction.boxes[0].text, "unknown parameter called in StandIn");
  EXPECT_EQ(interaction.boxes[1].text, "unknown parameter called in HvBreverb");
  for (const auto& box : interaction.boxes) {
    EXPECT_EQ(box.title, "Pelkor");
    EXPECT_EQ(box.style, win::kBoxOk);
  }
  // The report stores nothing.
  for (int i = 0; i < FrameStandIn::kParameterCount; ++i) EXPECT_EQ(effect.getValue(i), 0.0f);
}

TEST_F(Frame, TriggerActsOnChangesAndExactlyZeroStops) {
  FrameStandIn effect(1, &context, nullptr);
  struct Step {
    float value;
    int starts;
    int stops;
  };
  // Constructed at 0: a first 0 is no change.
  const Step steps[] = {{0.0f, 0, 0}, {1.0f, 1, 0}, {1.0f, 1, 0}, {0.5f, 2, 0}, {0.0f, 2, 1},
                        {-0.0f, 2, 1}, {1e-30f, 3, 1}, {std::nanf(""), 3, 2}, {0.0f, 3, 2}};
  for (const Step& step : steps) {
    effect.setParameter(1, step.value);
    EXPECT_EQ(effect.starts, step.starts) << step.value;
    EXPECT_EQ(effect.stops, step.stops) << step.value;
  }
}

TEST_F(Frame, NoteValuesPickTheirEntryForwardOrBackward) {
  FrameStandIn forward(1, &context, nullptr);
  FrameStandIn backward(2, &context, nullptr, NoteValueDirection::backward);
  // A bar is 88,200 samples at 120 BPM and 44.1 kHz; "1\128T" is 459.
  forward.setParameter(0, 0.0f);
  backward.setParameter(0, 1.0f);
  EXPECT_EQ(forward.timeSamples, 88200u);
  EXPECT_EQ(backward.timeSamples, 88200u);
  forward.setParameter(0, 1.0f);
  backward.setParameter(0, 0.0f);
  EXPECT_EQ(forward.timeSamples, 459u);
  EXPECT_EQ(backward.timeSamples, 459u);
  forward.setParameter(0, std::nanf(""));
  EXPECT_EQ(forward.timeSamples, 88200u);
  char text[32] = {};
  forward.getParameterDisplay(0, 1.0f, text, sizeof text);
  EXPECT_STREQ(text, "1\\128T");
}

TEST_F(Frame, SyncModeRemapsThroughItsList) {
  FrameStandIn effect(1, &context, nullptr);
  effect.setParameter(0, 1.0f);
  for (int mode = 0; mode < 4; ++mode) {
    effect.setSyncMode(mode);
    const NoteValueList* list = wholeNoteTable().list(mode);
    EXPECT_EQ(effect.timeSamples, list->samplesForValue(&context, 1.0f)) << mode;
    EXPECT_EQ(effect.getInfo(0), list->countFloat()) << mode;
  }
  effect.setSyncMode(1);
  EXPECT_EQ(effect.timeSamples, 689u);  // "1\128", the last plain value: a 32nd of 22,050
  EXPECT_EQ(effect.getInfo(1), 0.0f);
}

TEST_F(Frame, ValueNamesAppendTheListInTheOrderTheValueWalksIt) {
  FrameStandIn forward(1, &context, nullptr);
  FrameStandIn backward(2, &context, nullptr, NoteValueDirection::backward);
  forward.setSyncMode(1);
  backward.setSyncMode(1);
  const NoteValueList* list = wholeNoteTable().list(1);
  std::vector<std::string> names{"kept"};
  forward.getValueNames(0, names);
  ASSERT_EQ(names.size(), 1u + static_cast<std::size_t>(list->count()));
  EXPECT_EQ(names[0], "kept");
  EXPECT_EQ(names[1], "bar");
  EXPECT_EQ(names.back(), "1\\128");
  std::vector<std::string> reversed;
  backward.getValueNames(0, reversed);
  ASSERT_EQ(reversed.size(), static_cast<std::size_t>(list->count()));
  EXPECT_EQ(reversed.front(), "1\\128");
  EXPECT_EQ(reversed.back(), "bar");
  std::vector<std::string> untouched{"a"};
  forward.getValueNames(1, untouched);
  EXPECT_EQ(untouched, std::vector<std::string>{"a"});
}

TEST_F(Frame, TheLongestNoteValueOfATableIsItsWholeListsLongest) {
  EXPECT_EQ(longestNoteValueBeats(&wholeNoteTable()), 4.0);  // "bar"
  EXPECT_EQ(longestNoteValueBeats(&barNoteTable()), 16.0);   // "4 bars", after "Off"
  EXPECT_EQ(longestNoteValueBeats(&halfNoteTable()), 2.0);
  EXPECT_EQ(longestNoteValueBeats(nullptr), 0.0);
}

TEST_F(Frame, ControlStepRunsBeforeTheFirstFrameThenEveryTick) {
  context.setTickLength(32);
  FrameStandIn effect(1, &context, nullptr);
  std::vector<float> left(100), right(100);
  effect.process(left.data(), right.data(), 1);
  EXPECT_EQ(effect.controlSteps, 1);
  effect.process(left.data(), right.data(), 31);
  EXPECT_EQ(effect.controlSteps, 1);
  effect.process(left.data(), right.data(), 1);  // frame 33: 32 frames after the first step
  EXPECT_EQ(effect.controlSteps, 2);
  effect.process(left.data(), right.data(), 64);
  EXPECT_EQ(effect.controlSteps, 4);
}

TEST_F(Frame, GlideStepsInsideTheSnapWindowLandOnTheTarget) {
  struct Case {
    float distance;
    bool snaps;
  };
  // The window is −1e-7 < step < 1e-8 and the rate 0.005: distances
  // between −2e-5 and 2e-6 snap.
  const Case cases[] = {{1.9e-6f, true}, {2.1e-6f, false}, {-1.9e-5f, true}, {-2.1e-5f, false}, {0.0f, true}};
  for (const Case& c : cases) {
    float current = 0.5f;
    const float target = 0.5f + c.distance;
    const float step = frameGlideStep(target, current, 0.005f);
    EXPECT_EQ(step == 0.0f, c.snaps) << c.distance;
    EXPECT_EQ(current == target, c.snaps) << c.distance;
  }
  float current = 0.0f;
  EXPECT_EQ(frameGlideStep(1e-9f, current, 0.005f, kSymmetricSnapWindow), 0.0f);
  EXPECT_EQ(current, 1e-9f);
}

TEST_F(Frame, GlidesStopAtTheirTargetWhateverTheBlockLength) {
  FrameStandIn effect(1, &context, nullptr);
  effect.setMix(1.0f);
  effect.setParameter(2, 0.8f);
  std::vector<float> left(1000, 0.0f), right(1000, 0.0f);
  effect.smoothParameters();
  effect.process(left.data(), right.data(), 1000);  // five times the tick
  EXPECT_EQ(effect.level, 0.8f);
  for (float sample : left) EXPECT_LE(sample, 0.8f);
  effect.setParameter(2, 0.2f);
  effect.smoothParameters();
  effect.process(left.data(), right.data(), 1000);
  EXPECT_EQ(effect.level, 0.2f);
}

TEST_F(Frame, EqualPowerMixBlockEndsPartWayAndAnUnmovedMixKeepsItsGains) {
  FrameStandIn effect(1, &context, nullptr);
  std::vector<float> left(200), right(200);
  for (int n : {200, 64, 1}) {
    effect.mixGlide.current = 0.25f;
    effect.setMix(0.75f);
    effect.smoothParameters();
    const double m0 = 0.25;
    const double m1 = m0 + static_cast<double>(effect.mixGlide.step) * n;
    effect.process(left.data(), right.data(), n);
    const double fraction = static_cast<double>(n) / (n + 1.0);
    EXPECT_NEAR(effect.ramp.wet, std::sqrt(m0) + fraction * (std::sqrt(m1) - std::sqrt(m0)), 1e-9) << n;
    EXPECT_NEAR(effect.ramp.dry, std::sqrt(1 - m0) + fraction * (std::sqrt(1 - m1) - std::sqrt(1 - m0)), 1e-9) << n;
    EXPECT_FLOAT_EQ(effect.mixGlide.current, static_cast<float>(m1)) << n;
    // The next block starts from √m1.
    effect.smoothParameters();
    effect.process(left.data(), right.data(), 1);
    EXPECT_NEAR(effect.ramp.wet - effect.ramp.wetStep, std::sqrt(m1), 1e-6) << n;
  }
  // Settled: the gains stay constant through a block.
  effect.mixGlide.current = 0.75f;
  effect.smoothParameters();
  effect.process(left.data(), right.data(), 200);
  EXPECT_EQ(effect.ramp.wetStep, 0.0f);
  EXPECT_EQ(effect.ramp.dryStep, 0.0f);
  EXPECT_EQ(effect.ramp.wet, std::sqrt(0.75));
  EXPECT_EQ(effect.ramp.dry, std::sqrt(0.25));
}

TEST_F(Frame, MixGlideHoldsItsTargetAndNeverPassesIt) {
  EqualPowerMixGlide glide;
  for (float target : {2.0f, -1.0f, std::nanf("")}) {
    glide.current = 0.5f;
    glide.update(target, 0.005f);
    for (int block = 0; block < 10; ++block) {
      const MixGainRamp ramp = glide.beginBlock(1000);
      EXPECT_TRUE(std::isfinite(ramp.wet) && std::isfinite(ramp.dry)) << target;
    }
    EXPECT_EQ(glide.current, std::isnan(target) ? 0.0f : std::fmin(std::fmax(target, 0.0f), 1.0f)) << target;
  }
}

TEST_F(Frame, TheDryRampScalesABlockAndLeavesTheWetGainAlone) {
  EqualPowerMixGlide glide;
  glide.update(1.0f, 0.005f);
  MixGainRamp ramp = glide.beginBlock(200);
  const MixGainRamp start = ramp;
  std::vector<float> left(200, 1.0f), right(200, -1.0f);
  ramp.scaleByDry(left.data(), right.data(), 200);
  // The dry gain falls from 1 towards 0, one step before each frame.
  EXPECT_NEAR(left[0], start.dry + start.dryStep, 1e-7);
  EXPECT_NEAR(left[199], start.dry + 200.0 * start.dryStep, 1e-6);
  EXPECT_LT(left[199], 0.01f);
  EXPECT_EQ(right[199], -left[199]);
  EXPECT_EQ(ramp.wet, 0.0);
}

TEST_F(Frame, FollowingATriggerStopsOrStartsOnChangesOnly) {
  TriggerValue trigger;
  std::string seen;
  for (float value : {0.0f, 1.0f, 1.0f, 0.5f, 0.0f, std::nanf(""), 0.3f}) {
    followTrigger(trigger, value, [&] { seen += 'x'; }, [&] { seen += 's'; });
  }
  EXPECT_EQ(seen, "ssxs");
}

TEST_F(Frame, DisplayForms) {
  FrameStandIn effect(1, &context, nullptr);
  char text[32];
  effect.getParameterDisplay(2, 0.5f, text, sizeof text);
  EXPECT_STREQ(text, "50.00 %");
  writePlaceholderDisplay(text, sizeof text);
  EXPECT_STREQ(text, "todo");
  writePlaceholderDisplay(text, sizeof text, kCapitalPlaceholderDisplay);
  EXPECT_STREQ(text, "TODO");
  writeNoteValueDisplay(nullptr, 0.5f, NoteValueDirection::forward, text, sizeof text);
  EXPECT_STREQ(text, "");
}

}  // namespace
