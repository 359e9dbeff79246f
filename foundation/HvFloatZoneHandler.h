#pragma once
// The zone handler of the loop bars: besides its zones it keeps three
// 128-entry tables (low and high key of each zone in list order, 1-based
// zone number of each key) that the audio side reads directly, without the
// busy flag. The tables are rebuilt in locals after every change and then
// published entry by entry, so a reader sees each entry either old or new,
// never a table zeroed half-way.

#include <array>
#include <atomic>
#include <cstdint>

#include "foundation/HvZoneHandler.h"

/** Zone handler with key tables; its zones are `HvFloatZone`s owned by it. Edited on the user-interface side. */
class HvFloatZoneHandler : public HvZoneHandler {
 public:
  static constexpr int kTableSize = 128;

  /** As `HvZoneHandler`; the tables start at 0, `zoneCountF` 0, `selectedZone` 0. */
  HvFloatZoneHandler(HvSystemInfo* system, int id, bool unregistered);

  /** A new `HvFloatZone` owned by this handler (the type is not looked at). */
  HvZone* createZone(int type) override;
  /** True when `n` is `selectedZone`. */
  bool isSelected(int n) const override { return n == selectedZone; }
  /** The integer part of `zoneOfKey[key]` (key clamped to 0..127): the 1-based zone number, 0 when none. */
  int zoneNumberForKey(int key) const override;
  /** Sets the zone index `isSelected` reports. */
  void setSelectedZone(int index) { selectedZone = index; }

  /**
   * Rebuilds the tables from the list (zones marked deleted included): entry n
   * of `lowKeys`/`highKeys` holds the keys of zone n, `zoneOfKey[k]` the number
   * of the last zone holding k (keys outside 0..127 are not entered), and
   * `zoneCountF` the number of zones. Entries past the count keep their values.
   * The tables depend on the zones' keys alone: when those are the keys of the
   * last rebuild (a state read that puts the same zones back), nothing is stored.
   */
  void rebuildKeyTables();

  /** Low key of zone i, in list order. Read by the audio side. */
  std::array<std::atomic<float>, kTableSize> lowKeys{};
  /** High key (inclusive) of zone i. Read by the audio side. */
  std::array<std::atomic<float>, kTableSize> highKeys{};
  /** For key k, the 1-based number of the last zone that holds it; 0 when none. */
  std::array<std::atomic<float>, kTableSize> zoneOfKey{};
  /** Number of zones counted by the last rebuild. */
  std::atomic<float> zoneCountF{0.0f};

 protected:
  void zonesEdited() override { rebuildKeyTables(); }
  bool isOwnZone(const HvZone* zone) const override;

 private:
  /** True when the zones' keys, in list order, are those the tables were last built from. */
  bool tablesMatchZones() const;

  int32_t selectedZone = 0;
  std::array<int32_t, 2 * kTableSize> builtKeys_{};  ///< low and high key of each zone at the last rebuild
  int builtZones_ = -1;                              ///< zones at the last rebuild; -1 before the first
};
