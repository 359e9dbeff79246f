#include "platform/win/Timers.h"

#include <algorithm>
#include <atomic>
#include <chrono>
#include <vector>

namespace win {
namespace {

struct ThreadTimer {
  unsigned int id;
  unsigned int periodMs;
  uint64_t dueMs;
  TIMERPROC proc;
};

// Ids are unique in the process (never reused while the counter lasts), so a
// stale id can never reach a newer timer.
std::atomic<unsigned int> lastId{0};
std::atomic<TimerClock*> installedClock{nullptr};
thread_local std::vector<ThreadTimer> threadTimers;

ThreadTimer* findTimer(unsigned int id) {
  auto it = std::find_if(threadTimers.begin(), threadTimers.end(), [id](const ThreadTimer& t) { return t.id == id; });
  return it != threadTimers.end() ? &*it : nullptr;
}

uint64_t steadyNowMs() {
  using namespace std::chrono;
  return static_cast<uint64_t>(duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count());
}

}  // namespace

uint64_t timerClockNow() {
  const TimerClock* clock = installedClock.load(std::memory_order_acquire);
  return clock != nullptr ? clock->nowMs() : steadyNowMs();
}

TimerClock* setTimerClock(TimerClock* clock) { return installedClock.exchange(clock, std::memory_order_acq_rel); }

ManualTimerClock::ManualTimerClock() : now_(timerClockNow()), previous_(setTimerClock(this)) {}

ManualTimerClock::~ManualTimerClock() { setTimerClock(previous_); }

unsigned int SetTimer(unsigned int elapseMs, TIMERPROC proc) {
  if (proc == nullptr) return 0;
  const unsigned int period = std::clamp(elapseMs, USER_TIMER_MINIMUM, USER_TIMER_MAXIMUM);
  unsigned int id = lastId.fetch_add(1) + 1;
  if (id == 0) id = lastId.fetch_add(1) + 1;
  threadTimers.push_back({id, period, timerClockNow() + period, proc});
  return id;
}

bool KillTimer(unsigned int timerId) {
  const auto removed = std::erase_if(threadTimers, [timerId](const ThreadTimer& t) { return t.id == timerId; });
  return removed != 0;
}

int pumpTimers() {
  const uint64_t now = timerClockNow();
  std::vector<unsigned int> due;
  for (const ThreadTimer& timer : threadTimers) {
    if (timer.dueMs <= now) due.push_back(timer.id);
  }
  int ticks = 0;
  for (unsigned int id : due) {
    // A tick may kill or set timers, this one included: look each one up afresh.
    ThreadTimer* timer = findTimer(id);
    if (timer == nullptr) continue;
    timer->dueMs = now + timer->periodMs;
    const TIMERPROC proc = timer->proc;
    proc(id);
    ++ticks;
  }
  return ticks;
}

}  // namespace win
