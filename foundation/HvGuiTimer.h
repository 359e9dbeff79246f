#pragma once
// Periodic calls on the user-interface thread for objects without a window
// of their own: each HvGuiTimer runs one window-less system timer, and the
// process-wide GuiTimerRegistry finds the timer again from the id the system
// passes to its tick. Everything here runs on the user-interface thread.

#include <cstddef>
#include <cstdint>
#include <vector>

/** What a timer calls on every tick. */
class HvTimerTarget {
 public:
  virtual ~HvTimerTarget() = default;
  /** One tick; answer false to stop the timer. May stop or destroy any timer, its own included. */
  virtual bool onTimer() = 0;
};

/** One periodic timer for a target; stopped after construction. */
class HvGuiTimer {
 public:
  /** A stopped timer calling `target` every `intervalMs` ms once started. */
  HvGuiTimer(HvTimerTarget* target, int32_t intervalMs);
  /** Kills the system timer when it runs. */
  virtual ~HvGuiTimer();
  HvGuiTimer(const HvGuiTimer&) = delete;
  HvGuiTimer& operator=(const HvGuiTimer&) = delete;

  /** Starts ticking unless it runs already (never a second system timer); answers whether it runs. */
  virtual bool start();
  /** Stops ticking; false when it was not running. */
  virtual bool stop();
  /** Changes the period: false for the current one (nothing changes); otherwise restarts a running timer and answers start's result, true when stopped. */
  virtual bool setInterval(int32_t ms);

  /** True while running. */
  bool isRunning() const { return timerId != 0; }
  /** The system's id of the running timer, 0 while stopped. */
  unsigned int getTimerId() const { return timerId; }
  /** The period in ms. */
  int32_t getInterval() const { return intervalMs; }
  /** The object called on every tick. */
  HvTimerTarget* getTarget() const { return target; }

 private:
  void release();

  unsigned int timerId = 0;
  HvTimerTarget* target;
  int32_t intervalMs;
};

/** The running timers of the process, found by their system id. Built when the module loads, freed at exit. */
class GuiTimerRegistry {
 public:
  /** The one registry. */
  static GuiTimerRegistry& instance();
  /** False once process exit has destroyed the registry (timers destroyed later leave it alone). */
  static bool isAlive();

  /** Adds a running timer. */
  void add(HvGuiTimer* timer);
  /** Removes the first entry equal to `timer`. */
  void remove(HvGuiTimer* timer);
  /** One tick of the system timer `id`: calls the target of the timer running under that id and stops the timer when it answers false. */
  void dispatch(unsigned int id);
  /** The number of running timers. */
  std::size_t size() const { return timers.size(); }

  /** The system's tick procedure of every HvGuiTimer. */
  static void timerProc(unsigned int id);

 private:
  GuiTimerRegistry();
  ~GuiTimerRegistry();
  HvGuiTimer* find(unsigned int id) const;

  std::vector<HvGuiTimer*> timers;
};
