// MIDI learn: arming a control, binding controllers to controls and removing
// bindings on the user-interface side, and applying the bindings on the
// audio thread. Every edit of the lists runs while the engine block is held
// off, so the audio thread never sees a list change in the middle of a walk.

#include <algorithm>
#include <limits>

#include "plugin/HvUniClient.h"

namespace {

constexpr uint32_t kNothingArmed = MidiAssignment{-1, 0}.packed();

bool isParameterTag(int tag) { return tag >= 0 && tag < kParameterIndexCount; }

void learnAndApply(HvUniClient& plugin, MidiAssignmentList& list, float value) {
  // Taking the target and disarming are one step, so an arm from the editor
  // at the same moment is either bound now or stays armed for the next event.
  const MidiAssignment armed = MidiAssignment::unpack(plugin.learnTarget.exchange(kNothingArmed));
  // A full list refuses the binding rather than allocate here; learning still ends.
  if (armed.tag >= 0) list.tryAppend(armed);

  const int32_t count = list.size();
  for (int32_t i = 0; i < count; ++i) {
    const MidiAssignment entry = list.at(i);
    plugin.editStep.store(entry.sub);
    plugin.setParameter(entry.tag, value);
  }
  plugin.editStep.store(-1);
}

}  // namespace

void HvUniClient::armMidiLearn(int tag, int sub) {
  if (!isParameterTag(tag)) {
    learnTarget.store(kNothingArmed);
    return;
  }
  const int boundedSub =
      std::clamp(sub, int{std::numeric_limits<int16_t>::min()}, int{std::numeric_limits<int16_t>::max()});
  learnTarget.store(MidiAssignment{static_cast<int16_t>(tag), static_cast<int16_t>(boundedSub)}.packed());
}

int HvUniClient::learnTargetTag() const { return MidiAssignment::unpack(learnTarget.load()).tag; }

int HvUniClient::learnTargetSub() const { return MidiAssignment::unpack(learnTarget.load()).sub; }

bool HvUniClient::assignMidiController(int controller, MidiAssignment entry) {
  if (controller < 0 || controller >= kControllerCount) return false;
  EngineWriterGuard guard = holdEngine(EngineWriterGuard::kMidiLearnSleeps);
  if (!guard) return false;
  controllerAssignments[static_cast<std::size_t>(controller)].append(entry);
  return true;
}

bool HvUniClient::clearMidiAssignments(int tag) {
  EngineWriterGuard guard = holdEngine(EngineWriterGuard::kMidiLearnSleeps);
  if (!guard) return false;
  const ModelEditingScope editing(modelEditing);
  const auto sameTag = [tag](MidiAssignment entry) { return entry.tag == tag; };
  for (MidiAssignmentList& list : controllerAssignments) list.removeIf(sameTag);
  // Every aftertouch binding of the control goes too: a control cleared
  // for a new learn must not stay driven by aftertouch.
  aftertouchAssignments.removeIf(sameTag);
  return true;
}

bool HvUniClient::removeMidiAssignment(int tag, int sub) {
  const MidiAssignment binding{static_cast<int16_t>(tag), static_cast<int16_t>(sub)};
  if (binding.tag != tag || binding.sub != sub) return true;  // outside 16 bits: no list can hold it
  EngineWriterGuard guard = holdEngine(EngineWriterGuard::kMidiLearnSleeps);
  if (!guard) return false;
  const ModelEditingScope editing(modelEditing);
  const auto sameBinding = [binding](MidiAssignment entry) { return entry == binding; };
  for (MidiAssignmentList& list : controllerAssignments) list.removeIf(sameBinding);
  return true;
}

void HvUniClient::applyControllerAssignments(int controller, float value) {
  if (controller < 0 || controller >= kControllerCount) return;
  learnAndApply(*this, controllerAssignments[static_cast<std::size_t>(controller)], value);
}

void HvUniClient::applyAftertouchAssignments(float value) { learnAndApply(*this, aftertouchAssignments, value); }
