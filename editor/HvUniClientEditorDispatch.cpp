// The listener of every control: a change goes to the plug-in by its tag,
// through the dispatch table's row or, without one, unchanged to
// setParameter; the MIDI file's drag-out, the MIDI-learn menu, the preset menus, the controller-map
// buttons, the global settings, the about buttons and the mouse areas are
// the editor's own commands.

#include "editor/DispatchTable.h"
#include "editor/HvUniClientEditor.h"
#include "plugin/HvUniClient.h"
#include "widgets/base/HvControl.h"
#include "widgets/controls/HvMouseArea.h"
#include "widgets/controls/HvOptionMenu.h"

namespace {

constexpr long kMainPresetMenuTag = 466;
constexpr long kSynthPresetMenuTag = 515;
constexpr long kSaveCcMapTag = 374;
constexpr long kLoadCcMapTag = 375;
constexpr long kIgnoreProgramChangeTag = 378;
constexpr long kCcMapRecallIsolateTag = 379;
constexpr long kAboutButtonTag = 547;
constexpr long kSecondAboutButtonTag = 565;
constexpr long kMidiFileDragOutTag = 1000002;
constexpr long kFirstLowTag = 0;
constexpr long kLastLowTag = 456;
constexpr long kFirstHighTag = 486;
constexpr long kLastHighTag = 585;

// The longest preset path a menu hands over, terminator included.
constexpr std::size_t kPresetPathBytes = 512;

// The MIDI-learn menu's entries.
constexpr float kLearnEntry = 0.0f;
constexpr float kClearEntry = 1.0f;

// The row of `tag`, where the dispatch looks for one: 0 to 456 and 486 to 585.
const DispatchRow* rowOf(long tag) {
  const bool inTable = (tag >= kFirstLowTag && tag <= kLastLowTag) || (tag >= kFirstHighTag && tag <= kLastHighTag);
  return inTable ? findDispatchRow(tag) : nullptr;
}

}  // namespace

void HvUniClientEditor::valueChanged(CControl* control) {
  if (control == nullptr) return;
  const float value = control->getValue();
  if (controls_.midiLearnMenu != nullptr && control == controls_.midiLearnMenu) {
    midiLearnCommand(value);
    return;
  }
  const long tag = control->getTag();
  if (tag == kMidiFileDragOutTag) {
    // The press drags the file of the length chosen with its knob; the engine never sees the tag.
    if (value == 1.0f && plugin_ != nullptr) {
      plugin_->startMidiFileDragOut(static_cast<int>(plugin_->keyboardSettings.midiFileBars.load()));
    }
    control->setDirty(true);
    return;
  }
  if (tag == kMainPresetMenuTag || tag == kSynthPresetMenuTag) {
    presetCommand(control, value, tag == kMainPresetMenuTag ? 0 : 1, tag == kMainPresetMenuTag ? "hve" : "hvs");
    return;
  }
  const DispatchRow* row = rowOf(tag);
  const auto index = static_cast<VstInt32>(tag);
  if (plugin_ != nullptr && row == nullptr) {
    plugin_->setParameter(index, value);
  } else if (plugin_ != nullptr) {
    switch (row->rule) {
      case DispatchRule::automated:
        plugin_->setParameterAutomated(index, static_cast<float>(value * row->scale));
        break;
      case DispatchRule::parameter:
        plugin_->setParameter(index, static_cast<float>(value * row->scale));
        break;
      case DispatchRule::mouseArea:
        mouseAreaCommand(control, tag, value);
        break;
      case DispatchRule::command:
        editorCommand(tag, value);
        break;
    }
  }
  control->setDirty(true);
}

void HvUniClientEditor::editorCommand(long tag, float value) {
  switch (tag) {
    case kSaveCcMapTag:
      // The controller-map buttons act on the press, the about buttons on the release.
      if (value == 1.0f) plugin_->saveCcMap(nullptr);
      break;
    case kLoadCcMapTag:
      if (value == 1.0f) plugin_->loadCcMap(nullptr);
      break;
    case kIgnoreProgramChangeTag:
    case kCcMapRecallIsolateTag:
      plugin_->setGlobalSetting(tag == kIgnoreProgramChangeTag ? 0 : 1, value != 0.0f ? 1 : 0, true);
      break;
    case kAboutButtonTag:
    case kSecondAboutButtonTag:
      if (value == 0.0f) showAboutScreen();
      break;
    default:
      break;
  }
}

void HvUniClientEditor::midiLearnCommand(float value) {
  if (plugin_ == nullptr) return;
  const HvControl* menu = controls_.midiLearnMenu;
  const int tag = static_cast<int>(menu->getContextTag());
  const int step = static_cast<int>(menu->getContextIndex());
  if (value == kLearnEntry) {
    // Armed first, then the pair's old bindings go: the next controller binds it afresh.
    plugin_->armMidiLearn(tag, step);
    plugin_->removeMidiAssignment(tag, step);
  } else if (value == kClearEntry) {
    plugin_->clearMidiAssignments(tag);
  }
}

void HvUniClientEditor::presetCommand(CControl* control, float value, int category, const char* extension) {
  auto* menu = dynamic_cast<HvOptionMenu*>(control);
  if (plugin_ != nullptr && menu != nullptr) {
    if (value == 0.0f && menu->hasSavePreset()) {
      plugin_->savePreset(nullptr, category, extension);
      refreshPresetMenus(category, extension);
    } else if (value == 1.0f && menu->hasLoadPreset()) {
      plugin_->loadPreset(nullptr, category, extension, 0);
    } else {
      // A path that does not fit the buffer is refused, not cut: nothing loads.
      char path[kPresetPathBytes] = {};
      if (menu->getSelectedPath(path, sizeof path, extension)) {
        plugin_->loadPreset(path, category, nullptr, 0);
        plugin_->updateDisplay();
      }
    }
  }
  if (frame_ != nullptr) frame_->setDirty(true);
  control->setDirty(true);
}

void HvUniClientEditor::mouseAreaCommand(CControl* control, long tag, float value) {
  // The record first: the plug-in's handling of the index reads it.
  if (const auto* area = dynamic_cast<const HvMouseArea*>(control)) {
    MouseAreaValues& record = tag == 358 ? plugin_->patternLockAreaValues : plugin_->keyboardAreaValues;
    const float values[MouseAreaValues::kCount] = {area->leftButton, area->rightButton, area->x,
                                                   area->y,          area->shift,       area->control};
    for (int i = 0; i < MouseAreaValues::kCount; ++i) {
      record.values[static_cast<std::size_t>(i)].store(values[i], std::memory_order_relaxed);
    }
  }
  plugin_->setParameter(static_cast<VstInt32>(tag), value);
}
