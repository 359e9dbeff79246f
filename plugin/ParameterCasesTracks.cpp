// The parameter entry's cases of the eight modulation tracks (82..318): the
// ten commands of each track, its step write, its playback mode and its
// internal-modulation switch.
//
// A command acts on the current pattern's row of the track's step table over
// the track's range. As with the lane commands, one that arrives on the audio
// thread (a learned controller) waits for the editor's next idle pass: copies
// and pastes allocate and lock the shared copy store.

#include <cstddef>
#include <mutex>

#include "plugin/HvUniClient.h"
#include "plugin/engine/AudioThread.h"
#include "plugin/lanes/LaneEdits.h"

namespace {

using Op = LaneOperation;

int trackBase(int track) { return 82 + 22 * track; }
// Track 1 keeps its clear and step write one place apart from the others'.
int clearIndex(int track) { return trackBase(track) + (track == 0 ? 6 : 14); }
int stepWriteIndex(int track) { return trackBase(track) + (track == 0 ? 7 : 6); }

struct TrackCommand {
  int offset;  // from the track's base; clear has its own place
  LaneOperation operation;
};
constexpr std::array<TrackCommand, 9> kTrackCommands{{
    {0, Op::shiftBackward},
    {1, Op::shiftForward},
    {2, Op::shiftUp},
    {3, Op::shiftDown},
    {4, Op::copy},
    {5, Op::paste},
    {-1, Op::clear},
    {16, Op::random},
    {17, Op::mutate},
}};

int commandIndex(int track, const TrackCommand& command) {
  return command.offset < 0 ? clearIndex(track) : trackBase(track) + command.offset;
}

// The track (0..7) and command of `index`; false for any other index.
bool findTrackCommand(int index, int& track, LaneOperation& operation) {
  for (int k = 0; k < kModulationTrackCount; ++k) {
    for (const TrackCommand& command : kTrackCommands) {
      if (commandIndex(k, command) != index) continue;
      track = k;
      operation = command.operation;
      return true;
    }
  }
  return false;
}

uint16_t bitOf(LaneOperation operation) { return static_cast<uint16_t>(1u << static_cast<unsigned>(operation)); }

}  // namespace

void HvUniClient::registerTrackCases(ParameterCaseTable& table) {
  for (int track = 0; track < kModulationTrackCount; ++track) {
    for (const TrackCommand& command : kTrackCommands) {
      table.command(commandIndex(track, command));
      table.attach(commandIndex(track, command), &HvUniClient::trackCommandCase);
    }
    table.perStep(stepWriteIndex(track));
    table.attach(stepWriteIndex(track), &HvUniClient::trackStepCase);
    table.choice(262 + 5 * track, 6);  // playback mode: the tick reads it
    table.onOff(302 + track);          // internal modulation
    table.attach(302 + track, &HvUniClient::internalSwitchCase);
  }
}

void HvUniClient::trackCommandCase(int index, float) {
  int track = 0;
  LaneOperation operation = Op::clear;
  if (!findTrackCommand(index, track, operation)) return;
  if (onAudioThread()) {
    pendingTrackCommands_[static_cast<std::size_t>(track)].fetch_or(bitOf(operation), std::memory_order_acq_rel);
    return;
  }
  const EngineWriterGuard engine = holdEngine(EngineWriterGuard::kUnbounded);
  runTrackCommand(track, operation);
}

void HvUniClient::runTrackCommand(int track, LaneOperation operation) {
  ModulationTrack& t = modulationTracks.track(track);
  applyLaneOperation(t.modLane, operation, t.range.steps());
}

bool HvUniClient::runPendingTrackCommands() {
  bool ran = false;
  for (int track = 0; track < kModulationTrackCount; ++track) {
    const uint16_t pending =
        pendingTrackCommands_[static_cast<std::size_t>(track)].exchange(0, std::memory_order_acq_rel);
    for (const TrackCommand& command : kTrackCommands) {
      if ((pending & bitOf(command.operation)) == 0) continue;
      runTrackCommand(track, command.operation);
      ran = true;
    }
  }
  return ran;
}

void HvUniClient::trackStepCase(int index, float value) {
  const int step = editStep.load(std::memory_order_relaxed);
  if (step < 0 || step >= kLaneSteps) return;
  for (int track = 0; track < kModulationTrackCount; ++track) {
    if (stepWriteIndex(track) != index) continue;
    modulationTracks.track(track).modLane.writeNormalised(static_cast<float>(step), value);  // clamps to 0..1
    return;
  }
}

void HvUniClient::internalSwitchCase(int index, float) { updateInternalGate(index - 302); }
