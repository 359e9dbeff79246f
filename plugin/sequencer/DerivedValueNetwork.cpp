#include "plugin/sequencer/DerivedValueNetwork.h"

#include "foundation/HvSystemInfo.h"

DerivedValueNetwork::DerivedValueNetwork(const HvSystemInfo& context, KeyNetworkHooks* hooks)
    : context_(context), hooks_(hooks) {}

void DerivedValueNetwork::recomputeAll() {
  if (hooks_ != nullptr) {
    for (int map = 0; map < kKeyMapCount; ++map) {
      hooks_->evaluateKeyMap(map);
      hooks_->latchKeyMap(map);
      hooks_->updateActionKeyPresence(map);
    }
    hooks_->applyActionKeySums();
    hooks_->selectKeySelectedPattern();
    hooks_->updateKeyResetToken();
  }
  routing.computeRecordingValue();
  if (hooks_ != nullptr) hooks_->writeRecording(routing.recordingValue);
  routing.route();
}

void DerivedValueNetwork::transportChanged() {
  if (hooks_ != nullptr) {
    for (int map = 0; map < kKeyMapCount; ++map) hooks_->updatePlaySelections(map);
  }
  playTriggerDrive = kPlayTriggerScale * context_.playState;
  routing.route();
}
