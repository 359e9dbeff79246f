#include "plugin/engine/ReappliedParameters.h"

// Kept in the engine's order, which starts with the page switches: a case may
// read what an earlier one derived. The loop zones among them are sent 0.
const std::array<ReappliedParameter, kReappliedParameterCount> kReappliedParameters{{
    {46, kStoredValue}, {344, kStoredValue}, {367, kStoredValue}, {513, kStoredValue},
    {518, kStoredValue}, {578, kStoredValue}, {555, kStoredValue}, {548, kStoredValue},
    {487, kStoredValue}, {493, kStoredValue}, {486, kStoredValue}, {330, kStoredValue},
    {4, kStoredValue}, {325, kStoredValue}, {319, kStoredValue}, {12, kStoredValue},
    {15, kStoredValue}, {10, kStoredValue}, {358, kStoredValue}, {357, kStoredValue},
    {353, kStoredValue}, {347, kSendZero}, {365, kSendZero}, {363, kStoredValue},
    {369, kStoredValue}, {511, kSendZero}, {509, kStoredValue}, {396, kStoredValue},
    {387, kStoredValue}, {1, kStoredValue}, {0, kStoredValue}, {501, kSendZero},
    {499, kStoredValue}, {506, kSendZero}, {504, kStoredValue}, {6, kStoredValue},
    {36, kStoredValue}, {8, kStoredValue}, {2, kStoredValue}, {3, kStoredValue},
    {373, kStoredValue}, {379, kStoredValue}, {378, kStoredValue}, {25, kStoredValue},
    {28, kStoredValue}, {29, kStoredValue}, {30, kStoredValue}, {31, kStoredValue},
    {27, kStoredValue}, {26, kStoredValue}, {17, kStoredValue}, {21, kStoredValue},
    {22, kStoredValue}, {23, kStoredValue}, {24, kStoredValue}, {19, kStoredValue},
    {20, kStoredValue}, {18, kStoredValue}, {32, kStoredValue}, {33, kStoredValue},
    {34, kStoredValue}, {35, kStoredValue}, {563, kStoredValue}, {571, kStoredValue},
    {572, kStoredValue}, {575, kStoredValue}, {585, kStoredValue}, {80, kStoredValue},
    {37, kStoredValue}, {48, kStoredValue}, {49, kStoredValue}, {50, kStoredValue},
    {51, kStoredValue}, {52, kStoredValue}, {53, kStoredValue}, {54, kStoredValue},
    {55, kStoredValue},
    // each modulation track: its loop zone (sent 0), playback mode, on/off
    {264, kSendZero}, {262, kStoredValue}, {38, kStoredValue},  // track 1
    {269, kSendZero}, {267, kStoredValue}, {39, kStoredValue},  // track 2
    {274, kSendZero}, {272, kStoredValue}, {40, kStoredValue},  // track 3
    {279, kSendZero}, {277, kStoredValue}, {41, kStoredValue},  // track 4
    {284, kSendZero}, {282, kStoredValue}, {42, kStoredValue},  // track 5
    {289, kSendZero}, {287, kStoredValue}, {43, kStoredValue},  // track 6
    {294, kSendZero}, {292, kStoredValue}, {44, kStoredValue},  // track 7
    {299, kSendZero}, {297, kStoredValue}, {45, kStoredValue},  // track 8
    {302, kStoredValue}, {303, kStoredValue}, {304, kStoredValue}, {305, kStoredValue},
    {306, kStoredValue}, {307, kStoredValue}, {309, kStoredValue}, {308, kStoredValue},
    {517, kStoredValue}, {581, kStoredValue},
}};
