#include "foundation/HvZone.h"

#include <algorithm>

#include "foundation/HvChunk.h"
#include "foundation/HvFloatZoneHandler.h"

void HvZoneInformer::addListener(HvZoneListener* listener) { listeners_.push_back(listener); }

void HvZoneInformer::removeListener(HvZoneListener* listener) {
  auto found = std::find(listeners_.begin(), listeners_.end(), listener);
  if (found != listeners_.end()) listeners_.erase(found);
}

bool HvZoneInformer::hasListener(HvZoneListener* listener) const {
  return std::find(listeners_.begin(), listeners_.end(), listener) != listeners_.end();
}

void HvZoneInformer::notifyListeners(HvZone* zone) {
  // By index: a listener may add another listener while it is told.
  for (size_t i = 0; i < listeners_.size(); ++i) {
    if (listeners_[i] != nullptr) listeners_[i]->zoneChanged(zone);
  }
}

HvZone::HvZone() : HvChunkableClass(kChunkIdDefault) {}

int HvZone::parseRecord(HvChunk& chunk, HvZoneRecord* out) {
  if (chunk.wordsLeft() < 1) return kResultRefused;
  if (chunk.readInt() != kRecordVersion) return kResultWrongVersion;
  if (chunk.wordsLeft() < kRecordWords - 1) return kResultRefused;
  const int32_t low = chunk.readInt();
  const int32_t high = chunk.readInt();
  if (out != nullptr) {
    out->low = std::clamp(low, kLowestKey, kHighestKey);
    out->high = std::clamp(high, kLowestKey, kHighestKey);
  }
  return 1;
}

void HvZone::applyRecord(const HvZoneRecord& record) {
  high = kHighestKey;
  low = kLowestKey;
  setLow(record.low);
  setHigh(record.high);
}

void HvZone::resetForReuse() {
  low = 0;
  high = 0;
  inUse.store(false);
  deleted.store(false);
  clearListeners();
}

int HvZone::readChunk(HvChunk* chunk, bool skip) {
  if (chunk == nullptr) return kResultRefused;
  const int32_t start = chunk->cursor();
  HvZoneRecord record;
  const int result = parseRecord(*chunk, &record);
  if (result != 1) {
    chunk->setCursor(start);
    return result;
  }
  if (!skip) applyRecord(record);
  return 1;
}

void HvZone::writeChunk(HvChunk* chunk) {
  if (chunk == nullptr) return;
  chunk->writeInt(kRecordVersion);
  chunk->writeInt(low);
  chunk->writeInt(high);
}

void HvZone::setRange(int newLow, int newHigh) {
  low = newLow;
  high = newHigh;
  notifyListeners(this);
}

void HvZone::setHigh(int newHigh) {
  high = newHigh;
  notifyListeners(this);
}

void HvZone::setLow(int newLow) {
  low = newLow;
  notifyListeners(this);
}

void HvFloatZone::rebuildOwnerTables() {
  if (owner != nullptr) owner->zoneKeysChanged();
}

void HvFloatZone::setRange(int newLow, int newHigh) {
  HvZone::setRange(newLow, newHigh);
  rebuildOwnerTables();
}

void HvFloatZone::setHigh(int newHigh) {
  HvZone::setHigh(newHigh);
  rebuildOwnerTables();
}

void HvFloatZone::setLow(int newLow) {
  HvZone::setLow(newLow);
  rebuildOwnerTables();
}
