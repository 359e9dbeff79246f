// The parameter entry's cases of the lanes: the ten per-step indices and the
// commands of the pitch, velocity, gate and performance groups.
//
// A lane command that arrives on the audio thread (a learned controller) is
// not run there: copies and pastes allocate and lock the shared copy stores,
// random commands step the shared generator. The entry marks it pending and
// the editor's next idle pass runs it.

#include <atomic>
#include <cstddef>
#include <mutex>

#include "plugin/HvUniClient.h"
#include "plugin/display/PluginEditor.h"
#include "plugin/engine/AudioThread.h"
#include "plugin/lanes/LaneEdits.h"

void HvUniClient::registerLaneCases(ParameterCaseTable& table) {
  for (int index : kLaneStepIndices) {
    table.perStep(index);
    table.attach(index, &HvUniClient::laneStepCase);
  }
  for (const LaneCommand& command : kLaneCommands) {
    table.command(command.index);
    table.attach(command.index, &HvUniClient::laneCommandCase);
  }
}

void HvUniClient::laneStepCase(int index, float value) {
  writeLaneStep(sequencerLanes, index, editStep.load(std::memory_order_relaxed), value);
  if (index == kPitchLockStepIndex || index == kPitchStepIndex) pitchLaneEdited();
}

void HvUniClient::laneCommandCase(int index, float) {
  const int position = laneCommandPosition(index);
  if (position < 0) return;
  if (onAudioThread()) {
    pendingLaneCommands_.fetch_or(uint64_t{1} << position, std::memory_order_acq_rel);
    return;
  }
  const LaneCommand& command = kLaneCommands[static_cast<std::size_t>(position)];
  {
    const EngineWriterGuard engine = holdEngine(EngineWriterGuard::kUnbounded);
    runLaneCommand(sequencerLanes, command);
  }
  if (command.group == LaneGroup::pitch) pitchLaneEdited();
}

void HvUniClient::runPendingLaneCommands() {
  if (onAudioThread()) return;
  // The editor's idle pass calls this several times a second: with nothing
  // left to run it must not hold the block off (the block would play silence
  // and the sequencer fall behind).
  if (!laneCommandsPending()) return;
  const uint64_t pending = pendingLaneCommands_.exchange(0, std::memory_order_acq_rel);
  const uint32_t globalPending = pendingGlobalLaneActions_.exchange(0, std::memory_order_acq_rel);
  bool ran = pending != 0 || globalPending != 0;
  {
    const EngineWriterGuard engine = holdEngine(EngineWriterGuard::kUnbounded);
    if (globalPending != 0) performGlobalLaneActions(globalPending);
    for (int position = 0; position < kLaneCommandCount; ++position) {
      if ((pending & (uint64_t{1} << position)) != 0) {
        runLaneCommand(sequencerLanes, kLaneCommands[static_cast<std::size_t>(position)]);
      }
    }
    if (runPendingTrackCommands()) ran = true;
  }
  if (!ran) return;
  // The press already asked for a redraw, but the idle pass may have drawn
  // since: the changed lanes show with the next one.
  if (PluginEditor* editor = editorObject()) editor->requestRedraw();
}

bool HvUniClient::laneCommandsPending() const {
  if (pendingLaneCommands() != 0 || pendingGlobalLaneActions() != 0) return true;
  for (const std::atomic<uint16_t>& track : pendingTrackCommands_) {
    if (track.load(std::memory_order_acquire) != 0) return true;
  }
  return false;
}
