#include "plugin/lanes/DefaultLanePatterns.h"

// Scale degrees around the root key.
const std::array<LanePatternRow, 2> kDefaultPitchPatterns{{
    {0, {4, 3, 3, 1, -1, -2, 1, 4}},
    {4, {0, 0, 0, 5, 0, -6, -4, -3}},
}};

const std::array<LanePatternRow, 3> kDefaultVelocityPatterns{{
    {0, {0.953846f}},
    {1, {0.676923f, 0.676923f, 0.6f, 0.6f, 0.6f, 0.6f, 0.6f, 0.615385f, 0.646154f, 0.630769f}},
    {4, {0.815385f, 0.523077f, 0.523077f, 0.507692f, 0.446154f, 0.446154f, 0.6f, 0.692308f}},
}};

const std::array<LaneStepValue, 15> kDefaultGateExceptions{{
    {0, 0, 0.507692f},
    {0, 1, 0.246154f},
    {0, 2, 0.184615f},
    {0, 3, 0.215385f},
    {0, 4, 0.323077f},
    {0, 5, 0.553846f},
    {0, 6, 0.630769f},
    {0, 14, 0.507692f},
    {0, 15, 0.507692f},
    {0, 16, 0.507692f},
    {1, 4, 0.507692f},
    {3, 0, 0.507692f},
    {3, 14, 0.507692f},
    {3, 15, 0.507692f},
    {3, 16, 0.507692f},
}};

namespace {

constexpr LoopZone kEight{0, 7};
constexpr LoopZone kEightFromSeven{7, 14};
constexpr LoopZone kWhole{0, 31};

}  // namespace

const PatternLoopZones kPitchLoopZones{
    kEight, kEightFromSeven, kEight, kWhole,  kEight, kEight,          kEight, kEight,
    kEight, kEight,          kEight, kEight,  kEight, kEightFromSeven, kEight, kEight,
};

const PatternLoopZones kVelocityLoopZones{
    kWhole, kEight, kEight, kEight, kEight, kEight, kEight, kEight,
    kEight, kEight, kEight, kEight, kEight, kEight, kEight, kEight,
};

const PatternLoopZones kGateLoopZones{
    kEight, kEight, kEight, kEight, kEight, kEight, kEight, kEight,
    kEight, kEight, kEight, kEight, kEight, kEight, kEight, kEight,
};

const PatternLoopZones kPerformanceLoopZones{
    kEight, kEight, kEight, kEight, kEight, kEight, kEight, kEight,
    kEight, kEight, kEight, kEight, kEight, kEight, kEight, kEight,
};
