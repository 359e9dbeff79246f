#include <gtest/gtest.h>

#include <functional>
#include <thread>
#include <vector>

#include "platform/win/Timers.h"

namespace {

std::vector<unsigned int> ticks;
std::function<void(unsigned int)> duringTick;

void recordTick(unsigned int id) {
  ticks.push_back(id);
  if (duringTick) duringTick(id);
}

class ThreadTimers : public testing::Test {
 protected:
  void SetUp() override {
    ticks.clear();
    duringTick = nullptr;
  }
  void TearDown() override {
    for (unsigned int id : set_) win::KillTimer(id);
    duringTick = nullptr;
  }
  unsigned int set(unsigned int ms) {
    const unsigned int id = win::SetTimer(ms, &recordTick);
    set_.push_back(id);
    return id;
  }

  win::ManualTimerClock clock_;
  std::vector<unsigned int> set_;
};

TEST_F(ThreadTimers, SetAnswersDistinctNonZeroIdsAndNeedsAProcedure) {
  const unsigned int a = set(100);
  const unsigned int b = set(100);
  EXPECT_NE(a, 0u);
  EXPECT_NE(b, 0u);
  EXPECT_NE(a, b);
  EXPECT_EQ(win::SetTimer(100, nullptr), 0u);
}

TEST_F(ThreadTimers, TicksOnlyWhenPumpedAfterItsPeriodAndOnceWhenBehind) {
  const unsigned int id = set(100);
  EXPECT_EQ(win::pumpTimers(), 0);
  clock_.advance(99);
  EXPECT_EQ(win::pumpTimers(), 0);
  clock_.advance(1);
  EXPECT_EQ(win::pumpTimers(), 1);
  EXPECT_EQ(win::pumpTimers(), 0);
  clock_.advance(550);  // five and a half periods late: one tick, the next period from now
  EXPECT_EQ(win::pumpTimers(), 1);
  clock_.advance(99);
  EXPECT_EQ(win::pumpTimers(), 0);
  clock_.advance(1);
  EXPECT_EQ(win::pumpTimers(), 1);
  EXPECT_EQ(ticks, std::vector<unsigned int>(3, id));
}

TEST_F(ThreadTimers, PeriodsAreHeldToTheSystemsRange) {
  set(0);
  clock_.advance(win::USER_TIMER_MINIMUM - 1);
  EXPECT_EQ(win::pumpTimers(), 0);
  clock_.advance(1);
  EXPECT_EQ(win::pumpTimers(), 1);
  set(0xFFFFFFFFu);
  clock_.advance(win::USER_TIMER_MAXIMUM);
  EXPECT_EQ(win::pumpTimers(), 2);
}

TEST_F(ThreadTimers, KillStopsTicksAndAnswersWhetherTheTimerExisted) {
  const unsigned int id = set(10);
  EXPECT_TRUE(win::KillTimer(id));
  EXPECT_FALSE(win::KillTimer(id));
  EXPECT_FALSE(win::KillTimer(0));
  clock_.advance(10);
  EXPECT_EQ(win::pumpTimers(), 0);
}

TEST_F(ThreadTimers, ATickMayKillAnyTimerAndSetNewOnes) {
  const unsigned int first = set(10);
  const unsigned int second = set(10);
  const unsigned int third = set(10);
  unsigned int added = 0;
  duringTick = [&](unsigned int id) {
    if (id != first) return;
    win::KillTimer(first);
    win::KillTimer(second);
    added = set(10);
  };
  clock_.advance(10);
  EXPECT_EQ(win::pumpTimers(), 2);  // first, then third; second is gone and the new one is not due
  EXPECT_EQ(ticks, (std::vector<unsigned int>{first, third}));
  clock_.advance(10);
  ticks.clear();
  EXPECT_EQ(win::pumpTimers(), 2);
  EXPECT_EQ(ticks, (std::vector<unsigned int>{third, added}));
}

TEST_F(ThreadTimers, ATimerBelongsToTheThreadThatSetIt) {
  unsigned int foreign = 0;
  bool killedThere = false;
  std::thread([&] {
    foreign = win::SetTimer(10, &recordTick);
  }).join();
  EXPECT_NE(foreign, 0u);
  clock_.advance(10);
  EXPECT_EQ(win::pumpTimers(), 0);
  EXPECT_FALSE(win::KillTimer(foreign));
  set(10);
  std::thread([&] { killedThere = win::KillTimer(set_.back()); }).join();
  EXPECT_FALSE(killedThere);
}

TEST(ManualTimerClock, StartsAtTheReplacedClocksTimeAndRestoresIt) {
  const uint64_t before = win::timerClockNow();
  {
    win::ManualTimerClock clock;
    EXPECT_GE(clock.nowMs(), before);
    const uint64_t start = win::timerClockNow();
    clock.advance(1000);
    EXPECT_EQ(win::timerClockNow(), start + 1000);
    {
      win::ManualTimerClock nested;
      EXPECT_EQ(nested.nowMs(), start + 1000);
    }
    EXPECT_EQ(win::timerClockNow(), start + 1000);
  }
  EXPECT_LT(win::timerClockNow(), before + 1000);
}

}  // namespace
