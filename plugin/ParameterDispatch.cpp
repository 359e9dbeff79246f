// The parameter entry: the frame every index passes through (range test,
// table of cases, store, pattern snapshot, shared forms, actions, editor
// notice), the page switches and the follow-up dispatches.

#include <algorithm>
#include <cstdint>

#include "plugin/HvUniClient.h"
#include "plugin/values/ParameterMath.h"
#include "plugin/display/PluginEditor.h"
#include "platform/vst/VstOpcodes.h"

const ParameterCaseTable& HvUniClient::parameterCases() {
  static const ParameterCaseTable table = [] {
    ParameterCaseTable cases;
    registerGlobalCases(cases);
    registerSynthCases(cases);
    registerTrackCases(cases);
    registerSequencerCases(cases);
    registerLaneCases(cases);
    registerGlobalLaneCases(cases);
    registerSettingsCases(cases);
    return cases;
  }();
  return table;
}

void HvUniClient::setParameter(VstInt32 index, float value) {
  // One unsigned test keeps out negative indices and those above 585.
  if (static_cast<uint32_t>(index) >= static_cast<uint32_t>(kParameterIndexCount)) return;
  const ParameterCase& parameterCase = parameterCases()[index];
  if (!parameterCase.handled()) return;

  if (parameterCase.form == ParameterForm::perStep) {
    // No record: the lane's own write at the edit step, then its view.
    if (parameterCase.action != nullptr) (this->*parameterCase.action)(index, value);
    notifyEditor(parameterCase, index);
    return;
  }

  ParameterRecord& target = record(index);
  target.storeNormalised(value);  // exactly as received: the host reads it back
  patternParameters.storeParameter(index, value);
  applyForm(parameterCase, target, value);
  if (parameterCase.noticeFirst) notifyEditor(parameterCase, index);
  // Commands run on the release of their button, that is for exactly 0.0.
  if (parameterCase.action != nullptr && (!parameterCase.actsOnRelease || value == 0.0f)) {
    (this->*parameterCase.action)(index, value);
  }
  if (!parameterCase.noticeFirst) notifyEditor(parameterCase, index);
}

void HvUniClient::setParameterAutomated(VstInt32 index, float value) {
  // Only the host's own parameters; a negative index must never reach the host.
  if (index < 0 || index >= kHostParameterCount) return;
  setParameter(index, value);
  callHost(audioMasterAutomate, index, 0, nullptr, value);
}

float HvUniClient::storedValue(int index) const {
  if (index < 0 || index >= kParameterIndexCount) return 0.0f;
  return records_[static_cast<std::size_t>(index)].normalisedValue();
}

float HvUniClient::getParameter(VstInt32 index) {
  if (index < 0 || index >= kHostParameterCount) return 0.0f;
  const ControlDescriptor* descriptor = hostParameters[static_cast<std::size_t>(index)];
  return descriptor != nullptr ? descriptor->currentValue(index) : 0.0f;
}

void HvUniClient::applyForm(const ParameterCase& parameterCase, ParameterRecord& target, float value) {
  // Every form that gives a choice, a page or a count reads the value held to
  // 0..1 (NaN as 0), so no table index leaves its table; the record keeps the
  // value as received.
  const float held = clampUnit(value);
  switch (parameterCase.form) {
    case ParameterForm::plain:
      target.integer.store(truncToInt(value), std::memory_order_relaxed);
      break;
    case ParameterForm::switchForm: {
      const int32_t on = switchIndex(value);
      target.storeDerived(static_cast<float>(on), on);
      break;
    }
    case ParameterForm::choice: {
      const int32_t choice = scaledChoiceIndex(parameterCase.factor, parameterCase.last, value);
      target.storeDerived(static_cast<float>(choice), choice);
      break;
    }
    case ParameterForm::page: {
      const int32_t page = pageIndex(static_cast<int32_t>(parameterCase.factor), value);
      target.storeDerived(static_cast<float>(page), page);
      break;
    }
    case ParameterForm::quantised: {
      const float quantised =
          static_cast<float>(truncToInt(static_cast<double>(parameterCase.factor * held))) * parameterCase.step;
      target.storeDerived(quantised, truncToInt(quantised));
      break;
    }
    case ParameterForm::inert:
    case ParameterForm::perStep:
      break;
  }
}

void HvUniClient::notifyEditor(const ParameterCase& parameterCase, int index) {
  PluginEditor* editor = editorObject();
  if (editor == nullptr) return;
  switch (parameterCase.notice) {
    case EditorNotice::silent:
      break;
    case EditorNotice::redrawRequest:
      editor->requestRedraw();
      break;
    case EditorNotice::laneView:
      editor->markLaneViewDirty(laneViewBit(index));
      break;
  }
}

void HvUniClient::switchPage(int index, float) {
  const PageSwitch* pageSwitch = pageSwitchOf(index);
  PluginEditor* editor = editorObject();
  if (pageSwitch == nullptr || editor == nullptr) return;
  const int page = record(index).integerValue();
  if (index == 518) {
    // Each time the synthesizer page's group changes, the synthesizer switch
    // is applied again before the settings page's group is looked at.
    pageSwitch->show(page, editor->visibleGroups(), [this](int group) {
      if (group == 2) setParameter(513, record(513).normalisedValue());
    });
  } else {
    pageSwitch->show(page, editor->visibleGroups());
  }
}

void HvUniClient::forwardSwitchChange(int index, float) {
  std::atomic<float>* last = nullptr;
  int target = -1;
  switch (index) {
    case 369: last = &lastForwarded369_; target = 367; break;  // loop-bar mode button
    case 517: last = &lastForwarded517_; target = 518; break;  // page button
    case 571: last = &lastForwarded571_; target = 513; break;  // synthesizer front switch
    case 585: last = &lastForwarded585_; target = 578; break;  // keyboard-mode front switch
    default: return;
  }
  const float on = record(index).derivedValue();
  if (on == last->load(std::memory_order_relaxed)) return;
  last->store(on, std::memory_order_relaxed);
  setParameter(target, on);
}
