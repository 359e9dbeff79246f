// The control dispatch's rows, one per tag that has one (207 in 0 to 456,
// 33 in 486 to 585), in tag order. Pure data.

#include "editor/DispatchTable.h"

#include <algorithm>
#include <array>

namespace {

using Rule = DispatchRule;

constexpr std::array<DispatchRow, 240> kRows{{
    // Host parameters (tags 0 to 45): automation.
    {0, Rule::automated}, {1, Rule::automated, kScaleMenuScale}, {2, Rule::automated}, {3, Rule::automated},
    {4, Rule::automated}, {5, Rule::automated, kTwoStateScale}, {6, Rule::automated},
    {7, Rule::automated, kTwoStateScale}, {8, Rule::automated}, {9, Rule::automated, kTwoStateScale},
    {10, Rule::automated}, {11, Rule::automated, kTwoStateScale}, {12, Rule::automated},
    {13, Rule::automated, kTwoStateScale}, {14, Rule::automated, kTwoStateScale},
    {15, Rule::automated, kTwoStateScale}, {16, Rule::automated, kTwoStateScale}, {17, Rule::automated},
    {18, Rule::automated}, {19, Rule::automated}, {20, Rule::automated}, {21, Rule::automated},
    {22, Rule::automated}, {23, Rule::automated}, {24, Rule::automated}, {25, Rule::automated},
    {26, Rule::automated}, {27, Rule::automated}, {28, Rule::automated}, {29, Rule::automated},
    {30, Rule::automated}, {31, Rule::automated}, {32, Rule::automated}, {33, Rule::automated},
    {34, Rule::automated}, {35, Rule::automated}, {36, Rule::automated}, {37, Rule::automated, kTwoStateScale},
    {38, Rule::automated, kTwoStateScale}, {39, Rule::automated, kTwoStateScale},
    {40, Rule::automated, kTwoStateScale}, {41, Rule::automated, kTwoStateScale},
    {42, Rule::automated, kTwoStateScale}, {43, Rule::automated, kTwoStateScale},
    {44, Rule::automated, kTwoStateScale}, {45, Rule::automated, kTwoStateScale},
    // Modulation tracks: target menus, selector, command blocks with lanes, overview,
    // playback blocks, internal modulation.
    {48, Rule::parameter, kTargetMenuScale}, {49, Rule::parameter, kTargetMenuScale},
    {50, Rule::parameter, kTargetMenuScale}, {51, Rule::parameter, kTargetMenuScale},
    {52, Rule::parameter, kTargetMenuScale}, {53, Rule::parameter, kTargetMenuScale},
    {54, Rule::parameter, kTargetMenuScale}, {55, Rule::parameter, kTargetMenuScale}, {80, Rule::parameter},
    {82, Rule::parameter, kTwoStateScale}, {83, Rule::parameter, kTwoStateScale},
    {84, Rule::parameter, kTwoStateScale}, {85, Rule::parameter, kTwoStateScale},
    {86, Rule::parameter, kTwoStateScale}, {87, Rule::parameter, kTwoStateScale},
    {88, Rule::parameter, kTwoStateScale}, {89, Rule::parameter}, {98, Rule::parameter, kTwoStateScale},
    {99, Rule::parameter, kTwoStateScale}, {104, Rule::parameter, kTwoStateScale},
    {105, Rule::parameter, kTwoStateScale}, {106, Rule::parameter, kTwoStateScale},
    {107, Rule::parameter, kTwoStateScale}, {108, Rule::parameter, kTwoStateScale},
    {109, Rule::parameter, kTwoStateScale}, {110, Rule::parameter}, {118, Rule::parameter, kTwoStateScale},
    {120, Rule::parameter, kTwoStateScale}, {121, Rule::parameter, kTwoStateScale},
    {126, Rule::parameter, kTwoStateScale}, {127, Rule::parameter, kTwoStateScale},
    {128, Rule::parameter, kTwoStateScale}, {129, Rule::parameter, kTwoStateScale},
    {130, Rule::parameter, kTwoStateScale}, {131, Rule::parameter, kTwoStateScale}, {132, Rule::parameter},
    {140, Rule::parameter, kTwoStateScale}, {142, Rule::parameter, kTwoStateScale},
    {143, Rule::parameter, kTwoStateScale}, {148, Rule::parameter, kTwoStateScale},
    {149, Rule::parameter, kTwoStateScale}, {150, Rule::parameter, kTwoStateScale},
    {151, Rule::parameter, kTwoStateScale}, {152, Rule::parameter, kTwoStateScale},
    {153, Rule::parameter, kTwoStateScale}, {154, Rule::parameter}, {162, Rule::parameter, kTwoStateScale},
    {164, Rule::parameter, kTwoStateScale}, {165, Rule::parameter, kTwoStateScale},
    {170, Rule::parameter, kTwoStateScale}, {171, Rule::parameter, kTwoStateScale},
    {172, Rule::parameter, kTwoStateScale}, {173, Rule::parameter, kTwoStateScale},
    {174, Rule::parameter, kTwoStateScale}, {175, Rule::parameter, kTwoStateScale}, {176, Rule::parameter},
    {184, Rule::parameter, kTwoStateScale}, {186, Rule::parameter, kTwoStateScale},
    {187, Rule::parameter, kTwoStateScale}, {192, Rule::parameter, kTwoStateScale},
    {193, Rule::parameter, kTwoStateScale}, {194, Rule::parameter, kTwoStateScale},
    {195, Rule::parameter, kTwoStateScale}, {196, Rule::parameter, kTwoStateScale},
    {197, Rule::parameter, kTwoStateScale}, {198, Rule::parameter}, {206, Rule::parameter, kTwoStateScale},
    {208, Rule::parameter, kTwoStateScale}, {209, Rule::parameter, kTwoStateScale},
    {214, Rule::parameter, kTwoStateScale}, {215, Rule::parameter, kTwoStateScale},
    {216, Rule::parameter, kTwoStateScale}, {217, Rule::parameter, kTwoStateScale},
    {218, Rule::parameter, kTwoStateScale}, {219, Rule::parameter, kTwoStateScale}, {220, Rule::parameter},
    {228, Rule::parameter, kTwoStateScale}, {230, Rule::parameter, kTwoStateScale},
    {231, Rule::parameter, kTwoStateScale}, {236, Rule::parameter, kTwoStateScale},
    {237, Rule::parameter, kTwoStateScale}, {238, Rule::parameter, kTwoStateScale},
    {239, Rule::parameter, kTwoStateScale}, {240, Rule::parameter, kTwoStateScale},
    {241, Rule::parameter, kTwoStateScale}, {242, Rule::parameter}, {250, Rule::parameter, kTwoStateScale},
    {252, Rule::parameter, kTwoStateScale}, {253, Rule::parameter, kTwoStateScale}, {258, Rule::parameter},
    {262, Rule::parameter, kSixEntryScale}, {264, Rule::parameter}, {267, Rule::parameter, kSixEntryScale},
    {269, Rule::parameter}, {272, Rule::parameter, kSixEntryScale}, {274, Rule::parameter},
    {277, Rule::parameter, kSixEntryScale}, {279, Rule::parameter}, {282, Rule::parameter, kSixEntryScale},
    {284, Rule::parameter}, {287, Rule::parameter, kSixEntryScale}, {289, Rule::parameter},
    {292, Rule::parameter, kSixEntryScale}, {294, Rule::parameter}, {297, Rule::parameter, kSixEntryScale},
    {299, Rule::parameter}, {302, Rule::parameter, kTwoStateScale}, {303, Rule::parameter, kTwoStateScale},
    {304, Rule::parameter, kTwoStateScale}, {305, Rule::parameter, kTwoStateScale},
    {306, Rule::parameter, kTwoStateScale}, {307, Rule::parameter, kTwoStateScale},
    {308, Rule::parameter, kTwoStateScale}, {309, Rule::parameter, kTwoStateScale},
    // Transport, pattern sequencer, loops; the about screen's controller map and global settings.
    {325, Rule::parameter, kThreeStateScale}, {330, Rule::parameter, kTenEntryScale}, {347, Rule::parameter},
    {353, Rule::parameter, kSixEntryScale}, {357, Rule::parameter, kTwoStateScale}, {358, Rule::mouseArea},
    {363, Rule::parameter, kSixEntryScale}, {365, Rule::parameter}, {369, Rule::parameter, kTwoStateScale},
    {374, Rule::command}, {375, Rule::command}, {378, Rule::command}, {379, Rule::command},
    // The pitch, velocity and gate lanes with their commands.
    {382, Rule::parameter}, {387, Rule::parameter, kTwoStateScale}, {389, Rule::parameter, kTwoStateScale},
    {390, Rule::parameter, kTwoStateScale}, {391, Rule::parameter, kTwoStateScale},
    {392, Rule::parameter, kTwoStateScale}, {393, Rule::parameter, kTwoStateScale},
    {394, Rule::parameter, kTwoStateScale}, {395, Rule::parameter, kTwoStateScale},
    {396, Rule::parameter, kTwoStateScale}, {397, Rule::parameter}, {409, Rule::parameter, kTwoStateScale},
    {410, Rule::parameter, kTwoStateScale}, {414, Rule::parameter, kTwoStateScale},
    {415, Rule::parameter, kTwoStateScale}, {416, Rule::parameter, kTwoStateScale},
    {417, Rule::parameter, kTwoStateScale}, {418, Rule::parameter, kTwoStateScale},
    {419, Rule::parameter, kTwoStateScale}, {420, Rule::parameter, kTwoStateScale},
    {421, Rule::parameter, kTwoStateScale}, {422, Rule::parameter, kTwoStateScale},
    {423, Rule::parameter, kTwoStateScale}, {424, Rule::parameter, kTwoStateScale},
    {425, Rule::parameter, kTwoStateScale}, {426, Rule::parameter, kTwoStateScale},
    {427, Rule::parameter, kTwoStateScale}, {428, Rule::parameter}, {430, Rule::parameter}, {431, Rule::parameter},
    {451, Rule::parameter, kTwoStateScale}, {452, Rule::parameter, kTwoStateScale},
    {455, Rule::parameter, kTwoStateScale}, {456, Rule::parameter, kTwoStateScale},
    // Settings page, synthesizer, presets, keyboard, performance and global lane commands, top bar.
    {486, Rule::parameter, kTwoStateScale}, {487, Rule::parameter}, {493, Rule::parameter, kSixEntryScale},
    {499, Rule::parameter, kSixEntryScale}, {501, Rule::parameter}, {504, Rule::parameter, kSixEntryScale},
    {506, Rule::parameter}, {509, Rule::parameter, kSixEntryScale}, {511, Rule::parameter}, {515, Rule::command},
    {517, Rule::parameter, kTwoStateScale}, {522, Rule::parameter, kTwoStateScale},
    {523, Rule::parameter, kTwoStateScale}, {524, Rule::parameter, kTwoStateScale},
    {525, Rule::parameter, kTwoStateScale}, {526, Rule::parameter, kTwoStateScale},
    {532, Rule::parameter, kTwoStateScale}, {533, Rule::parameter, kTwoStateScale},
    {536, Rule::parameter, kTwoStateScale}, {537, Rule::parameter, kTwoStateScale},
    {538, Rule::parameter, kTwoStateScale}, {539, Rule::parameter, kTwoStateScale},
    {544, Rule::parameter, kTwoStateScale}, {547, Rule::command}, {548, Rule::mouseArea}, {551, Rule::parameter},
    {555, Rule::parameter, kTwoStateScale}, {565, Rule::command}, {571, Rule::parameter, kTwoStateScale},
    {572, Rule::parameter}, {575, Rule::parameter}, {581, Rule::parameter}, {585, Rule::parameter, kTwoStateScale},
}};

static_assert(std::is_sorted(kRows.begin(), kRows.end(),
                             [](const DispatchRow& a, const DispatchRow& b) { return a.tag < b.tag; }));

}  // namespace

const DispatchRow* findDispatchRow(long tag) {
  const auto it = std::lower_bound(kRows.begin(), kRows.end(), tag,
                                   [](const DispatchRow& row, long t) { return row.tag < t; });
  return it != kRows.end() && it->tag == tag ? &*it : nullptr;
}

const DispatchRow* dispatchRows() { return kRows.data(); }

std::size_t dispatchRowCount() { return kRows.size(); }
