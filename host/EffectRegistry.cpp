#include "host/EffectRegistry.h"

#include <algorithm>
#include <mutex>
#include <vector>

namespace {

struct Entries {
  std::mutex mutex;
  std::vector<HvRTASWrapperProcess*> processes;
  std::vector<const AEffect*> effects;
};

Entries& entries() {
  static Entries instance;
  return instance;
}

}  // namespace

void EffectRegistry::add(HvRTASWrapperProcess* process, AEffect* effect) {
  Entries& e = entries();
  std::lock_guard lock(e.mutex);
  e.processes.push_back(process);
  e.effects.push_back(effect);
}

void EffectRegistry::remove(HvRTASWrapperProcess* process) {
  Entries& e = entries();
  std::lock_guard lock(e.mutex);
  const auto it = std::find(e.processes.begin(), e.processes.end(), process);
  if (it == e.processes.end()) return;
  const auto at = it - e.processes.begin();
  e.processes.erase(it);
  e.effects.erase(e.effects.begin() + at);
  if (e.processes.empty()) {
    // Nothing held once the last process is gone.
    std::vector<HvRTASWrapperProcess*>().swap(e.processes);
    std::vector<const AEffect*>().swap(e.effects);
  }
}

HvRTASWrapperProcess* EffectRegistry::findProcess(const AEffect* effect) {
  Entries& e = entries();
  std::lock_guard lock(e.mutex);
  const auto it = std::find(e.effects.begin(), e.effects.end(), effect);
  return it == e.effects.end() ? nullptr : e.processes[static_cast<std::size_t>(it - e.effects.begin())];
}

std::size_t EffectRegistry::count() {
  Entries& e = entries();
  std::lock_guard lock(e.mutex);
  return e.processes.size();
}
