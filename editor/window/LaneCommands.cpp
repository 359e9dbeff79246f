// The nine command buttons of each of the pitch, velocity and gate-time
// lanes: copy, paste and the four arrows left of the lane, clear, random and
// mutate right of it. Each is a push button lit by the plug-in's state of
// its tag; the plug-in runs the command on the release.

#include <array>

#include "editor/WindowBuilder.h"
#include "editor/window/CommandButtons.h"
#include "editor/window/WindowSectionBuilders.h"

using namespace window_sections;

namespace {

constexpr long kCopy = 1037, kPaste = 1045, kForward = 1052, kBackward = 1050, kClear = 1039, kDown = 1049,
               kUp = 1054, kRandom = 1048, kMutate = 1042;

// Left of each lane, in the order they are made; their info displays follow in the table's own order.
constexpr std::array<CommandButton, 7> kPitchLeft{{
    {389, {104, 73, 113, 83}, kBackward, true, 401, "Pitch track shift backward"},
    {390, {122, 73, 131, 83}, kForward, true, 400, "Pitch track shift forward"},
    {391, {113, 64, 122, 74}, kUp, true, 404, "Pitch track shift up"},
    {392, {113, 82, 122, 92}, kDown, true, 403, "Pitch track shift down"},
    {393, {57, 66, 80, 89}, kCopy, false, 398, "Pitch track Copy"},
    {394, {81, 66, 104, 89}, kPaste, false, 399, "Pitch track paste"},
    {395, {763, 47, 782, 66}, kClear, true, 402, "Pitch track clear"},
}};

constexpr std::array<CommandButton, 14> kVelocityGateLeft{{
    {414, {104, 183, 113, 193}, kBackward, true, 436, "velocity shift backward"},
    {415, {122, 183, 131, 193}, kForward, true, 435, "velocity shift forward"},
    {416, {113, 174, 122, 184}, kUp, true, 439, "velocity track shift up"},
    {417, {113, 191, 122, 201}, kDown, true, 438, "velocity track shift down"},
    {418, {57, 176, 80, 199}, kCopy, false, 433, "velocity track copy"},
    {419, {81, 176, 104, 199}, kPaste, false, 434, "velocity track paste"},
    {420, {763, 158, 782, 177}, kClear, true, 437, "velocity track clear"},
    {421, {104, 293, 113, 303}, kBackward, true, 443, "gate time shift backward"},
    {422, {122, 293, 131, 303}, kForward, true, 442, "gate time shift forward"},
    {423, {113, 284, 122, 294}, kUp, true, 446, "gate time shift up"},
    {424, {113, 301, 122, 311}, kDown, true, 445, "gate time shift down"},
    {425, {57, 286, 80, 309}, kCopy, false, 440, "gate time copy"},
    {426, {81, 286, 104, 309}, kPaste, false, 441, "gate time paste"},
    {427, {763, 267, 782, 286}, kClear, true, 444, "gate time clear"},
}};

constexpr std::array<CommandButton, 2> kPitchRight{{
    {409, {763, 67, 782, 86}, kRandom, true, 411, "random"},
    {410, {763, 87, 782, 106}, kMutate, true, 412, "mutate"},
}};

constexpr std::array<CommandButton, 4> kVelocityGateRight{{
    {451, {763, 177, 782, 196}, kRandom, true, 453, "random"},
    {452, {763, 198, 782, 217}, kMutate, true, 454, "mutate"},
    {455, {763, 286, 782, 305}, kRandom, true, 457, "random"},
    {456, {763, 307, 782, 326}, kMutate, true, 458, "mutate"},
}};

}  // namespace

void buildPitchCommandsLeft(WindowBuilder& b) { placeCommandButtons(b, kPitchLeft); }

void buildPitchCommandInfo(WindowBuilder& b) { placeCommandInfo(b, kPitchLeft); }

void buildPitchCommandsRight(WindowBuilder& b) { placeCommandsWithInfo(b, kPitchRight); }

void buildVelocityGateCommandsLeft(WindowBuilder& b) { placeCommandButtons(b, kVelocityGateLeft); }

void buildVelocityGateCommandInfo(WindowBuilder& b) { placeCommandInfo(b, kVelocityGateLeft); }

void buildVelocityGateCommandsRight(WindowBuilder& b) { placeCommandsWithInfo(b, kVelocityGateRight); }
