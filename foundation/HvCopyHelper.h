#pragma once
// The clipboard of the sequencer lanes. A store owns clones of lanes (made by
// the step-edit clone) and finds them again by one of the lane's two keys; a
// copy replaces the clone under the lane's key, a paste reads from it and
// leaves it in place, so one copy can be pasted any number of times. There is
// one store per lane class and key kind (copy key or lane key).

#include <cstddef>
#include <memory>
#include <mutex>
#include <vector>

#include "foundation/HvInitInterface.h"

/**
 * A store of lane clones. Used on the user-interface side and by host
 * automation, never by the audio thread; every call takes the store's lock,
 * and `hold` keeps it across a find and the paste that reads the clone.
 */
class HvCopyHelper {
 public:
  HvCopyHelper() = default;
  /** Deletes every stored clone. */
  virtual ~HvCopyHelper();

  HvCopyHelper(const HvCopyHelper&) = delete;
  HvCopyHelper& operator=(const HvCopyHelper&) = delete;

  /** Deletes every stored clone and empties the store. */
  void clear();

  /** The first stored clone whose copy key is `key`, or null. The store keeps it. */
  HvInitInterface* find(int key) const;
  /** The first stored clone whose lane key is `key`, or null. The store keeps it. */
  HvInitInterface* findByLaneKey(int key) const;

  /** Deletes the first stored clone whose copy key is `key`; nothing when none. */
  void remove(int key);
  /** Deletes the first stored clone whose lane key is `key`; nothing when none. */
  void removeByLaneKey(int key);

  /** Appends `clone` and takes ownership (null is ignored). */
  void add(HvInitInterface* clone);

  /** Replaces the clone under `lane`'s copy key by a fresh clone of it holding from..to. Answers the new clone. */
  HvInitInterface* storeClone(HvInitInterface* lane, int from, int to);
  /** The same under `lane`'s lane key. */
  HvInitInterface* storeCloneByLaneKey(HvInitInterface* lane, int from, int to);

  /** Number of stored clones. */
  size_t size() const;

  /** Keeps the store locked while the caller reads a found clone (the lock is recursive). */
  std::unique_lock<std::recursive_mutex> hold() const { return std::unique_lock<std::recursive_mutex>(mutex_); }

 private:
  enum class Key { copy, lane };
  HvInitInterface* findBy(Key kind, int key) const;
  void removeBy(Key kind, int key);
  HvInitInterface* storeBy(Key kind, HvInitInterface* lane, int from, int to);

  mutable std::recursive_mutex mutex_;
  std::vector<std::unique_ptr<HvInitInterface>> clones_;
};

/** Copy store of the lane tables with rows (`HvTableXY::copy` / `paste`), keyed by copy key. */
HvCopyHelper& tableCopyStore();
/** Lane store of the lane tables with rows (`HvTableXY::copyLane` / `pasteLane`), keyed by lane key. */
HvCopyHelper& tableLaneStore();
/** Copy store of the button rows (`HvBtnLine::copy` / `paste`). */
HvCopyHelper& btnLineCopyStore();
/** Lane store of the button rows (`HvBtnLine::copyLane` / `pasteLane`). */
HvCopyHelper& btnLineLaneStore();
/** Copy store of the list rows (`HvListLine::copy` / `paste`). */
HvCopyHelper& listLineCopyStore();
/** Lane store of the list rows (`HvListLine::copyLane` / `pasteLane`). */
HvCopyHelper& listLineLaneStore();
/** Copy store of the zone handler containers (the loop bars), keyed by copy key. */
HvCopyHelper& zoneStore();
