#pragma once
// A zone handler owns an ordered list of key zones. A player on another
// thread may hold the zones (`setBusy`) while the user edits them, so every
// change first asks `mayChange` (which waits up to a second), zones in use
// are only queued for removal, and a "changing" flag hides the list from
// readers while it is rebuilt. Every handler of the process is in one
// registry (for `clearGroup`) and one of them may be the handler clipboard.
// Zone objects the handler made itself are kept for reuse when their zones
// go, and its lists hold room for every zone from the start, so reading a
// record (a program change on the audio thread) allocates only for zones
// beyond those the handler has had before.

#include <atomic>
#include <cstdint>
#include <optional>
#include <vector>

#include "foundation/HvChunkableClass.h"
#include "foundation/HvInitInterface.h"
#include "foundation/HvZone.h"
#include "foundation/HvZoneHandlerInterface.h"

/**
 * The plain zone handler (zones of type `HvZone`). Edited on the
 * user-interface side; `setBusy` may come from any thread.
 */
class HvZoneHandler : public HvChunkableClass, public HvZoneHandlerInterface, public HvInitInterface {
 public:
  static constexpr int32_t kRecordVersion = 1;
  static constexpr int32_t kRecordTag = 520860;  // 0x0007F29C
  /** Keys are 0..127 and a handler holds at most this many zones. */
  static constexpr int kMaxZones = 128;
  /** `mayChange` sleeps 1 ms at most this many times. */
  static constexpr int kMaxChangeWaits = 1000;

  /**
   * Empty lists, flags clear; joins the handler registry and, unless
   * `unregistered` or without a system, the system's lane list with `id`.
   * Caches the system's serial for `clearGroup`.
   */
  HvZoneHandler(HvSystemInfo* system, int id, bool unregistered);
  /** Leaves the registry (and the clipboard when it names this handler), deletes every zone. */
  ~HvZoneHandler() override;

  // --- Chunkable ----------------------------------------------------------------

  /**
   * Reads a handler record: version, tag 520860 (for versions above 0), zone
   * count 0..128, then per zone its type and record. The whole record is
   * checked first: one that does not fit, has another tag, a count outside
   * 0..128, a bad zone record, or more zones than the handler has room for
   * answers 3 with the handler and the cursor as they were. With `skip` the
   * record is read past and 1 answered. Otherwise its zones are added to those
   * already here; 1, or 3 when the handler refused a zone (it was busy).
   */
  int readChunk(HvChunk* chunk, bool skip) override;
  /** Appends version 1, the tag, the entry count of the list, then type 0 and the record of each zone. */
  void writeChunk(HvChunk* chunk) override;
  /** `clearZones(false)` on every registered handler with group `id` that belongs to the same plug-in instance. */
  virtual void clearGroup(int groupId);

  // --- Step edit ------------------------------------------------------------------

  /** Clears the zones. */
  void initAll() override { clearZones(false); }

  // --- Zone interface ---------------------------------------------------------------

  bool addZone(HvZone* zone) override;
  void removeZone(HvZone* zone) override;
  void clearZones(bool deferAll) override;
  void deleteZone(HvZone* zone) override;
  int readZones(HvChunk* chunk, bool skip) override { return readChunk(chunk, skip); }
  void writeZones(HvChunk* chunk) override { writeChunk(chunk); }
  HvZone* createZone(int type) override;
  HvZone* zoneAtKey(int key) const override;
  const std::vector<HvZone*>* zoneList() const override;
  bool freeUpperBound(int key, int* upper) const override;
  bool processPendingRemovals() override;
  /**
   * True when `busy` is clear. Otherwise sleeps 1 ms at a time, at most 1000
   * times, while it stays set; still set: shows "Can't delete Zone. Reduce CPU
   * Usage and try again." and answers false. User-interface side only.
   */
  bool mayChange() override;
  bool getBusy() const override { return busy.load(); }
  int zoneCount() const override { return static_cast<int>(liveZones.size()); }
  void setBusy(bool value) override { busy.store(value); }
  HvZone* zoneAt(int n) const override;
  int indexOfZone(HvZone* zone) const override;
  /** Makes this handler the handler clipboard. */
  void copyZones() override;
  /** Replaces the zones by those of the handler clipboard; pasting a handler into itself keeps its zones. */
  void pasteZones() override;
  /**
   * Clears the zones, then lays out random zones over keys 0..keys-1 (keys
   * clamped to 0..128): zones of adjacent keys separated by gaps, drawn with
   * `randomUnit`. Stops when the handler refuses a zone.
   */
  void randomizeZones(int keys) override;

  /** The zones of `source` not marked deleted replace this handler's (as `pasteZones`); nothing for null or itself. */
  void copyZonesFrom(const HvZoneHandler* source);

  // --- Record checking (the container checks all its handlers before it takes any) ---

  /** Checks one handler record at the cursor and moves past it: 1 with its zone count in `*zoneCount`, else 3 (cursor not rewound). */
  static int checkRecord(HvChunk& chunk, int32_t* zoneCount);
  /**
   * Adds the zones of the record at the cursor, which `checkRecord` accepted;
   * the cursor ends after it. False when there is no room or a zone was refused.
   */
  bool takeRecord(HvChunk& chunk);
  /**
   * True when the record at the cursor, which `checkRecord` accepted, holds
   * the zones this handler has, in its order (a state read that puts back
   * the zones it has): taking it would change nothing. Cursor unchanged.
   */
  bool holdsRecord(HvChunk& chunk);

  /**
   * Holds the list-change hook back until the matching `endEdits`, which runs
   * it once when anything changed meanwhile: a record's read adds zone after
   * zone, and the float handler would rebuild its tables after each. Nests;
   * the thread that edits the handler.
   */
  void beginEdits() { ++heldEdits_; }
  void endEdits();
  /** A zone of this handler changed its keys: the list-change hook runs (or is noted while held). */
  void zoneKeysChanged() { edited(); }

  /** The handler clipboard (the handler last given `copyZones`), or null. */
  static HvZoneHandler* clipboard();
  /** Number of handlers in the process-wide registry. */
  static size_t registeredCount();
  /** Zones waiting to be deleted. */
  const std::vector<HvZone*>& pendingZones() const { return pendingRemovals; }

 protected:
  /** Runs after every change of the lists (also after a refused add); the float handler rebuilds its tables. */
  virtual void zonesEdited() {}
  /** `zonesEdited` now, or once at the end of held edits. */
  void edited();
  /** True for a zone this handler's `createZone` made, which it may therefore reuse. */
  virtual bool isOwnZone(const HvZone* zone) const;

  std::vector<HvZone*> liveZones;        ///< owned; sorted by low key; zones marked deleted but in use stay
  std::vector<HvZone*> pendingRemovals;  ///< zones marked deleted that wait to be deleted
  std::vector<HvZone*> hiddenList;       ///< always empty: the list readers see while changing
  std::atomic<bool> busy{false};
  std::atomic<bool> changing{false};

 private:
  int heldEdits_ = 0;
  bool editedWhileHeld_ = false;

  void queueZone(HvZone* zone);
  void forgetPending(HvZone* zone);
  void eraseAndDelete(HvZone* zone);
  /** Keeps a zone object of its own for reuse (deletes any other). */
  void retireZone(HvZone* zone);
  /** A reused zone object or a new one from `createZone`. */
  HvZone* takeZoneObject();

  std::vector<HvZone*> spareZones_;  // owned, reset, at most kMaxZones
  std::optional<int> contextSerial_;
};
