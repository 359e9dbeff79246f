// The built-in tempo-synced stereo delay.

#include <gtest/gtest.h>

#include <algorithm>
#include <cfloat>
#include <cmath>
#include <cstring>
#include <ostream>
#include <vector>

#include "effects/builtin/HvDelay16.h"
#include "foundation/HvBPMChangeInterface.h"
#include "foundation/HvSystemInfo.h"
#include "foundation/RegisteredBufferList.h"

namespace {

constexpr int kTick = 32;

struct DelayFixture : ::testing::Test {
  RegisteredBufferList regions;
  TempoListenerList listeners;
  HvSystemInfo context{4, &regions, &listeners};

  DelayFixture() {
    context.setTickLength(kTick);
    context.setSampleRate(44100.0f);
    context.setTempo(120.0);
  }

  // The engine's rate set-up, after a sample-rate set and after every tempo change.
  static void rateSetUp(HvDelay16& delay) {
    delay.reset();
    delay.sampleRateChanged(false);
    delay.start();
  }
  void changeTempo(HvDelay16& delay, double bpm) {
    context.setTempo(bpm);
    listeners.notifyAll();
    rateSetUp(delay);
  }
  void changeRate(HvDelay16& delay, float rate) {
    context.setSampleRate(rate);
    rateSetUp(delay);
  }

  // Runs ticks of silence (process, then smoothing, as the engine does) until
  // both times and the mix have reached their targets.
  static void settle(HvDelay16& delay, float mix) {
    delay.setMix(mix);
    std::vector<float> left(kTick, 0.0f);
    std::vector<float> right(kTick, 0.0f);
    for (int tick = 0; tick < 100000; ++tick) {
      delay.process(left.data(), right.data(), kTick);
      delay.smoothParameters();
      if (delay.getCurrentTimeLeft() == delay.getTargetTimeLeft() &&
          delay.getCurrentTimeRight() == delay.getTargetTimeRight() && delay.getCurrentMix() == mix) {
        return;
      }
    }
    FAIL() << "the glides never settled";
  }

  // Feeds `input` through in engine-sized calls and answers the output.
  static void run(HvDelay16& delay, std::vector<float>& left, std::vector<float>& right) {
    for (size_t start = 0; start < left.size(); start += kTick) {
      const int frames = static_cast<int>(std::min<size_t>(kTick, left.size() - start));
      delay.process(left.data() + start, right.data() + start, frames);
    }
  }

  static std::vector<float> lineCopy(const SampleBuffer& line, uint32_t length) {
    return std::vector<float>(line.data, line.data + length);
  }
};

TEST_F(DelayFixture, TimeValuesGiveWholeSixteenths) {
  struct Case {
    float value;
    int sixteenths;
  };
  HvDelay16 delay(194, &context, nullptr);
  const double sixteenth = context.samplesPerBeat * 0.25;
  for (const Case& c : {Case{0.0f, 1}, Case{1.0f / 30.0f, 2}, Case{0.5f, 9}, Case{1.0f, 16}, Case{-1.0f, 1},
                        Case{2.0f, 16}, Case{std::nanf(""), 1}}) {
    EXPECT_EQ(HvDelay16::sixteenthsForValue(c.value), c.sixteenths) << c.value;
    delay.setParameter(0, c.value);
    delay.setParameter(1, c.value);
    EXPECT_EQ(delay.getTargetTimeLeft(), c.sixteenths * sixteenth) << c.value;
    EXPECT_EQ(delay.getTargetTimeRight(), c.sixteenths * sixteenth) << c.value;
    // The value itself is kept as it came.
    EXPECT_TRUE(delay.getValue(0) == c.value || (std::isnan(c.value) && std::isnan(delay.getValue(0))));
  }
  // At 120 BPM and 44,100 Hz the default nine sixteenths are 49,612.5 samples.
  delay.setParameter(0, 0.5f);
  EXPECT_EQ(delay.getTargetTimeLeft(), 49612.5);
}

TEST_F(DelayFixture, ConstructionDefaults) {
  HvDelay16 delay(194, &context, nullptr);
  EXPECT_STREQ(delay.getName(), "Delay16");
  EXPECT_EQ(delay.getId(), 194);
  EXPECT_EQ(delay.getParameterCount(), 3);
  EXPECT_EQ(delay.getSyncList(), nullptr);
  EXPECT_TRUE(delay.getPropertyFlag());
  EXPECT_EQ(delay.getParameter(0), 0.5f);
  EXPECT_EQ(delay.getParameter(1), 0.5f);
  EXPECT_EQ(static_cast<double>(delay.getParameter(2)), 0.7799999713897705);
  EXPECT_EQ(delay.getFeedback(), static_cast<float>(static_cast<double>(0.78f) * static_cast<double>(0.99f)));
  const char* names[] = {"Delay_Left", "Delay_Right", "Feedback"};
  for (int i = 0; i < 3; ++i) {
    char text[kEffectNameSize];
    delay.getParameterName(i, text);
    EXPECT_STREQ(text, names[i]);
  }
  for (int index : {-1, 0, 1, 2, 3, 100}) {
    char text[16] = "";
    delay.getParameterDisplay(index, 0.3f, text, sizeof text);
    EXPECT_STREQ(text, "todo") << index;
  }
  EXPECT_EQ(delay.getCurrentTimeLeft(), 0.0);
  EXPECT_EQ(delay.getCurrentMix(), 0.0);
  EXPECT_EQ(delay.getWritePosition(), 0u);
  EXPECT_EQ(delay.getLineLength(), 88204u);
  EXPECT_EQ(delay.getLogicalCapacity(), 88205u);
  // Sized for the slowest tempo at this rate, plus one.
  EXPECT_EQ(delay.getLineCapacity(), static_cast<int>(HvDelay16::lineLengthFor(58800.0f)) + 1);

  // Both lines are registered, 16-byte aligned; the tempo listener is entered.
  ASSERT_EQ(regions.size(), 2u);
  EXPECT_EQ(regions.entries()[0].start, delay.getLineLeft().data);
  EXPECT_EQ(regions.entries()[1].start, delay.getLineRight().data);
  EXPECT_EQ(regions.entries()[0].bytes, sizeof(float) * static_cast<size_t>(delay.getLineCapacity()));
  EXPECT_EQ(reinterpret_cast<uintptr_t>(delay.getLineLeft().data) % 16, 0u);
  ASSERT_EQ(listeners.size(), 1u);
  EXPECT_EQ(listeners.entries()[0], static_cast<HvBPMChangeInterface*>(&delay));
}

TEST_F(DelayFixture, DestructionLeavesBothLists) {
  {
    HvDelay16 delay(194, &context, nullptr);
    EXPECT_EQ(regions.size(), 2u);
  }
  EXPECT_EQ(regions.size(), 0u);
  EXPECT_EQ(listeners.size(), 0u);

  // A context without lists takes a delay too.
  HvSystemInfo bare(4, nullptr, nullptr);
  HvDelay16 delay(194, &bare, nullptr);
  std::vector<float> left(kTick, 0.5f);
  std::vector<float> right(kTick, -0.5f);
  delay.process(left.data(), right.data(), kTick);
  EXPECT_EQ(left[0], 0.5f);
}

TEST_F(DelayFixture, MixTargetZeroPassesTheInputUnchangedWhileTheLinesFill) {
  HvDelay16 delay(194, &context, nullptr);
  std::vector<float> left(4096);
  std::vector<float> right(4096);
  for (size_t i = 0; i < left.size(); ++i) {
    left[i] = std::sin(0.01f * static_cast<float>(i));
    right[i] = 0.9f * std::cos(0.013f * static_cast<float>(i));
  }
  const std::vector<float> inLeft = left;
  const std::vector<float> inRight = right;
  for (size_t start = 0; start < left.size(); start += kTick) {
    delay.process(left.data() + start, right.data() + start, kTick);
    delay.smoothParameters();
  }
  EXPECT_EQ(left, inLeft);
  EXPECT_EQ(right, inRight);
  EXPECT_NE(delay.getLineLeft().data[100], 0.0f);
  EXPECT_NE(delay.getLineRight().data[100], 0.0f);
}

TEST_F(DelayFixture, NoFramesChangeNothingNotEvenTheGlides) {
  HvDelay16 delay(194, &context, nullptr);
  delay.setMix(1.0f);
  delay.smoothParameters();
  std::vector<float> left(kTick, 0.25f);
  std::vector<float> right(kTick, 0.25f);
  delay.process(left.data(), right.data(), kTick);
  const double time = delay.getCurrentTimeLeft();
  const double mix = delay.getCurrentMix();
  const uint32_t position = delay.getWritePosition();
  ASSERT_GT(time, 0.0);
  for (int frames : {0, -5}) {
    delay.process(left.data(), right.data(), frames);
    EXPECT_EQ(delay.getCurrentTimeLeft(), time);
    EXPECT_EQ(delay.getCurrentMix(), mix);
    EXPECT_EQ(delay.getWritePosition(), position);
  }
}

TEST_F(DelayFixture, HalfMixGivesHalfInputAndHalfDelayedSignal) {
  HvDelay16 delay(194, &context, nullptr);
  delay.setParameter(2, 0.0f);
  settle(delay, 0.5f);
  // A constant input fills the line; afterwards the output is the mean of the
  // input and the soft-clipped line content.
  const float c = 0.8f;
  std::vector<float> left(100000, c);
  std::vector<float> right(100000, -c);
  run(delay, left, right);
  const double written = static_cast<double>(c) * static_cast<float>(1.0 - 0.25 * c);
  EXPECT_NEAR(left.back(), 0.5 * c + 0.5 * written, 1e-6);
  EXPECT_NEAR(right.back(), -0.5 * c - 0.5 * written, 1e-6);
}

struct ImpulseCase {
  float rate;
  double tempo;
  float timeValue;
};

void PrintTo(const ImpulseCase& c, std::ostream* out) {
  *out << c.rate << " Hz, " << c.tempo << " BPM, time " << c.timeValue;
}

class DelayImpulse : public DelayFixture, public ::testing::WithParamInterface<ImpulseCase> {};

TEST_P(DelayImpulse, ReturnsInItsOwnChannelAsThreeQuartersCentredAsTheWeightsPlaceIt) {
  const ImpulseCase c = GetParam();
  context.setSampleRate(c.rate);
  context.setTempo(c.tempo);
  HvDelay16 delay(194, &context, nullptr);
  delay.setParameter(0, c.timeValue);
  delay.setParameter(1, 1.0f);
  delay.setParameter(2, 0.0f);
  settle(delay, 1.0f);
  const double d = delay.getTargetTimeLeft();
  const size_t length = static_cast<size_t>(d) + 64;
  for (int channel = 0; channel < 2; ++channel) {
    std::vector<float> left(length, 0.0f);
    std::vector<float> right(length, 0.0f);
    (channel == 0 ? left : right)[0] = 1.0f;
    run(delay, left, right);
    const std::vector<float>& same = channel == 0 ? left : right;
    const std::vector<float>& other = channel == 0 ? right : left;
    double total = 0.0;
    double moment = 0.0;
    for (size_t i = 0; i < length; ++i) {
      total += same[i];
      moment += same[i] * static_cast<double>(i);
      EXPECT_LT(std::fabs(other[i]), 1e-15f) << i;
    }
    if (channel == 1) continue;  // the right time is 16 sixteenths, beyond this window
    EXPECT_NEAR(total, 0.75, 1e-6);
    const double fractionOfMinusD = -d - std::floor(-d);
    EXPECT_NEAR(moment / total, d - 1.0 + 2.0 * fractionOfMinusD, 1e-6) << "D = " << d;
  }
}

INSTANTIATE_TEST_SUITE_P(WholeAndHalfSamples, DelayImpulse,
                         ::testing::Values(ImpulseCase{44100.0f, 120.0, 0.0f},    // D = 5512.5
                                           ImpulseCase{48000.0f, 120.0, 0.0f},    // D = 6000
                                           ImpulseCase{48000.0f, 120.0, 0.2f},    // D = 24000
                                           ImpulseCase{44100.0f, 100.0, 0.0f}));  // D = 6615

TEST_F(DelayFixture, EachEchoIsTheFeedbackTimesTheOneBefore) {
  context.setSampleRate(48000.0f);
  HvDelay16 delay(194, &context, nullptr);
  delay.setParameter(0, 0.0f);  // 6000 samples
  delay.setParameter(2, 0.5f);
  const double g = delay.getFeedback();
  settle(delay, 1.0f);
  std::vector<float> left(6000 * 5, 0.0f);
  std::vector<float> right(left.size(), 0.0f);
  left[0] = 1e-3f;  // small enough for the write curve to stay near 1
  run(delay, left, right);
  std::vector<double> echoes;
  for (int k = 1; k <= 4; ++k) {
    double energy = 0.0;
    for (int i = k * 6000 - 40; i < k * 6000 + 40; ++i) energy += left[i];
    echoes.push_back(energy);
  }
  for (size_t k = 1; k < echoes.size(); ++k) EXPECT_NEAR(echoes[k] / echoes[k - 1], g, 1e-3) << k;
}

TEST_F(DelayFixture, ShorterBeatKeepsTheLinesAndGlidesExceptTimesOutsideTheNewLine) {
  HvDelay16 delay(194, &context, nullptr);
  delay.setParameter(0, 1.0f);   // 16 sixteenths, 88,200 samples
  delay.setParameter(1, 0.0f);   // one sixteenth
  settle(delay, 0.0f);
  std::vector<float> left(20000);
  std::vector<float> right(20000);
  for (size_t i = 0; i < left.size(); ++i) left[i] = right[i] = 0.001f * static_cast<float>(i % 500);
  run(delay, left, right);
  const float* lineData = delay.getLineLeft().data;
  const int capacity = delay.getLineCapacity();
  const std::vector<float> before = lineCopy(delay.getLineLeft(), delay.getLineLength());
  const double rightTime = delay.getCurrentTimeRight();

  changeTempo(delay, 140.0);
  const uint32_t length = HvDelay16::lineLengthFor(context.samplesPerBeat);
  EXPECT_EQ(delay.getLineLength(), length);
  EXPECT_EQ(delay.getLineLeft().data, lineData);
  EXPECT_EQ(delay.getLineCapacity(), capacity);
  EXPECT_EQ(lineCopy(delay.getLineLeft(), length), std::vector<float>(before.begin(), before.begin() + length));
  // The left time no longer fits and jumps to its new target; the right one glides.
  EXPECT_EQ(delay.getCurrentTimeLeft(), delay.getTargetTimeLeft());
  EXPECT_EQ(delay.getTargetTimeLeft(), 16 * 0.25 * context.samplesPerBeat);
  EXPECT_EQ(delay.getCurrentTimeRight(), rightTime);
  EXPECT_LT(delay.getTargetTimeRight(), rightTime);
}

TEST_F(DelayFixture, GrowthPastTheLongestLineUsedClearsBothLines) {
  HvDelay16 delay(194, &context, nullptr);
  std::vector<float> left(30000, 0.5f);
  std::vector<float> right(30000, -0.5f);
  run(delay, left, right);
  const float* lineData = delay.getLineLeft().data;

  changeTempo(delay, 100.0);  // 105,844 samples: past the 88,205 the lines started with
  EXPECT_EQ(delay.getLineLength(), 105844u);
  EXPECT_EQ(delay.getLogicalCapacity(), 105844u);
  EXPECT_EQ(delay.getLineLeft().data, lineData);  // no allocation
  const std::vector<float> zeros(delay.getLineLength(), 0.0f);
  EXPECT_EQ(lineCopy(delay.getLineLeft(), delay.getLineLength()), zeros);
  EXPECT_EQ(lineCopy(delay.getLineRight(), delay.getLineLength()), zeros);

  // Within what the lines have held before, the content stays.
  run(delay, left, right);
  const std::vector<float> written = lineCopy(delay.getLineLeft(), delay.getLineLength());
  EXPECT_NE(written[40000], 0.0f);
  changeTempo(delay, 130.0);
  changeTempo(delay, 110.0);
  EXPECT_EQ(delay.getLogicalCapacity(), 105844u);
  EXPECT_EQ(lineCopy(delay.getLineLeft(), delay.getLineLength()),
            std::vector<float>(written.begin(), written.begin() + delay.getLineLength()));
}

TEST_F(DelayFixture, WritePositionPastTheNewLengthRestartsAtZero) {
  HvDelay16 delay(194, &context, nullptr);
  std::vector<float> left(60000, 0.1f);
  std::vector<float> right(60000, 0.1f);
  run(delay, left, right);
  EXPECT_EQ(delay.getWritePosition(), 60000u);
  changeTempo(delay, 240.0);  // 44,104 samples
  EXPECT_EQ(delay.getWritePosition(), 0u);
  std::vector<float> some(1000, 0.1f);
  std::vector<float> more(1000, 0.1f);
  run(delay, some, more);
  changeTempo(delay, 200.0);
  EXPECT_EQ(delay.getWritePosition(), 1000u);
}

TEST_F(DelayFixture, SampleRateChangesSizeTheLinesForTheSlowestBeat) {
  HvDelay16 delay(194, &context, nullptr);
  changeRate(delay, 96000.0f);
  const int capacity = static_cast<int>(HvDelay16::lineLengthFor(96000.0f * 60.0f / 45.0f)) + 1;
  EXPECT_EQ(delay.getLineCapacity(), capacity);
  EXPECT_EQ(delay.getLineRight().capacity, capacity);
  EXPECT_EQ(delay.getLineLength(), 192004u);
  ASSERT_EQ(regions.size(), 2u);
  for (const RegisteredBuffer& entry : regions.entries()) {
    EXPECT_TRUE(entry.start == delay.getLineLeft().data || entry.start == delay.getLineRight().data);
    EXPECT_EQ(entry.bytes, sizeof(float) * static_cast<size_t>(capacity));
  }
  // A lower rate keeps the larger lines and what they hold.
  std::vector<float> left(5000, 0.3f);
  std::vector<float> right(5000, 0.3f);
  run(delay, left, right);
  const float* lineData = delay.getLineLeft().data;
  changeRate(delay, 44100.0f);
  EXPECT_EQ(delay.getLineLeft().data, lineData);
  EXPECT_EQ(delay.getLineCapacity(), capacity);
  EXPECT_EQ(delay.getLineLength(), 88204u);
  EXPECT_NE(delay.getLineLeft().data[100], 0.0f);
}

TEST_F(DelayFixture, NoReadLeavesTheLine) {
  HvDelay16 delay(194, &context, nullptr);
  std::vector<float> left(kTick);
  std::vector<float> right(kTick);
  auto runTicks = [&](int ticks, bool smooth) {
    for (int t = 0; t < ticks; ++t) {
      std::fill(left.begin(), left.end(), 0.7f);
      std::fill(right.begin(), right.end(), -0.7f);
      delay.process(left.data(), right.data(), kTick);
      if (smooth) delay.smoothParameters();
      for (int i = 0; i < kTick; ++i) {
        ASSERT_TRUE(std::isfinite(left[i]) && std::isfinite(right[i]));
      }
    }
  };
  delay.setMix(1.0f);
  // Time values outside 0..1 stay within 1..16 sixteenths.
  delay.setParameter(0, 7.0f);
  delay.setParameter(1, -3.0f);
  runTicks(50, true);
  delay.setParameter(0, std::nanf(""));
  delay.setParameter(1, 1e30f);
  runTicks(50, true);

  // Glide steps taken for a long beat keep running after the line shrinks:
  // the current time leaves the line, the read does not.
  changeTempo(delay, 45.0);
  delay.setParameter(0, 1.0f);
  delay.smoothParameters();
  runTicks(1, false);
  changeTempo(delay, 499.0);
  runTicks(400, false);
  EXPECT_GT(delay.getCurrentTimeLeft(), static_cast<double>(delay.getLineLength()));

  // A target taken from a stale beat, longer than the line.
  context.samplesPerBeat = context.samplesPerBeat * 10.0f;
  delay.setParameter(1, 1.0f);
  context.samplesPerBeat = context.samplesPerBeat / 10.0f;
  EXPECT_GT(delay.getTargetTimeRight(), static_cast<double>(delay.getLineLength()));
  runTicks(100, true);
}

TEST_F(DelayFixture, ATimeBeyondTheLineReadsItsOldestSamples) {
  HvDelay16 delay(194, &context, nullptr);
  delay.setParameter(2, 0.0f);
  // A target taken from a stale, far longer beat.
  context.samplesPerBeat = context.samplesPerBeat * 10.0f;
  delay.setParameter(0, 1.0f);
  context.samplesPerBeat = context.samplesPerBeat / 10.0f;
  settle(delay, 1.0f);
  const uint32_t length = delay.getLineLength();
  ASSERT_GT(delay.getCurrentTimeLeft(), static_cast<double>(length));
  std::vector<float> left(length + 64, 0.0f);
  std::vector<float> right(left.size(), 0.0f);
  left[0] = 1.0f;
  run(delay, left, right);
  // Read as a time of length − 1 samples, which returns length − 2 samples later.
  const auto peak = std::max_element(left.begin() + 1, left.end());
  EXPECT_EQ(peak - left.begin(), static_cast<std::ptrdiff_t>(length) - 2);
  EXPECT_NEAR(*peak, 0.75f, 1e-6f);
}

TEST_F(DelayFixture, FeedbackAndMixAreHeldWhereTheyAreUsed) {
  HvDelay16 delay(194, &context, nullptr);
  struct Case {
    float value;
    float feedback;
  };
  const Case cases[] = {{2.0f, 0.99f}, {-1.0f, 0.0f}, {std::nanf(""), 0.0f}, {0.5f, static_cast<float>(0.5 * 0.99f)}};
  for (const Case& c : cases) {
    delay.setParameter(2, c.value);
    EXPECT_EQ(delay.getFeedback(), c.feedback) << c.value;
    const float stored = delay.getValue(2);
    EXPECT_TRUE(stored == c.value || (std::isnan(stored) && std::isnan(c.value))) << c.value;  // kept as received
  }
  // A NaN mix counts as 0: the input passes and nothing turns NaN.
  delay.setParameter(2, 1.0f);
  delay.setMix(std::nanf(""));
  std::vector<float> left(kTick, 0.5f), right(kTick, -0.5f);
  for (int tick = 0; tick < 100; ++tick) {
    delay.smoothParameters();
    delay.process(left.data(), right.data(), kTick);
  }
  EXPECT_EQ(delay.getCurrentMix(), 0.0);
  EXPECT_EQ(left, std::vector<float>(kTick, 0.5f));
  EXPECT_EQ(right, std::vector<float>(kTick, -0.5f));
}

TEST_F(DelayFixture, DecayingEchoesNeverTurnSubnormal) {
  context.setTempo(499.0);
  HvDelay16 delay(194, &context, nullptr);
  delay.setParameter(0, 0.0f);
  delay.setParameter(1, 0.0f);
  delay.setParameter(2, 1.0f);
  settle(delay, 1.0f);
  std::vector<float> left(kTick);
  std::vector<float> right(kTick);
  size_t subnormal = 0;
  for (float impulse : {1.0f, FLT_MIN}) {
    for (int block = 0; block < 257; ++block) {
      for (int start = 0; start < 1024; start += kTick) {
        std::fill(left.begin(), left.end(), 0.0f);
        std::fill(right.begin(), right.end(), 0.0f);
        if (block == 0 && start == 0) left[0] = right[0] = impulse;
        delay.process(left.data(), right.data(), kTick);
        delay.smoothParameters();
        for (int i = 0; i < kTick; ++i) {
          subnormal += std::fpclassify(left[i]) == FP_SUBNORMAL;
          subnormal += std::fpclassify(right[i]) == FP_SUBNORMAL;
        }
      }
    }
  }
  EXPECT_EQ(subnormal, 0u);
  for (uint32_t i = 0; i < delay.getLineLength(); ++i) {
    ASSERT_NE(std::fpclassify(delay.getLineLeft().data[i]), FP_SUBNORMAL) << i;
  }
}


// A call whose later frames would repeat its first one (the same input, the
// glides at rest, the lines holding the echo just read) copies that frame.
// The copies must be what the frame-by-frame loop gives: the same delay run
// one frame per call, which never copies, must match it bit for bit through
// a long stretch of a constant input (the lines settling towards their fixed
// point), a burst, glides of the mix and the times, the constant again, and
// a new tempo that changes the lines' length.
struct RepeatCase {
  float rate;
  double bpm;
  float timeLeft;
  float timeRight;
  float feedback;
  float constant;
};

void PrintTo(const RepeatCase& c, std::ostream* os) {
  *os << c.rate << " Hz, " << c.bpm << " BPM, times " << c.timeLeft << "/" << c.timeRight << ", feedback "
      << c.feedback << ", input " << c.constant;
}

struct RepeatedFrames : DelayFixture, ::testing::WithParamInterface<RepeatCase> {};

TEST_P(RepeatedFrames, GiveTheSamplesOfTheFrameByFrameLoop) {
  const RepeatCase& c = GetParam();
  context.setSampleRate(c.rate);
  context.setTempo(c.bpm);
  HvDelay16 whole(194, &context, nullptr);
  HvDelay16 single(194, &context, nullptr);
  for (HvDelay16* delay : {&whole, &single}) {
    delay->setParameter(0, c.timeLeft);
    delay->setParameter(1, c.timeRight);
    delay->setParameter(2, c.feedback);
    delay->setMix(0.6f);
  }
  const auto ticksFor = [&](double seconds) { return static_cast<int>(seconds * c.rate / kTick); };
  const int constantTicks = ticksFor(6.0);
  const int burstTicks = ticksFor(0.05);
  std::vector<float> left(kTick), right(kTick), leftOne(kTick), rightOne(kTick);
  uint32_t noise = 1;
  int tick = 0;
  const auto runTicks = [&](int count, bool burst) {
    for (int end = tick + count; tick < end; ++tick) {
      for (int i = 0; i < kTick; ++i) {
        noise = noise * 1664525u + 1013904223u;
        const float value = burst ? static_cast<float>(noise >> 8) / 16777216.0f - 0.5f : c.constant;
        left[i] = leftOne[i] = value;
        right[i] = rightOne[i] = burst ? -value : c.constant * 0.5f;
      }
      whole.process(left.data(), right.data(), kTick);
      for (int i = 0; i < kTick; ++i) single.process(&leftOne[i], &rightOne[i], 1);
      whole.smoothParameters();
      single.smoothParameters();
      ASSERT_EQ(0, std::memcmp(left.data(), leftOne.data(), sizeof(float) * kTick)) << "tick " << tick;
      ASSERT_EQ(0, std::memcmp(right.data(), rightOne.data(), sizeof(float) * kTick)) << "tick " << tick;
    }
  };
  runTicks(constantTicks, false);
  const uint64_t repeatedWhileSettling = whole.getRepeatedCalls();
  runTicks(burstTicks, true);
  for (HvDelay16* delay : {&whole, &single}) {
    delay->setMix(0.3f);
    delay->setParameter(0, c.timeRight);
  }
  runTicks(constantTicks, false);
  const uint64_t recordedBeforeTheTempoChange = whole.getRecordedCalls();
  // A new tempo gives the lines another length: the record of their writes no longer tells where they read.
  context.setTempo(c.bpm * 1.5);
  whole.bpmChanged();
  single.bpmChanged();
  runTicks(constantTicks, false);
  EXPECT_EQ(0, std::memcmp(whole.getLineLeft().data, single.getLineLeft().data, sizeof(float) * whole.getLineLength()));
  EXPECT_EQ(0, std::memcmp(whole.getLineRight().data, single.getLineRight().data, sizeof(float) * whole.getLineLength()));
  EXPECT_EQ(whole.getWritePosition(), single.getWritePosition());
  // The copies were taken in both stretches of a finite constant (with
  // infinities the echoes are NaN once they come round).
  EXPECT_GT(repeatedWhileSettling, 0u);
  if (std::isfinite(c.constant)) {
    EXPECT_GT(whole.getRepeatedCalls(), repeatedWhileSettling);
    // Most of them knew what the lines hold from the record of their writes, before the new tempo and after.
    EXPECT_GT(recordedBeforeTheTempoChange, whole.getRepeatedCalls() / 4);
    EXPECT_GT(whole.getRecordedCalls(), recordedBeforeTheTempoChange);
  }
  EXPECT_EQ(single.getRepeatedCalls(), 0u);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, RepeatedFrames,
    ::testing::Values(RepeatCase{44100.0f, 120.0, 0.0f, 0.0f, 0.78f, 3e-18f},  // the resting synthesizer's offsets
                      RepeatCase{44100.0f, 133.0, 0.1f, 0.3f, 0.78f, 3e-18f},  // fractional delay times
                      RepeatCase{8000.0f, 499.0, 0.0f, 0.05f, 1.0f, 0.25f},    // short lines, full feedback, a loud constant
                      RepeatCase{16000.0f, 45.0, 0.0f, 0.0f, 0.0f, -1e-3f},     // no feedback
                      RepeatCase{44100.0f, 120.0, 0.0f, 0.0f, 0.5f, 0.0f},      // silence
                      RepeatCase{44100.0f, 120.0, 0.0f, 0.0f, 0.5f, INFINITY})); // lines of infinities: the echo reads as NaN

}  // namespace
