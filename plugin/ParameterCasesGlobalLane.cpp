// The parameter entry's cases of the five global lane commands (536..539,
// 544). Each press and release is stored and redraws; every one of the five
// cases then looks at all five switches, and a command whose switch changed
// to released runs once, over every id-1 lane of the current pattern. The
// copy and paste releases also carry the loop bars' current zones.
//
// Like the per-group commands, a global command that arrives on the audio
// thread (a learned controller) is only decided there: walking the lanes
// allocates clones and steps the shared generator, so the actions wait for
// the editor's next idle pass.

#include <cstddef>
#include <mutex>

#include "plugin/HvUniClient.h"
#include "plugin/display/PluginEditor.h"
#include "plugin/engine/AudioThread.h"

namespace {

/** The global actions, one bit each; they run in this order of bits. */
enum GlobalLaneActions : uint32_t {
  kLoopBarCopy = 1u << 0,   ///< the group loop bars first, the track loop bars after the commands
  kLoopBarPaste = 1u << 1,
  kCopyAll = 1u << 2,
  kPasteAll = 1u << 3,
  kRandomizeAll = 1u << 4,
  kRotateLeftAll = 1u << 5,
  kRotateRightAll = 1u << 6,
};

/** The five switches in the order their commands run, with their actions. */
struct GlobalLaneCommand {
  int index;
  uint32_t action;
};
constexpr std::array<GlobalLaneCommand, 5> kGlobalLaneCommands{{
    {538, kCopyAll},        // "Global Copy"
    {539, kPasteAll},       // "Global paste"
    {544, kRandomizeAll},   // "Global Random"
    {536, kRotateLeftAll},  // "global shift backward"
    {537, kRotateRightAll}, // "Global shift forward"
}};

/** The lanes the global commands act on. */
constexpr int kGlobalLaneId = 1;
constexpr int kAllStepsFrom = 0;
constexpr int kAllStepsTo = 32;

}  // namespace

void HvUniClient::registerGlobalLaneCases(ParameterCaseTable& table) {
  for (const GlobalLaneCommand& command : kGlobalLaneCommands) {
    table.onOff(command.index, EditorNotice::redrawRequest);
    table[command.index].noticeFirst = true;
    table.attach(command.index, &HvUniClient::globalLaneCase);
  }
}

void HvUniClient::globalLaneCase(int index, float value) {
  uint32_t actions = 0;
  if (value == 0.0f && index == 538) actions |= kLoopBarCopy;
  if (value == 0.0f && index == 539) actions |= kLoopBarPaste;
  runOrDeferGlobalLaneActions(actions);
  runGlobalLaneCommands();
}

void HvUniClient::runGlobalLaneCommands() {
  uint32_t actions = 0;
  for (std::size_t k = 0; k < kGlobalLaneCommands.size(); ++k) {
    const float switchValue = record(kGlobalLaneCommands[k].index).derivedValue();
    // The exchange takes each change once, whichever thread sees it first.
    const float seen = globalLaneSwitchSeen_[k].exchange(switchValue, std::memory_order_acq_rel);
    if (seen != switchValue && switchValue == 0.0f) actions |= kGlobalLaneCommands[k].action;
  }
  runOrDeferGlobalLaneActions(actions);
}

void HvUniClient::runOrDeferGlobalLaneActions(uint32_t actions) {
  if (actions == 0) return;
  if (onAudioThread()) {
    pendingGlobalLaneActions_.fetch_or(actions, std::memory_order_acq_rel);
    return;
  }
  // The lanes' one writer rule: the engine held, as every writer of the lanes holds it.
  const EngineWriterGuard engine = holdEngine(EngineWriterGuard::kUnbounded);
  performGlobalLaneActions(actions);
}

void HvUniClient::performGlobalLaneActions(uint32_t actions) {
  SequencerLanes& lanes = sequencerLanes;
  HvFloatZoneContainer* groupLoopBars[] = {&lanes.pitchLoopBar, &lanes.performanceLoopBar, &lanes.velocityLoopBar,
                                           &lanes.gateLoopBar};
  if ((actions & kLoopBarCopy) != 0) {
    for (HvFloatZoneContainer* loopBar : groupLoopBars) loopBar->copy(0, 0);
  }
  if ((actions & kLoopBarPaste) != 0) {
    for (HvFloatZoneContainer* loopBar : groupLoopBars) loopBar->paste(0, 0);
  }
  if ((actions & kCopyAll) != 0) system.copyAll(kGlobalLaneId, kAllStepsFrom, kAllStepsTo);
  if ((actions & kPasteAll) != 0) system.pasteAll(kGlobalLaneId, kAllStepsFrom, kAllStepsTo);
  if ((actions & kRandomizeAll) != 0) system.randomizeAll(kGlobalLaneId);
  if ((actions & kRotateLeftAll) != 0) system.rotateLeftAll(kGlobalLaneId, kAllStepsFrom, kAllStepsTo);
  if ((actions & kRotateRightAll) != 0) system.rotateRightAll(kGlobalLaneId, kAllStepsFrom, kAllStepsTo);
  if ((actions & kLoopBarCopy) != 0) {
    for (ModulationTrackLanes& track : trackAndDisplayLanes.tracks) track.loopBar.copy(0, 0);
  }
  if ((actions & kLoopBarPaste) != 0) {
    for (ModulationTrackLanes& track : trackAndDisplayLanes.tracks) track.loopBar.paste(0, 0);
  }
}
