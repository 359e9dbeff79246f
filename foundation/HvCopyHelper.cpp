#include "foundation/HvCopyHelper.h"

#include <algorithm>

HvCopyHelper::~HvCopyHelper() { clear(); }

void HvCopyHelper::clear() {
  std::lock_guard<std::recursive_mutex> lock(mutex_);
  clones_.clear();
}

HvInitInterface* HvCopyHelper::findBy(Key kind, int key) const {
  std::lock_guard<std::recursive_mutex> lock(mutex_);
  for (const auto& clone : clones_) {
    const int stored = kind == Key::copy ? clone->getCopyKey() : clone->getLaneKey();
    if (stored == key) return clone.get();
  }
  return nullptr;
}

void HvCopyHelper::removeBy(Key kind, int key) {
  std::lock_guard<std::recursive_mutex> lock(mutex_);
  auto found = std::find_if(clones_.begin(), clones_.end(), [kind, key](const auto& clone) {
    return (kind == Key::copy ? clone->getCopyKey() : clone->getLaneKey()) == key;
  });
  if (found != clones_.end()) clones_.erase(found);
}

HvInitInterface* HvCopyHelper::storeBy(Key kind, HvInitInterface* lane, int from, int to) {
  if (lane == nullptr) return nullptr;
  std::lock_guard<std::recursive_mutex> lock(mutex_);
  // Clone before removing: the lane may itself be the clone stored here.
  HvInitInterface* clone = lane->clone();
  removeBy(kind, kind == Key::copy ? lane->getCopyKey() : lane->getLaneKey());
  if (clone == nullptr) return nullptr;
  clone->setCopyRange(from, to);
  add(clone);
  return clone;
}

HvInitInterface* HvCopyHelper::find(int key) const { return findBy(Key::copy, key); }
HvInitInterface* HvCopyHelper::findByLaneKey(int key) const { return findBy(Key::lane, key); }
void HvCopyHelper::remove(int key) { removeBy(Key::copy, key); }
void HvCopyHelper::removeByLaneKey(int key) { removeBy(Key::lane, key); }

void HvCopyHelper::add(HvInitInterface* clone) {
  if (clone == nullptr) return;
  std::lock_guard<std::recursive_mutex> lock(mutex_);
  clones_.emplace_back(clone);
}

HvInitInterface* HvCopyHelper::storeClone(HvInitInterface* lane, int from, int to) {
  return storeBy(Key::copy, lane, from, to);
}

HvInitInterface* HvCopyHelper::storeCloneByLaneKey(HvInitInterface* lane, int from, int to) {
  return storeBy(Key::lane, lane, from, to);
}

size_t HvCopyHelper::size() const {
  std::lock_guard<std::recursive_mutex> lock(mutex_);
  return clones_.size();
}

// Function-level statics: created on first use, destroyed at exit in reverse
// order of creation, and never used before they exist.
HvCopyHelper& tableCopyStore() {
  static HvCopyHelper store;
  return store;
}
HvCopyHelper& tableLaneStore() {
  static HvCopyHelper store;
  return store;
}
HvCopyHelper& btnLineCopyStore() {
  static HvCopyHelper store;
  return store;
}
HvCopyHelper& btnLineLaneStore() {
  static HvCopyHelper store;
  return store;
}
HvCopyHelper& listLineCopyStore() {
  static HvCopyHelper store;
  return store;
}
HvCopyHelper& listLineLaneStore() {
  static HvCopyHelper store;
  return store;
}
HvCopyHelper& zoneStore() {
  static HvCopyHelper store;
  return store;
}
