// The parameter entry's cases of the eight modulation tracks (82..318): the
// ten commands of each track, its step write, its playback mode and its
// internal-modulation switch.

#include "plugin/HvUniClient.h"

void HvUniClient::registerTrackCases(ParameterCaseTable& table) {
  for (int track = 1; track <= 8; ++track) {
    const int base = 82 + 22 * (track - 1);
    for (int command = 0; command < 6; ++command) table.command(base + command);  // shifts, copy, paste
    // Track 1 keeps its clear and step write one place apart from the others'.
    const int clear = track == 1 ? base + 6 : base + 14;
    const int stepWrite = track == 1 ? base + 7 : base + 6;
    table.command(clear);
    table.perStep(stepWrite);
    table.command(base + 16);  // random
    table.command(base + 17);  // mutate
    table.choice(262 + 5 * (track - 1), 6);  // playback mode
    table.onOff(301 + track);                // internal modulation
  }
}
