#include <gtest/gtest.h>

#include <functional>
#include <memory>

#include "foundation/HvGuiTimer.h"
#include "platform/win/Timers.h"

namespace {

// Counts its ticks and answers what `answer` says (true when unset).
struct CountingTarget : HvTimerTarget {
  bool onTimer() override {
    ++ticks;
    return answer ? answer() : true;
  }
  int ticks = 0;
  std::function<bool()> answer;
};

// Records that its virtual stop ran.
struct ObservedTimer : HvGuiTimer {
  using HvGuiTimer::HvGuiTimer;
  bool stop() override {
    ++stops;
    return HvGuiTimer::stop();
  }
  int stops = 0;
};

class GuiTimers : public testing::Test {
 protected:
  // Moves the clock by `ms` and lets the user-interface loop pump once.
  int tick(uint64_t ms) {
    clock_.advance(ms);
    return win::pumpTimers();
  }
  win::ManualTimerClock clock_;
  CountingTarget target_;
};

TEST_F(GuiTimers, StartTwiceMakesOneSystemTimer) {
  HvGuiTimer timer(&target_, 50);
  EXPECT_FALSE(timer.isRunning());
  ASSERT_TRUE(timer.start());
  const unsigned int id = timer.getTimerId();
  EXPECT_NE(id, 0u);
  EXPECT_TRUE(timer.start());
  EXPECT_EQ(timer.getTimerId(), id);
  EXPECT_EQ(GuiTimerRegistry::instance().size(), 1u);
  EXPECT_EQ(tick(50), 1);
  EXPECT_EQ(target_.ticks, 1);
}

TEST_F(GuiTimers, StopAnswersWhetherItRan) {
  HvGuiTimer timer(&target_, 50);
  EXPECT_FALSE(timer.stop());
  ASSERT_TRUE(timer.start());
  const unsigned int id = timer.getTimerId();
  EXPECT_TRUE(timer.stop());
  EXPECT_EQ(timer.getTimerId(), 0u);
  EXPECT_FALSE(timer.stop());
  EXPECT_EQ(GuiTimerRegistry::instance().size(), 0u);
  EXPECT_FALSE(win::KillTimer(id));  // the system timer is gone too
  EXPECT_EQ(tick(50), 0);
}

TEST_F(GuiTimers, SetIntervalChangesOnlyADifferentPeriod) {
  HvGuiTimer timer(&target_, 50);
  ASSERT_TRUE(timer.start());
  const unsigned int id = timer.getTimerId();
  EXPECT_FALSE(timer.setInterval(50));
  EXPECT_EQ(timer.getTimerId(), id);

  EXPECT_TRUE(timer.setInterval(200));
  EXPECT_TRUE(timer.isRunning());
  EXPECT_EQ(timer.getInterval(), 200);
  EXPECT_EQ(GuiTimerRegistry::instance().size(), 1u);
  EXPECT_EQ(tick(199), 0);
  EXPECT_EQ(tick(1), 1);

  ASSERT_TRUE(timer.stop());
  EXPECT_TRUE(timer.setInterval(20));
  EXPECT_FALSE(timer.isRunning());
  EXPECT_EQ(tick(100), 0);
}

TEST_F(GuiTimers, ATargetAnsweringFalseGetsNoSecondTick) {
  ObservedTimer timer(&target_, 10);
  target_.answer = [] { return false; };
  ASSERT_TRUE(timer.start());
  EXPECT_EQ(tick(10), 1);
  EXPECT_FALSE(timer.isRunning());
  EXPECT_EQ(timer.stops, 1);  // through the virtual stop, so a derived timer hears of it
  EXPECT_EQ(tick(10), 0);
  EXPECT_EQ(target_.ticks, 1);
}

TEST_F(GuiTimers, ATickMayDestroyItsOwnTimer) {
  auto timer = std::make_unique<HvGuiTimer>(&target_, 10);
  target_.answer = [&timer] {
    timer.reset();
    return false;  // and answer false, which must not touch the destroyed timer
  };
  ASSERT_TRUE(timer->start());
  EXPECT_EQ(tick(10), 1);
  EXPECT_EQ(timer, nullptr);
  EXPECT_EQ(GuiTimerRegistry::instance().size(), 0u);
}

TEST_F(GuiTimers, ATickMayStopItselfOrStopAndDestroyOthers) {
  CountingTarget otherTarget;
  auto other = std::make_unique<HvGuiTimer>(&otherTarget, 10);
  HvGuiTimer third(&otherTarget, 10);
  HvGuiTimer self(&target_, 10);
  target_.answer = [&] {
    EXPECT_TRUE(self.stop());
    other.reset();
    third.stop();
    return false;
  };
  ASSERT_TRUE(self.start());
  ASSERT_TRUE(other->start());
  ASSERT_TRUE(third.start());
  EXPECT_EQ(tick(10), 1);  // the others, due in the same pass, do not tick after being stopped
  EXPECT_EQ(otherTarget.ticks, 0);
  EXPECT_EQ(GuiTimerRegistry::instance().size(), 0u);
}

TEST_F(GuiTimers, ARestartedTimerIsNotStoppedByItsOldTicksFalseAnswer) {
  HvGuiTimer timer(&target_, 10);
  target_.answer = [&timer] {
    timer.stop();
    timer.start();  // a new system timer with a new id
    return false;
  };
  ASSERT_TRUE(timer.start());
  EXPECT_EQ(tick(10), 1);
  EXPECT_TRUE(timer.isRunning());
}

TEST_F(GuiTimers, DestroyingARunningTimerKillsItsSystemTimer) {
  unsigned int id = 0;
  {
    HvGuiTimer timer(&target_, 10);
    ASSERT_TRUE(timer.start());
    id = timer.getTimerId();
  }
  EXPECT_EQ(GuiTimerRegistry::instance().size(), 0u);
  EXPECT_FALSE(win::KillTimer(id));
  EXPECT_EQ(tick(10), 0);
}

TEST_F(GuiTimers, RegistryDispatchIgnoresUnknownIdsAndANullTargetStops) {
  GuiTimerRegistry::instance().dispatch(0);
  GuiTimerRegistry::instance().dispatch(123456);
  HvGuiTimer timer(nullptr, 10);
  ASSERT_TRUE(timer.start());
  EXPECT_EQ(tick(10), 1);
  EXPECT_FALSE(timer.isRunning());
  EXPECT_TRUE(GuiTimerRegistry::isAlive());
}

}  // namespace
