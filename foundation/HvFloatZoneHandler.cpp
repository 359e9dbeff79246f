#include "foundation/HvFloatZoneHandler.h"

#include <algorithm>
#include <typeinfo>

HvFloatZoneHandler::HvFloatZoneHandler(HvSystemInfo* system, int id, bool unregistered)
    : HvZoneHandler(system, id, unregistered) {
  for (int i = 0; i < kTableSize; ++i) {
    lowKeys[i].store(0.0f, std::memory_order_relaxed);
    highKeys[i].store(0.0f, std::memory_order_relaxed);
    zoneOfKey[i].store(0.0f, std::memory_order_relaxed);
  }
  zoneCountF.store(0.0f);
}

HvZone* HvFloatZoneHandler::createZone(int) { return new HvFloatZone(this); }

bool HvFloatZoneHandler::isOwnZone(const HvZone* zone) const {
  return typeid(*zone) == typeid(HvFloatZone) && static_cast<const HvFloatZone*>(zone)->getOwner() == this;
}

int HvFloatZoneHandler::zoneNumberForKey(int key) const {
  return static_cast<int>(zoneOfKey[static_cast<size_t>(std::clamp(key, 0, kTableSize - 1))].load());
}

bool HvFloatZoneHandler::tablesMatchZones() const {
  if (builtZones_ != static_cast<int>(liveZones.size())) return false;
  for (int i = 0; i < builtZones_; ++i) {
    const HvZone* zone = liveZones[static_cast<size_t>(i)];
    if (builtKeys_[static_cast<size_t>(2 * i)] != zone->getLow() ||
        builtKeys_[static_cast<size_t>(2 * i + 1)] != zone->getHigh()) {
      return false;
    }
  }
  return true;
}

void HvFloatZoneHandler::rebuildKeyTables() {
  if (tablesMatchZones()) return;
  // Only a list that fits the tables is remembered; a longer one rebuilds every time.
  const bool remembered = liveZones.size() <= static_cast<size_t>(kTableSize);
  builtZones_ = remembered ? static_cast<int>(liveZones.size()) : -1;
  for (int i = 0; remembered && i < builtZones_; ++i) {
    builtKeys_[static_cast<size_t>(2 * i)] = liveZones[static_cast<size_t>(i)]->getLow();
    builtKeys_[static_cast<size_t>(2 * i + 1)] = liveZones[static_cast<size_t>(i)]->getHigh();
  }
  std::array<float, kTableSize> low{};
  std::array<float, kTableSize> high{};
  std::array<float, kTableSize> zoneOf{};
  int count = 0;
  for (const HvZone* zone : liveZones) {
    if (count < kTableSize) {
      low[static_cast<size_t>(count)] = static_cast<float>(zone->getLow());
      high[static_cast<size_t>(count)] = static_cast<float>(zone->getHigh());
    }
    ++count;
    const int first = std::max(zone->getLow(), 0);
    const int last = std::min(zone->getHigh(), kTableSize - 1);
    for (int key = first; key <= last; ++key) zoneOf[static_cast<size_t>(key)] = static_cast<float>(count);
  }
  const int entries = std::min(count, kTableSize);
  for (int i = 0; i < entries; ++i) {
    lowKeys[static_cast<size_t>(i)].store(low[static_cast<size_t>(i)], std::memory_order_relaxed);
    highKeys[static_cast<size_t>(i)].store(high[static_cast<size_t>(i)], std::memory_order_relaxed);
  }
  for (int key = 0; key < kTableSize; ++key) {
    zoneOfKey[static_cast<size_t>(key)].store(zoneOf[static_cast<size_t>(key)], std::memory_order_relaxed);
  }
  zoneCountF.store(static_cast<float>(count), std::memory_order_release);
}
