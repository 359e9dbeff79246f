#pragma once
// The lanes the plug-in builds after its synthesizer and delay: each
// modulation track's loop bar and step table, then the three tables that
// only show the engine's state in the editor (the large track display, the
// note display and the gate display). Built here in construction order with
// their construction shapes; the modulation tracks and the display refresh
// give them their contents.

#include <array>

#include "foundation/HvZoneHandlerContainer.h"
#include "widgets/lanes/HvTableXY.h"

class HvSystemInfo;

/** Number of modulation tracks. */
inline constexpr int kModulationTrackCount = 8;

/** One modulation track's lanes: its loop bar (16 handlers, id 0), then its step table (32 columns, id 1). */
struct ModulationTrackLanes {
  /** Builds both, registered with `system` in this order. */
  ModulationTrackLanes(HvSystemInfo* system);  // not explicit: the track array is built in place

  ModulationTrackLanes(const ModulationTrackLanes&) = delete;
  ModulationTrackLanes& operator=(const ModulationTrackLanes&) = delete;

  HvFloatZoneContainer loopBar;
  HvTableXY stepTable;
};

/** Lanes 20 to 38 of the construction order. Constructing thread; see the lane classes for the rest. */
struct TrackAndDisplayLanes {
  /** Builds the eight tracks (1 to 8), then the three display tables (32 columns, id 0 each). */
  explicit TrackAndDisplayLanes(HvSystemInfo* system);

  TrackAndDisplayLanes(const TrackAndDisplayLanes&) = delete;
  TrackAndDisplayLanes& operator=(const TrackAndDisplayLanes&) = delete;

  /** Tracks 1 to 8 at 0 to 7. */
  std::array<ModulationTrackLanes, kModulationTrackCount> tracks;
  HvTableXY trackDisplayTable;  ///< the large display of the selected track's values
  HvTableXY pitchDisplayLane;   ///< the note display: the pitch class of each step's note
  HvTableXY gateDisplayLane;    ///< the gate display: each step's gate curve × 40
};
