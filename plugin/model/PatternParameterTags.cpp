#include "plugin/model/PatternParameters.h"

// Position → parameter index. Position 24 is bound to no parameter.
const std::array<int, kPatternParameterCount> kPatternParameterTags{
    0,    // root key
    363,  // pitch-group playback mode
    1,    // scale
    55,   // modulation track 8 controller number
    499,  // velocity-group playback mode
    504,  // gate-group playback mode
    509,  // lanes-group playback mode
    262,  // modulation track 1 playback mode
    330,  // step resolution
    4,    // swing
    48, 49, 50, 51, 52, 53, 54,            // controller numbers of modulation tracks 1..7
    267, 272, 277, 282, 287, 292, 297,     // playback modes of modulation tracks 2..8
    -1,                                    // none
    36,                                    // gate time multiply
    38, 39, 40, 41, 42, 43, 44, 45,        // on/off of modulation tracks 1..8
};
