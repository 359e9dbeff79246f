// Step 5 of the model build: the sequencer lanes with their default patterns,
// the links of every lane, loop bar and display table to its descriptor, and
// the lane records.

#include <array>
#include <cstddef>

#include "plugin/HvUniClient.h"

namespace {

// The descriptors of the modulation tracks' step tables and loop bars, track 1 first.
constexpr std::array<int, kModulationTrackCount> kTrackTableTags{89, 110, 132, 154, 176, 198, 220, 242};
constexpr std::array<int, kModulationTrackCount> kTrackLoopBarTags{264, 269, 274, 279, 284, 289, 294, 299};

}  // namespace

void HvUniClient::initLaneModel() {
  sequencerLanes.configure();
  configureRollVelocityTable(sequencerLanes.rollVelocityTable);
  linkLaneObjects();
  // The velocity group's shifts, copy, paste and clear show as switches.
  for (int index : {414, 415, 418, 419, 420}) markSwitch(index);
  // The gate-time multiplier starts at choice 7, the factor 1, and a global
  // preset first sets it back there.
  initRecord(36, 0.5f, 7.0f);
  addToResetList(36, 0.5f);
}

void HvUniClient::linkLaneObjects() {
  SequencerLanes& lanes = sequencerLanes;
  struct Link {
    int tag;
    HvChunkableClass* object;
  };
  const std::array<Link, 22> links{{
      {346, &lanes.repeatLane},
      {347, &lanes.patternLoopBar},
      {349, &lanes.patternChainLane},
      {365, &lanes.pitchLoopBar},
      {511, &lanes.performanceLoopBar},
      {464, &lanes.randomLane},
      {397, &lanes.pitchLane},
      {388, &lanes.pitchLockLane},
      {463, &lanes.rollLane},
      {462, &lanes.rollVelocityTable},
      {501, &lanes.velocityLoopBar},
      {506, &lanes.gateLoopBar},
      {413, &lanes.muteLane},
      {430, &lanes.velocityLane},
      {431, &lanes.gateLane},
      {339, &lanes.chordLane},
      {341, &lanes.octaveLane},
      {337, &lanes.pitchBendLane},
      {336, &lanes.bendShapeTable},
      {258, &trackAndDisplayLanes.trackDisplayTable},
      {382, &trackAndDisplayLanes.pitchDisplayLane},
      {428, &trackAndDisplayLanes.gateDisplayLane},
  }};
  for (const Link& entry : links) linkDataObject(entry.tag, entry.object);
  for (std::size_t k = 0; k < kModulationTrackCount; ++k) {
    linkDataObject(kTrackLoopBarTags[k], &trackAndDisplayLanes.tracks[k].loopBar);
    linkDataObject(kTrackTableTags[k], &trackAndDisplayLanes.tracks[k].stepTable);
  }
}

void HvUniClient::linkDataObject(int tag, HvChunkableClass* object) {
  ControlDescriptor* descriptor = descriptorOf(tag);
  if (descriptor == nullptr) return;
  descriptor->linkedObject = object;
  descriptor->valuePointer = nullptr;  // the object holds the value
  descriptor->type = 1;
}

void HvUniClient::linkMouseArea(int tag, HvMouseAreaChunk& area, MouseAreaValues& values) {
  values.linkTo(area);
  linkDataObject(tag, &area);
}
