#include "platform/vst/AudioEffectX.h"

#include <algorithm>

#include "platform/vst/VstOpcodes.h"
#include "platform/vst/VstText.h"

AudioEffectX::AudioEffectX(audioMasterCallback audioMaster, VstInt32 numPrograms, VstInt32 numParams)
    : AudioEffect(audioMaster, numPrograms, numParams) {}

VstIntPtr AudioEffectX::dispatcher(VstInt32 opcode, VstInt32 index, VstIntPtr value, void* ptr,
                                   float opt) {
  char* text = static_cast<char*>(ptr);
  switch (opcode) {
    case effProcessEvents:
      return ptr == nullptr ? 0 : processEvents(static_cast<VstEvents*>(ptr));
    case effGetProgramNameIndexed:
      if (text == nullptr) return 0;
      return getProgramNameIndexed(saturateToVstInt32(value), index, text) ? 1 : 0;
    case effGetOutputProperties:
      if (ptr == nullptr) return 0;
      return getOutputProperties(index, static_cast<VstPinProperties*>(ptr)) ? 1 : 0;
    case effGetPlugCategory:
      return getPlugCategory();
    case effGetEffectName:
      return text != nullptr && getEffectName(text) ? 1 : 0;
    case effGetVendorString:
      return text != nullptr && getVendorString(text) ? 1 : 0;
    case effGetProductString:
      return text != nullptr && getProductString(text) ? 1 : 0;
    case effGetVendorVersion:
      return getVendorVersion();
    case effCanDo:
      return text == nullptr ? 0 : canDo(text);
    case effGetTailSize:
      return getGetTailSize();
    case effGetParameterProperties:
      if (ptr == nullptr) return 0;
      return getParameterProperties(index, static_cast<VstParameterProperties*>(ptr)) ? 1 : 0;
    case effGetNumMidiInputChannels:
      return getNumMidiInputChannels();
    case effGetNumMidiOutputChannels:
      return getNumMidiOutputChannels();
    default:
      return AudioEffect::dispatcher(opcode, index, value, ptr, opt);
  }
}

bool AudioEffectX::getParameterProperties(VstInt32, VstParameterProperties*) { return false; }

bool AudioEffectX::beginEdit(VstInt32 index) { return callHost(audioMasterBeginEdit, index) != 0; }

bool AudioEffectX::endEdit(VstInt32 index) { return callHost(audioMasterEndEdit, index) != 0; }

bool AudioEffectX::getProgramNameIndexed(VstInt32, VstInt32, char*) { return false; }

bool AudioEffectX::getOutputProperties(VstInt32, VstPinProperties*) { return false; }

VstInt32 AudioEffectX::getNumMidiInputChannels() { return 0; }

VstInt32 AudioEffectX::getNumMidiOutputChannels() { return 0; }

VstInt32 AudioEffectX::processEvents(VstEvents*) { return 0; }

VstInt32 AudioEffectX::getGetTailSize() { return 0; }

bool AudioEffectX::getEffectName(char*) { return false; }

bool AudioEffectX::getVendorString(char*) { return false; }

bool AudioEffectX::getProductString(char*) { return false; }

VstInt32 AudioEffectX::getVendorVersion() { return 0; }

VstInt32 AudioEffectX::canDo(const char*) { return 0; }

VstInt32 AudioEffectX::getPlugCategory() {
  return (aeffect.flags & effFlagsIsSynth) != 0 ? kPlugCategSynth : kPlugCategEffect;
}

void AudioEffectX::setNumPrograms(VstInt32 programs) {
  numPrograms = std::max<VstInt32>(programs, 0);
  aeffect.numPrograms = numPrograms;
}

bool AudioEffectX::askHostText(VstInt32 opcode, char* text, std::size_t capacity) {
  if (text == nullptr) return false;
  text[0] = '\0';
  const bool answered = callHost(opcode, 0, 0, text) != 0;
  // A host that filled the whole buffer without a terminator still leaves a text.
  text[capacity - 1] = '\0';
  return answered;
}

bool AudioEffectX::getHostVendorString(char* text) {
  return askHostText(audioMasterGetVendorString, text, kVstVendorStringBytes);
}

bool AudioEffectX::getHostProductString(char* text) {
  return askHostText(audioMasterGetProductString, text, kVstProductStringBytes);
}

VstInt32 AudioEffectX::getCurrentProcessLevel() {
  return saturateToVstInt32(callHost(audioMasterGetCurrentProcessLevel));
}

VstTimeInfo* AudioEffectX::getTimeInfo(VstInt32 filter) {
  return reinterpret_cast<VstTimeInfo*>(callHost(audioMasterGetTime, 0, filter));
}

bool AudioEffectX::sendVstEventsToHost(VstEvents* events) {
  if (events == nullptr) return false;
  return callHost(audioMasterProcessEvents, 0, 0, events) == 1;
}

bool AudioEffectX::updateDisplay() { return callHost(audioMasterUpdateDisplay) != 0; }

bool AudioEffectX::requestMidiEvents() { return callHost(audioMasterWantMidi) != 0; }
