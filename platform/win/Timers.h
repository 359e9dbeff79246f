#pragma once
// Stand-in for the system's window-less timers. A timer belongs to the thread
// that set it and ticks only when that thread's user-interface loop pumps
// its timers (as a thread's timer messages arrive only through its message
// loop); a timer that fell behind ticks once, not once per missed period.
// The timer clock is a steady millisecond clock; tests install a manual one.

#include <cstdint>

namespace win {

/** Called with the timer's id on every tick, on the thread that set the timer. */
using TIMERPROC = void (*)(unsigned int timerId);

/** Periods are held to this range, as the system does. */
inline constexpr unsigned int USER_TIMER_MINIMUM = 10;
inline constexpr unsigned int USER_TIMER_MAXIMUM = 0x7FFFFFFF;

/** Sets a timer of the calling thread ticking every `elapseMs` ms; answers its non-zero id, 0 without a procedure. */
unsigned int SetTimer(unsigned int elapseMs, TIMERPROC proc);

/** Kills a timer of the calling thread; false when it has none of that id. */
bool KillTimer(unsigned int timerId);

/** The user-interface loop's turn: ticks every due timer of the calling thread once; answers the ticks given. */
int pumpTimers();

/** The timers' time base, in milliseconds. */
class TimerClock {
 public:
  virtual ~TimerClock() = default;
  /** The current time in ms; never goes back. */
  virtual uint64_t nowMs() const = 0;
};

/** Installs the timers' clock (null: the steady clock); answers the one it replaces. */
TimerClock* setTimerClock(TimerClock* clock);

/** The timers' current time in ms. */
uint64_t timerClockNow();

/** A clock that moves only when told: installs itself for its lifetime, starting at the time of the clock it replaces. */
class ManualTimerClock final : public TimerClock {
 public:
  ManualTimerClock();
  ~ManualTimerClock() override;
  ManualTimerClock(const ManualTimerClock&) = delete;
  ManualTimerClock& operator=(const ManualTimerClock&) = delete;

  uint64_t nowMs() const override { return now_; }
  /** Moves the clock forward by `ms`. */
  void advance(uint64_t ms) { now_ += ms; }

 private:
  uint64_t now_;
  TimerClock* previous_;
};

}  // namespace win
