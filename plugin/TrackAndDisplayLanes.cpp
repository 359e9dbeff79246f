#include "plugin/TrackAndDisplayLanes.h"

ModulationTrackLanes::ModulationTrackLanes(HvSystemInfo* system)
    : loopBar(system, 0, 16, false), stepTable(system, 32, 1, false) {}

TrackAndDisplayLanes::TrackAndDisplayLanes(HvSystemInfo* system)
    : tracks{system, system, system, system, system, system, system, system},
      trackDisplayTable(system, 32, 0, false),
      noteDisplayTable(system, 32, 0, false),
      gateDisplayTable(system, 32, 0, false) {}
