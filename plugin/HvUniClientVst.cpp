// The plug-in's answers to the host: the VST 2 operations it overrides, as
// far as they are not the parameter entry, the engine block or the state.

#include <cstring>

#include "foundation/HvFileChooser.h"
#include "foundation/LibraryRandom.h"
#include "platform/vst/VstText.h"
#include "plugin/HvUniClient.h"
#include "plugin/display/PluginEditor.h"
#include "plugin/engine/RateAndTempoSetup.h"

namespace {

constexpr const char* kProductName = "Pelkor";
constexpr const char* kVendorName = "Halvardsoft";
constexpr VstInt32 kVendorVersion = 1061;
constexpr VstInt32 kSynthCategory = 2;

// What the plug-in can do, as the host asks it (exact, case-sensitive).
constexpr const char* kCanDoTexts[] = {"receiveVstEvents", "receiveVstMidiEvent", "sendVstMidiEvent", "sendVstEvent",
                                       "receiveVstTimeInfo"};

bool isHostParameter(VstInt32 index) { return index >= 0 && index < HvUniClient::kHostParameterCount; }

}  // namespace

void HvUniClient::resume() { requestMidiEvents(); }

void HvUniClient::setSampleRate(float rate) {
  const EngineWriterGuard hold = holdEngine(EngineWriterGuard::kUnbounded);
  AudioEffectX::setSampleRate(rate);
  system.setSampleRate(rate);
  // Delay lines, history lines, the voices' coefficients and the step timing
  // follow the new rate here, off the audio thread, while no block runs.
  updateRateAndTempo();
}

void HvUniClient::updateRateAndTempo() {
  const RateSetupTargets targets{this, &delay, synthVoices.get(), &derivedValues};
  RateAndTempoSetup(system, rateFields, targets).updateRateAndTempo(getSampleRate());
}

void HvUniClient::showAboutScreen() {
  if (PluginEditor* editor = editorObject()) editor->showAboutScreen();
}

void HvUniClient::openManual() {
  if (PluginEditor* editor = editorObject()) editor->openManual();
}

bool HvUniClient::editorWantsKeyboard() {
  const PluginEditor* editor = editorObject();
  return editor != nullptr && editor->wantsKeyboard();
}

EditorKeyboardHook* HvUniClient::keyboardHook() const { return editorObject(); }

HvFileChooser HvUniClient::fileChooser() { return HvFileChooser(this, nullptr, nullptr, keyboardHook()); }

void HvUniClient::getParameterName(VstInt32 index, char* text) {
  const ControlDescriptor* descriptor = isHostParameter(index) ? hostParameters[index] : nullptr;
  copyVstText(text, kVstParameterNameBytes, descriptor != nullptr ? descriptor->name.c_str() : "empty");
}

void HvUniClient::getParameterLabel(VstInt32 index, char* label) {
  // The label is the name: the unit texts are all empty.
  const ControlDescriptor* descriptor = isHostParameter(index) ? hostParameters[index] : nullptr;
  copyVstText(label, kVstParameterLabelBytes, descriptor != nullptr ? descriptor->name.c_str() : "empty");
}

void HvUniClient::getParameterDisplay(VstInt32 index, char* text) {
  const ControlDescriptor* descriptor = isHostParameter(index) ? hostParameters[index] : nullptr;
  if (descriptor == nullptr) {
    copyVstText(text, kVstParameterDisplayBytes, "empty");
    return;
  }
  printVstText(text, kVstParameterDisplayBytes, "%f %s", static_cast<double>(descriptor->currentValue(index)),
               descriptor->unitText.c_str());
}

bool HvUniClient::getParameterProperties(VstInt32 index, VstParameterProperties* properties) {
  const ControlDescriptor* descriptor = isHostParameter(index) ? hostParameters[index] : nullptr;
  properties->flags = 0;
  if (descriptor == nullptr) {
    copyVstText(properties->label, sizeof(properties->label), "empty");
    return false;
  }
  copyVstText(properties->label, sizeof(properties->label), descriptor->name.c_str());
  if (descriptor->isSwitch()) properties->flags |= kVstParameterIsSwitch;
  return true;
}

bool HvUniClient::beginEdit(VstInt32 index) { return isHostParameter(index) && AudioEffectX::beginEdit(index); }

bool HvUniClient::endEdit(VstInt32 index) { return isHostParameter(index) && AudioEffectX::endEdit(index); }

bool HvUniClient::getOutputProperties(VstInt32, VstPinProperties* properties) {
  properties->flags = kVstPinIsActive | kVstPinIsStereo;
  return hostIsAcid.load();
}

VstInt32 HvUniClient::getNumMidiInputChannels() { return 1; }

VstInt32 HvUniClient::getNumMidiOutputChannels() { return 16; }

VstInt32 HvUniClient::processEvents(VstEvents* events) {
  if (midiFileRecording.load()) return 1;  // a recording plays what it holds, not the host's MIDI
  return pendingInput.processEvents(events, modelEditing, ignoreProgramChange);
}

VstInt32 HvUniClient::getGetTailSize() { return static_cast<VstInt32>(getSampleRate()); }

bool HvUniClient::getEffectName(char* name) { return copyVstText(name, kVstEffectNameBytes, kProductName); }

bool HvUniClient::getVendorString(char* text) { return copyVstText(text, kVstVendorStringBytes, kVendorName); }

bool HvUniClient::getProductString(char* text) { return copyVstText(text, kVstProductStringBytes, kProductName); }

VstInt32 HvUniClient::getVendorVersion() { return kVendorVersion; }

VstInt32 HvUniClient::canDo(const char* text) {
  for (const char* known : kCanDoTexts) {
    if (std::strcmp(text, known) == 0) return 1;
  }
  if (std::strcmp(text, "hasAboutScreen") == 0) {
    const PluginEditor* editor = editorObject();
    return editor != nullptr && editor->hasAboutScreen() ? 1 : 0;
  }
  return -1;
}

VstInt32 HvUniClient::getPlugCategory() { return kSynthCategory; }

void HvUniClient::randomizeParameters() {
  for (int tag = 0; tag < kHostParameterCount; ++tag) {
    const ControlDescriptor* descriptor = hostParameters[static_cast<std::size_t>(tag)];
    if (descriptor == nullptr) continue;
    const float amount = 2.0f * static_cast<float>(libraryRand()) / 32767.0f - 1.0f;
    setParameter(tag, descriptor->valueWithOffset(amount, 0));
  }
}
