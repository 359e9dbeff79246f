#include "plugin/lanes/TrackAndDisplayLanes.h"

ModulationTrackLanes::ModulationTrackLanes(HvSystemInfo* system)
    : loopBar(system, 0, 16, false), stepTable(system, 32, 1, false) {}

TrackAndDisplayLanes::TrackAndDisplayLanes(HvSystemInfo* system)
    : tracks{system, system, system, system, system, system, system, system},
      trackDisplayTable(system, 32, 0, false),
      pitchDisplayLane(system, 32, 0, false),
      gateDisplayLane(system, 32, 0, false) {}
