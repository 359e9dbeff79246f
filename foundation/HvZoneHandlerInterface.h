#pragma once
// The one interface through which the zone view and the lane commands edit
// key zones, whether they hold a single handler or a container of them. The
// base answers every operation with "nothing here" (no zone, false, 0, -1,
// "empty", result 3), so a class overrides only what it has.

#include <atomic>
#include <vector>

class HvChunk;
class HvSystemInfo;
class HvZone;

/** Zone source of the zone view and the loop bars. User-interface side unless an operation says otherwise. */
class HvZoneHandlerInterface {
 public:
  /** Result of a zone read that refused its record. */
  static constexpr int kReadRefused = 3;

  /** `system` is the plug-in instance's context (not owned; may be null). */
  explicit HvZoneHandlerInterface(HvSystemInfo* system) : system(system) {}
  virtual ~HvZoneHandlerInterface() = default;
  HvZoneHandlerInterface(const HvZoneHandlerInterface&) = delete;
  HvZoneHandlerInterface& operator=(const HvZoneHandlerInterface&) = delete;

  /** Inserts `zone` in low-key order and takes ownership; false (caller keeps it) when refused. */
  virtual bool addZone(HvZone*) { return false; }
  /** Removes and deletes `zone`, or marks it deleted and queues it while it cannot be deleted now. */
  virtual void removeZone(HvZone*) {}
  /** Removes every zone; with `deferAll` only marks and queues them all. */
  virtual void clearZones(bool) {}
  /** Deletes a zone that is in no list (null is ignored). */
  virtual void deleteZone(HvZone*) {}
  /** Reads the zone record(s) at the cursor; 1 when read. */
  virtual int readZones(HvChunk*, bool) { return kReadRefused; }
  /** Appends the zone record(s). */
  virtual void writeZones(HvChunk*) {}
  /** A new zone of this source's kind, owned by the caller until added; null when none. */
  virtual HvZone* createZone(int) { return nullptr; }
  /** Display name of zone n: "empty". */
  virtual const char* zoneName(int) const { return "empty"; }
  /** The first zone not marked deleted that holds `key`, or null. */
  virtual HvZone* zoneAtKey(int) const { return nullptr; }
  /** The zone list for drawing (empty while it is being changed), or null. */
  virtual const std::vector<HvZone*>* zoneList() const { return nullptr; }
  /** True when `key` lies in no zone; then `*upper` is the highest key free above it. */
  virtual bool freeUpperBound(int, int*) const { return false; }
  /** Deletes queued zones that nothing uses any more; true when it walked the queue. */
  virtual bool processPendingRemovals() { return false; }
  /** True when the zones may change now (waits up to a second for a reader). */
  virtual bool mayChange() { return false; }
  /** True while a reader holds the zones. */
  virtual bool getBusy() const { return false; }
  /** Number of zones in the list, those marked deleted included. */
  virtual int zoneCount() const { return 0; }
  /** Held by a reader (any thread) that needs the zones to stay as they are. */
  virtual void setBusy(bool) {}
  /** Reserved; does nothing. */
  virtual void spareIntHook(int) {}
  /** True when zone n is the selected one. */
  virtual bool isSelected(int) const { return false; }
  /** The n-th zone not marked deleted, or null. */
  virtual HvZone* zoneAt(int) const { return nullptr; }
  /** Number of zones not marked deleted before `zone`; -1 when absent or while changing. */
  virtual int indexOfZone(HvZone*) const { return 0; }
  /** 1-based number of the last zone holding `key`, 0 when none; -1 without key tables. */
  virtual int zoneNumberForKey(int) const { return -1; }
  /** Reserved query; a container answers its edit index. */
  virtual int spareQuery() const { return 0; }
  /** Makes this source the clipboard of its kind. */
  virtual void copyZones() {}
  /** Replaces the zones by those of the clipboard. */
  virtual void pasteZones() {}
  /** Replaces the zones by a random layout over keys 0..keys-1. */
  virtual void randomizeZones(int) {}
  /** Number of keys a random layout covers (a container's setting). */
  virtual void setRandomZoneLimit(int) {}
  /** Reserved; do nothing. */
  virtual void spareHook1() {}
  virtual void spareHook2() {}
  virtual void spareTripleHook1(int, int, int) {}
  virtual void spareTripleHook2(int, int, int) {}

  /** The context given at construction. */
  HvSystemInfo* getSystem() const { return system; }

  /** Set when a container's zones were reset; the zone view clears it when it redraws. */
  std::atomic<bool> zonesChanged{false};

 protected:
  HvSystemInfo* system;
};
