#pragma once
// Key zones: a range of MIDI keys, low to high inclusive, with an in-use and a
// deleted flag. Zones live in the lists of a zone handler, which owns them,
// keeps them sorted by their low key and derives per-key tables from them.
// Every zone tells its listeners when its range changes; a float zone also
// has its owning handler rebuild its key tables at once, so the audio side
// never plays from a stale range.

#include <atomic>
#include <cstdint>
#include <vector>

#include "foundation/HvChunkableClass.h"

class HvZone;
class HvFloatZoneHandler;

/** Anything that wants to hear about range changes of a zone. Called on the thread that changes the zone. */
class HvZoneListener {
 public:
  virtual ~HvZoneListener() = default;
  /** `zone`'s range has just changed. */
  virtual void zoneChanged(HvZone* zone) = 0;
};

/** Keeps a list of listeners (not owned) and tells each, in list order, about a changed zone. User-interface side. */
class HvZoneInformer {
 public:
  HvZoneInformer() = default;
  virtual ~HvZoneInformer() = default;
  HvZoneInformer(const HvZoneInformer&) = delete;
  HvZoneInformer& operator=(const HvZoneInformer&) = delete;

  /** Appends `listener`, also when it is already in the list. */
  virtual void addListener(HvZoneListener* listener);
  /** Erases the first entry equal to `listener`; nothing when absent. */
  virtual void removeListener(HvZoneListener* listener);
  /** True when `listener` is in the list. */
  virtual bool hasListener(HvZoneListener* listener) const;

  /** Calls `zoneChanged(zone)` on every listener in list order. */
  void notifyListeners(HvZone* zone);

 protected:
  /** Forgets every listener (a zone object taken up again for another zone). */
  void clearListeners() { listeners_.clear(); }

 private:
  std::vector<HvZoneListener*> listeners_;
};

/** The two keys of a zone record once it has been checked. */
struct HvZoneRecord {
  int32_t low = 0;
  int32_t high = 0;
};

/**
 * A plain key zone: range 0..0 at construction, both flags clear. Its record
 * is three words: version 0, low, high. Edited on the user-interface side;
 * the two flags are atomic because a player may mark a zone in use while the
 * editor deletes it.
 */
class HvZone : public HvChunkableClass, public HvZoneInformer {
 public:
  static constexpr int32_t kRecordVersion = 0;
  static constexpr int32_t kRecordWords = 3;
  static constexpr int32_t kLowestKey = 0;
  static constexpr int32_t kHighestKey = 127;
  /** Result of a record with a version other than 0. */
  static constexpr int kResultWrongVersion = 4;
  /** Result of a record that does not fit in the words left. */
  static constexpr int kResultRefused = 3;

  HvZone();
  ~HvZone() override = default;

  /**
   * Reads the record. A version other than 0 answers 4, a record cut short 3;
   * both leave the zone and the cursor as they were. With `skip` reads past the
   * keys and answers 1. Otherwise sets the range 0..127, then `setLow` and
   * `setHigh` with the keys read (clamped to 0..127), so listeners and a float
   * zone's owner hear of it; answers 1.
   */
  int readChunk(HvChunk* chunk, bool skip) override;
  /** Appends version 0, low and high. */
  void writeChunk(HvChunk* chunk) override;

  /** Stores both keys (inclusive), then tells the listeners. */
  virtual void setRange(int low, int high);
  /** Stores the high key, then tells the listeners. */
  virtual void setHigh(int high);
  /** Stores the low key, then tells the listeners. */
  virtual void setLow(int low);
  /** The zone type a handler writes before the record: always 0. */
  virtual int getZoneType() const { return 0; }
  /** Reserved; does nothing. */
  virtual void spareHook(int, int) {}

  /** low <= key <= high. */
  bool containsKey(int key) const { return low <= key && key <= high; }
  int getLow() const { return low; }
  int getHigh() const { return high; }
  /** True while a player reads from the zone; a handler then only queues its removal. */
  bool isInUse() const { return inUse.load(); }
  void setInUse(bool value) { inUse.store(value); }
  /** True once the zone has been removed from its handler and waits to be deleted. */
  bool isDeleted() const { return deleted.load(); }
  void setDeleted(bool value) { deleted.store(value); }

  /**
   * Checks one zone record at the cursor and moves past it: 1 with the keys
   * (clamped to 0..127) in `out`, 4 for another version, 3 when it does not
   * fit. On a refusal the cursor is left where it stopped; callers rewind.
   */
  static int parseRecord(HvChunk& chunk, HvZoneRecord* out);
  /** Takes a checked record as `readChunk` does: range 0..127, then `setLow`, then `setHigh`. */
  void applyRecord(const HvZoneRecord& record);
  /** Makes the object a new zone again (range 0..0, flags clear, no listeners); its handler reuses it. */
  void resetForReuse();

 protected:
  int32_t low = 0;
  int32_t high = 0;

 private:
  std::atomic<bool> inUse{false};
  std::atomic<bool> deleted{false};
};

/** A zone created by an `HvFloatZoneHandler`: each range change also rebuilds its owner's key tables. */
class HvFloatZone : public HvZone {
 public:
  /** `owner` is the handler that created it (not owned; may be null). */
  explicit HvFloatZone(HvFloatZoneHandler* owner) : owner(owner) {}

  void setRange(int low, int high) override;
  void setHigh(int high) override;
  void setLow(int low) override;

  HvFloatZoneHandler* getOwner() const { return owner; }

 private:
  void rebuildOwnerTables();
  HvFloatZoneHandler* owner;
};
