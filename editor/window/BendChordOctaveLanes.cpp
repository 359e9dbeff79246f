// The pitch-bend, chord and octave lanes: a choice per step, picked from a grid.

#include "editor/WindowBuilder.h"
#include "editor/window/ListLanes.h"
#include "editor/window/WindowSectionBuilders.h"
#include "plugin/HvUniClient.h"

using namespace window_sections;

namespace {

constexpr ListLaneLook kPitchBend{337, {172, 405, 748, 421}, 1057, 12, 0, 4, 5, 1077, 1075, 1076};
constexpr ListLaneLook kChord{339, {172, 421, 748, 437}, 1055, 16, 0, 6, 9, 1068, 1066, 1067};
constexpr ListLaneLook kOctave{341, {172, 389, 748, 405}, 1056, -36, 4, 1, 4, 1071, 1069, 1070};

}  // namespace

void buildBendAndChordLanes(WindowBuilder& b) {
  if (b.plugin() == nullptr) return;
  SequencerLanes& lanes = b.plugin()->sequencerLanes;
  b.attachInfo(placeListLane(b, lanes.pitchBendLane, kPitchBend), b.infoText(nullptr, 338, "pitch bend sequencer"),
               true);
  b.attachInfo(placeListLane(b, lanes.chordLane, kChord), b.infoText(nullptr, 342, "chord sequencer"), true);
}

void buildOctaveLane(WindowBuilder& b) {
  if (b.plugin() == nullptr) return;
  b.attachInfo(placeListLane(b, b.plugin()->sequencerLanes.octaveLane, kOctave),
               b.infoText(nullptr, 343, "octave sequencer"), true);
}
