#include "foundation/HvGuiTimer.h"

#include <algorithm>

#include "platform/win/Timers.h"

namespace {

bool registryAlive = false;

// Builds the registry while the module loads, before any user-interface code
// can start a timer; its destruction at exit frees the list.
[[maybe_unused]] GuiTimerRegistry& builtAtLoad = GuiTimerRegistry::instance();

}  // namespace

HvGuiTimer::HvGuiTimer(HvTimerTarget* target, int32_t intervalMs) : target(target), intervalMs(intervalMs) {}

HvGuiTimer::~HvGuiTimer() { release(); }

void HvGuiTimer::release() {
  if (timerId == 0) return;
  win::KillTimer(timerId);
  if (GuiTimerRegistry::isAlive()) GuiTimerRegistry::instance().remove(this);
  timerId = 0;
}

bool HvGuiTimer::start() {
  if (timerId != 0) return true;
  // A negative period reaches the system as a huge one, which it holds to its maximum.
  const unsigned int id = win::SetTimer(static_cast<unsigned int>(intervalMs), &GuiTimerRegistry::timerProc);
  if (id == 0) return false;
  timerId = id;
  GuiTimerRegistry::instance().add(this);
  return true;
}

bool HvGuiTimer::stop() {
  if (timerId == 0) return false;
  release();
  return true;
}

bool HvGuiTimer::setInterval(int32_t ms) {
  if (ms == intervalMs) return false;
  const bool wasRunning = timerId != 0;
  stop();
  intervalMs = ms;
  return wasRunning ? start() : true;
}

GuiTimerRegistry& GuiTimerRegistry::instance() {
  static GuiTimerRegistry registry;
  return registry;
}

bool GuiTimerRegistry::isAlive() { return registryAlive; }

GuiTimerRegistry::GuiTimerRegistry() { registryAlive = true; }

GuiTimerRegistry::~GuiTimerRegistry() { registryAlive = false; }

void GuiTimerRegistry::add(HvGuiTimer* timer) { timers.push_back(timer); }

void GuiTimerRegistry::remove(HvGuiTimer* timer) {
  const auto it = std::find(timers.begin(), timers.end(), timer);
  if (it != timers.end()) timers.erase(it);
}

HvGuiTimer* GuiTimerRegistry::find(unsigned int id) const {
  const auto it = std::find_if(timers.begin(), timers.end(), [id](const HvGuiTimer* t) { return t->getTimerId() == id; });
  return it != timers.end() ? *it : nullptr;
}

void GuiTimerRegistry::dispatch(unsigned int id) {
  HvGuiTimer* timer = find(id);
  if (timer == nullptr) return;
  HvTimerTarget* target = timer->getTarget();
  const bool keepRunning = target != nullptr && target->onTimer();
  if (keepRunning) return;
  // The tick may have stopped or destroyed this timer (or others): only a
  // timer still running under this id is stopped. Ids are never reused, so a
  // new timer at the same address is not mistaken for it.
  if (HvGuiTimer* still = find(id)) still->stop();
}

void GuiTimerRegistry::timerProc(unsigned int id) { GuiTimerRegistry::instance().dispatch(id); }
