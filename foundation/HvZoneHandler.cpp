#include "foundation/HvZoneHandler.h"

#include <algorithm>
#include <typeinfo>

#include "foundation/HvChunk.h"
#include "foundation/HvSystemInfo.h"
#include "foundation/LibraryRandom.h"
#include "foundation/MessageBox.h"
#include "foundation/ObjectRegistry.h"
#include "platform/win/Sleep.h"

namespace {

// Every handler of the process and the handler clipboard. Never destroyed:
// clones in the copy buffer's stores leave it while those stores are torn
// down at exit, whichever order the statics go in.
ObjectRegistry<HvZoneHandler>& registry() {
  static auto* instance = new ObjectRegistry<HvZoneHandler>();
  return *instance;
}

bool contains(const std::vector<HvZone*>& list, const HvZone* zone) {
  return std::find(list.begin(), list.end(), zone) != list.end();
}

void eraseFirst(std::vector<HvZone*>& list, const HvZone* zone) {
  auto found = std::find(list.begin(), list.end(), zone);
  if (found != list.end()) list.erase(found);
}

}  // namespace

HvZoneHandler::HvZoneHandler(HvSystemInfo* system, int id, bool unregistered)
    : HvChunkableClass(kChunkIdDefault), HvZoneHandlerInterface(system), HvInitInterface(id, unregistered) {
  if (system != nullptr) contextSerial_ = system->serial;
  liveZones.reserve(kMaxZones);
  pendingRemovals.reserve(kMaxZones);
  spareZones_.reserve(kMaxZones);
  registry().join(this);
  registerWith(system);
}

HvZoneHandler::~HvZoneHandler() {
  registry().leave(this);
  while (!liveZones.empty()) {
    HvZone* zone = liveZones.back();
    liveZones.pop_back();
    delete zone;
  }
  pendingRemovals.clear();
  for (HvZone* zone : spareZones_) delete zone;
  spareZones_.clear();
}

HvZoneHandler* HvZoneHandler::clipboard() { return registry().clipboard(); }

size_t HvZoneHandler::registeredCount() { return registry().members().size(); }

// --- Record -------------------------------------------------------------------------

int HvZoneHandler::checkRecord(HvChunk& chunk, int32_t* zoneCount) {
  if (chunk.wordsLeft() < 1) return kReadRefused;
  const int32_t version = chunk.readInt();
  if (version > 0) {
    if (chunk.wordsLeft() < 1 || chunk.readInt() != kRecordTag) return kReadRefused;
  }
  if (chunk.wordsLeft() < 1) return kReadRefused;
  const int32_t count = chunk.readInt();
  const int64_t perZone = 1 + HvZone::kRecordWords;
  if (count < 0 || count > kMaxZones || count * perZone > chunk.wordsLeft()) return kReadRefused;
  for (int32_t i = 0; i < count; ++i) {
    chunk.readInt();  // the zone type: every zone here is of type 0
    if (HvZone::parseRecord(chunk, nullptr) != 1) return kReadRefused;
  }
  if (zoneCount != nullptr) *zoneCount = count;
  return 1;
}

void HvZoneHandler::edited() {
  if (heldEdits_ > 0) {
    editedWhileHeld_ = true;
    return;
  }
  zonesEdited();
}

void HvZoneHandler::endEdits() {
  if (heldEdits_ == 0 || --heldEdits_ > 0 || !editedWhileHeld_) return;
  editedWhileHeld_ = false;
  zonesEdited();
}

bool HvZoneHandler::takeRecord(HvChunk& chunk) {
  beginEdits();
  if (chunk.readInt() > 0) chunk.readInt();  // version, then the tag it carries
  const int32_t count = chunk.readInt();
  const int32_t end = chunk.cursor() + count * (1 + HvZone::kRecordWords);
  bool taken = liveZones.size() + static_cast<size_t>(count) <= static_cast<size_t>(kMaxZones);
  for (int32_t i = 0; taken && i < count; ++i) {
    chunk.readInt();
    HvZoneRecord keys;
    HvZone::parseRecord(chunk, &keys);
    HvZone* zone = takeZoneObject();
    zone->applyRecord(keys);
    if (!addZone(zone)) {
      retireZone(zone);
      taken = false;
    }
  }
  chunk.setCursor(end);
  endEdits();
  return taken;
}

bool HvZoneHandler::holdsRecord(HvChunk& chunk) {
  // A busy handler or one with zones waiting to go takes the long way, which
  // deals with both; a record whose zones are out of key order is sorted there.
  if (!mayChange() || !pendingRemovals.empty()) return false;
  const int32_t start = chunk.cursor();
  if (chunk.readInt() > 0) chunk.readInt();  // version, then the tag it carries
  const int32_t count = chunk.readInt();
  bool same = count == static_cast<int32_t>(liveZones.size());
  int32_t previousLow = HvZone::kLowestKey;
  for (int32_t i = 0; same && i < count; ++i) {
    chunk.readInt();  // the zone type
    HvZoneRecord keys;
    HvZone::parseRecord(chunk, &keys);
    const HvZone* zone = liveZones[static_cast<size_t>(i)];
    same = !zone->isDeleted() && zone->getLow() == keys.low && zone->getHigh() == keys.high && keys.low >= previousLow;
    previousLow = keys.low;
  }
  chunk.setCursor(start);
  return same;
}

int HvZoneHandler::readChunk(HvChunk* chunk, bool skip) {
  if (chunk == nullptr) return kReadRefused;
  const int32_t start = chunk->cursor();
  int32_t count = 0;
  const bool fits = checkRecord(*chunk, &count) == 1 &&
                    (skip || liveZones.size() + static_cast<size_t>(count) <= static_cast<size_t>(kMaxZones));
  if (!fits) {
    chunk->setCursor(start);
    return kReadRefused;
  }
  if (skip) return 1;
  chunk->setCursor(start);
  return takeRecord(*chunk) ? 1 : kReadRefused;
}

void HvZoneHandler::writeChunk(HvChunk* chunk) {
  if (chunk == nullptr) return;
  chunk->writeInt(kRecordVersion);
  chunk->writeInt(kRecordTag);
  chunk->writeInt(static_cast<int32_t>(liveZones.size()));
  for (HvZone* zone : liveZones) {
    chunk->writeInt(zone->getZoneType());
    zone->writeChunk(chunk);
  }
}

void HvZoneHandler::clearGroup(int groupId) {
  // The cached serial, not the system: a clone in the copy buffer may outlive
  // the plug-in instance whose context it was built with.
  if (!contextSerial_) return;
  registry().forEach([this, groupId](HvZoneHandler* handler) {
    if (handler->getId() == groupId && handler->contextSerial_ == contextSerial_) handler->clearZones(false);
  });
}

// --- Changes ----------------------------------------------------------------------------

bool HvZoneHandler::mayChange() {
  for (int waits = 0; busy.load(); ++waits) {
    if (waits == kMaxChangeWaits) {
      showMessage("Can't delete Zone. Reduce CPU Usage and try again.");
      return false;
    }
    win::Sleep(1);
  }
  return true;
}

void HvZoneHandler::queueZone(HvZone* zone) {
  if (!contains(pendingRemovals, zone)) pendingRemovals.push_back(zone);
}

void HvZoneHandler::forgetPending(HvZone* zone) { eraseFirst(pendingRemovals, zone); }

void HvZoneHandler::eraseAndDelete(HvZone* zone) {
  // Out of both lists before it goes: a queued zone must not be left dangling.
  forgetPending(zone);
  eraseFirst(liveZones, zone);
  retireZone(zone);
}

bool HvZoneHandler::isOwnZone(const HvZone* zone) const { return typeid(*zone) == typeid(HvZone); }

void HvZoneHandler::retireZone(HvZone* zone) {
  if (zone == nullptr) return;
  if (spareZones_.size() < static_cast<size_t>(kMaxZones) && isOwnZone(zone)) {
    zone->resetForReuse();
    spareZones_.push_back(zone);
  } else {
    delete zone;
  }
}

HvZone* HvZoneHandler::takeZoneObject() {
  if (spareZones_.empty()) return createZone(0);
  HvZone* zone = spareZones_.back();
  spareZones_.pop_back();
  return zone;
}

bool HvZoneHandler::addZone(HvZone* zone) {
  if (zone == nullptr || contains(liveZones, zone)) return false;
  bool added = false;
  if (liveZones.size() < static_cast<size_t>(kMaxZones)) {
    // Zones with an equal low key stay before the new one.
    auto position = std::find_if(liveZones.begin(), liveZones.end(),
                                 [zone](const HvZone* other) { return other->getLow() > zone->getLow(); });
    const size_t index = static_cast<size_t>(position - liveZones.begin());
    changing.store(true);
    if (mayChange()) {
      liveZones.insert(liveZones.begin() + static_cast<std::ptrdiff_t>(index), zone);
      added = true;
    }
    changing.store(false);
  }
  edited();
  return added;
}

void HvZoneHandler::removeZone(HvZone* zone) {
  if (zone == nullptr || !contains(liveZones, zone)) return;
  zone->setDeleted(true);
  if (zone->isInUse()) {
    queueZone(zone);
  } else {
    changing.store(true);
    if (mayChange()) {
      eraseAndDelete(zone);
    } else {
      queueZone(zone);
    }
    changing.store(false);
  }
  edited();
}

void HvZoneHandler::clearZones(bool deferAll) {
  if (deferAll) {
    for (HvZone* zone : liveZones) {
      zone->setDeleted(true);
      queueZone(zone);
    }
    edited();
    return;
  }
  // Once the reader has kept the zones past one full wait, the rest are only
  // queued: asking again would wait another second and show the message again
  // for every zone.
  bool refused = false;
  size_t i = 0;
  while (i < liveZones.size()) {
    HvZone* zone = liveZones[i];
    zone->setDeleted(true);
    if (zone->isInUse() || refused) {
      queueZone(zone);
      ++i;
      continue;
    }
    changing.store(true);
    if (mayChange()) {
      eraseAndDelete(zone);
      i = 0;  // start again: zones queued earlier may be free by now
      continue;
    }
    changing.store(false);
    refused = true;
    queueZone(zone);
    ++i;
  }
  changing.store(false);
  edited();
}

bool HvZoneHandler::processPendingRemovals() {
  if (busy.load() || changing.load() || pendingRemovals.empty()) return false;
  bool removed = false;
  size_t i = 0;
  while (i < pendingRemovals.size()) {
    HvZone* zone = pendingRemovals[i];
    if (zone->isInUse()) break;
    changing.store(true);
    if (!mayChange()) break;  // the message was shown once; try again on a later pass
    if (contains(liveZones, zone)) {
      eraseAndDelete(zone);
      removed = true;
      i = 0;
    } else {
      // Not in the list any more: nothing of ours, only the entry goes.
      pendingRemovals.erase(pendingRemovals.begin() + static_cast<std::ptrdiff_t>(i));
    }
  }
  changing.store(false);
  if (removed) edited();
  return true;
}

void HvZoneHandler::deleteZone(HvZone* zone) { delete zone; }

HvZone* HvZoneHandler::createZone(int) { return new HvZone(); }

// --- Queries ------------------------------------------------------------------------------

HvZone* HvZoneHandler::zoneAtKey(int key) const {
  for (HvZone* zone : liveZones) {
    if (!zone->isDeleted() && zone->containsKey(key)) return zone;
  }
  return nullptr;
}

const std::vector<HvZone*>* HvZoneHandler::zoneList() const { return changing.load() ? &hiddenList : &liveZones; }

bool HvZoneHandler::freeUpperBound(int key, int* upper) const {
  int bound = HvZone::kHighestKey;
  bool free = true;
  for (const HvZone* zone : liveZones) {
    if (zone->containsKey(key)) {
      free = false;
      break;
    }
    if (key < zone->getLow()) {
      bound = zone->getLow() - 1;
      break;
    }
  }
  if (upper != nullptr) *upper = bound;
  return free;
}

HvZone* HvZoneHandler::zoneAt(int n) const {
  if (n < 0) return nullptr;
  for (HvZone* zone : liveZones) {
    if (zone->isDeleted()) continue;
    if (n-- == 0) return zone;
  }
  return nullptr;
}

int HvZoneHandler::indexOfZone(HvZone* zone) const {
  if (changing.load() || zone == nullptr) return -1;
  int index = 0;
  for (const HvZone* other : liveZones) {
    if (other == zone) return index;
    if (!other->isDeleted()) ++index;
  }
  return -1;
}

// --- Clipboard and random layout ------------------------------------------------------------

void HvZoneHandler::copyZones() { registry().setClipboard(this); }

void HvZoneHandler::pasteZones() {
  // Held through the paste: the clipboard handler cannot die while it is read.
  auto hold = registry().hold();
  copyZonesFrom(registry().clipboard());
}

void HvZoneHandler::copyZonesFrom(const HvZoneHandler* source) {
  // Into itself the zones would be cleared before they are read: keep them.
  if (source == nullptr || source == this) return;
  clearZones(false);
  for (const HvZone* zone : source->liveZones) {
    if (zone->isDeleted()) continue;
    HvZone* copy = takeZoneObject();
    if (copy == nullptr) return;
    copy->setRange(zone->getLow(), zone->getHigh());
    if (!addZone(copy)) {
      retireZone(copy);
      return;  // busy or full: the rest would be refused the same way
    }
  }
}

void HvZoneHandler::randomizeZones(int keys) {
  keys = std::clamp(keys, 0, kMaxZones);
  clearZones(false);
  if (keys == 0) return;
  float p = randomUnit(0) * 2.5f / static_cast<float>(keys);
  float c = p;
  int prev = -1;
  for (int i = 0; i < keys; ++i) {
    const float r = randomUnit(0);
    if (r < c && prev >= 0 && i == prev + 1) {
      if (HvZone* zone = zoneAtKey(prev)) zone->setHigh(i);
      c *= 0.92f;
      prev = i;
    } else if (r < c) {
      HvZone* zone = takeZoneObject();
      if (zone == nullptr) return;
      zone->setRange(i, i);
      if (!addZone(zone)) {
        retireZone(zone);
        return;
      }
      c = prev == -1 ? p * 6.0f + 0.7f : p * 4.0f + 0.4f;
      p *= 0.93f;
      prev = i;
    } else {
      c = prev >= 0 ? c * 0.8f : p;
    }
  }
}
