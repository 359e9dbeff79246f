#include "platform/vst/AudioEffect.h"

#include <algorithm>
#include <cstring>
#include <limits>

#include "platform/vst/VstOpcodes.h"
#include "platform/vst/VstText.h"

namespace {

AudioEffect* effectOf(AEffect* effect) {
  return effect == nullptr ? nullptr : static_cast<AudioEffect*>(effect->object);
}

}  // namespace

VstInt32 saturateToVstInt32(VstIntPtr value) {
  constexpr VstIntPtr lowest = std::numeric_limits<VstInt32>::min();
  constexpr VstIntPtr highest = std::numeric_limits<VstInt32>::max();
  return static_cast<VstInt32>(std::clamp(value, lowest, highest));
}

AudioEffect::AudioEffect(audioMasterCallback audioMaster, VstInt32 numPrograms, VstInt32 numParams)
    : audioMaster(audioMaster),
      editor(nullptr),
      sampleRate(44100.0f),
      blockSize(1024),
      numPrograms(std::max<VstInt32>(numPrograms, 0)),
      numParams(std::max<VstInt32>(numParams, 0)),
      curProgram(0),
      aeffect{} {
  // The whole record starts zeroed (the host's pointer included); then the
  // standard fields, then the system's three extra entries.
  aeffect.dispatcher = &AudioEffect::dispatchEffectClass;
  aeffect.setParameter = &AudioEffect::setParameterClass;
  aeffect.getParameter = &AudioEffect::getParameterClass;
  aeffect.processReplacing = &AudioEffect::processClassReplacing;
  aeffect.processDoubleReplacing = &AudioEffect::processClassDoubleReplacing;
  aeffect.numPrograms = this->numPrograms;
  aeffect.numParams = this->numParams;
  aeffect.numInputs = 2;
  aeffect.numOutputs = 2;
  aeffect.object = static_cast<AudioEffect*>(this);
  aeffect.showAboutScreen = &AudioEffect::showAboutScreenClass;
  aeffect.openManual = &AudioEffect::openManualClass;
  aeffect.editorWantsKeyboard = &AudioEffect::editorWantsKeyboardClass;
}

AudioEffect::~AudioEffect() {
  delete editor;
  editor = nullptr;
}

VstIntPtr AudioEffect::dispatcher(VstInt32 opcode, VstInt32 index, VstIntPtr value, void* ptr,
                                  float opt) {
  char* text = static_cast<char*>(ptr);
  switch (opcode) {
    case effOpen:
      open();
      return 0;
    case effClose:
      close();
      return 0;
    case effSetProgram:
      setProgram(saturateToVstInt32(value));
      return 0;
    case effGetProgram:
      return getProgram();
    case effSetProgramName:
      if (text == nullptr) return 0;
      setProgramName(text);
      return 0;
    case effGetProgramName:
      if (text == nullptr) return 0;
      getProgramName(text);
      return 0;
    case effGetParamLabel:
      if (text == nullptr) return 0;
      getParameterLabel(index, text);
      return 0;
    case effGetParamDisplay:
      if (text == nullptr) return 0;
      getParameterDisplay(index, text);
      return 0;
    case effGetParamName:
      if (text == nullptr) return 0;
      getParameterName(index, text);
      return 0;
    case effSetSampleRate:
      setSampleRate(opt);
      return 0;
    case effSetBlockSize:
      setBlockSize(saturateToVstInt32(value));
      return 0;
    case effMainsChanged:
      if (value == 0) {
        suspend();
      } else {
        resume();
      }
      return 0;
    case effEditGetRect:
      if (editor == nullptr || ptr == nullptr) return 0;
      return editor->getRect(static_cast<ERect**>(ptr)) ? 1 : 0;
    case effEditOpen:
      if (editor == nullptr) return 0;
      return editor->open(ptr) ? 1 : 0;
    case effEditClose:
      if (editor != nullptr) editor->close();
      return 0;
    case effEditIdle:
      if (editor != nullptr) editor->idle();
      return 0;
    case effEditKeyDown:
    case effEditKeyUp: {
      if (editor == nullptr) return 0;
      VstKeyCode key{index, static_cast<std::uint8_t>(value), static_cast<std::uint8_t>(opt)};
      const bool taken = opcode == effEditKeyDown ? editor->onKeyDown(key) : editor->onKeyUp(key);
      return taken ? 1 : 0;
    }
    case effGetChunk:
      if (ptr == nullptr) return 0;
      return getChunk(static_cast<void**>(ptr), index != 0);
    case effSetChunk:
      if (ptr == nullptr) return 0;
      // A size that does not fit the effect's 32-bit count is refused, not cut.
      if (value < 0 || value != saturateToVstInt32(value)) return 0;
      return setChunk(ptr, static_cast<VstInt32>(value), index != 0);
    default:
      return 0;
  }
}

void AudioEffect::open() {}

void AudioEffect::close() {}

void AudioEffect::suspend() {}

void AudioEffect::resume() {}

void AudioEffect::setSampleRate(float rate) { sampleRate = rate; }

void AudioEffect::setBlockSize(VstInt32 size) { blockSize = size; }

void AudioEffect::processReplacing(float**, float** outputs, VstInt32 sampleFrames) {
  if (outputs == nullptr || sampleFrames <= 0) return;
  for (VstInt32 channel = 0; channel < aeffect.numOutputs; ++channel) {
    if (outputs[channel] != nullptr) std::fill_n(outputs[channel], sampleFrames, 0.0f);
  }
}

void AudioEffect::processDoubleReplacing(double**, double**, VstInt32) {}

void AudioEffect::showAboutScreen() {}

void AudioEffect::openManual() {}

bool AudioEffect::editorWantsKeyboard() { return false; }

void AudioEffect::setParameter(VstInt32, float) {}

float AudioEffect::getParameter(VstInt32) { return 0.0f; }

void AudioEffect::setParameterAutomated(VstInt32 index, float value) {
  setParameter(index, value);
  callHost(audioMasterAutomate, index, 0, nullptr, value);
}

VstInt32 AudioEffect::getProgram() { return curProgram; }

void AudioEffect::setProgram(VstInt32 program) { curProgram = program; }

void AudioEffect::setProgramName(const char*) {}

void AudioEffect::getProgramName(char* name) { copyVstText(name, kVstProgramNameBytes, ""); }

void AudioEffect::getParameterLabel(VstInt32, char* label) {
  copyVstText(label, kVstParameterLabelBytes, "");
}

void AudioEffect::getParameterDisplay(VstInt32, char* text) {
  copyVstText(text, kVstParameterDisplayBytes, "");
}

void AudioEffect::getParameterName(VstInt32, char* text) {
  copyVstText(text, kVstParameterNameBytes, "");
}

VstInt32 AudioEffect::getChunk(void**, bool) { return 0; }

VstInt32 AudioEffect::setChunk(void*, VstInt32, bool) { return 0; }

void AudioEffect::setEditor(AEffEditor* newEditor) {
  if (newEditor != editor) delete editor;
  editor = newEditor;
  setFlag(effFlagsHasEditor, editor != nullptr);
}

void AudioEffect::setNumInputs(VstInt32 inputs) { aeffect.numInputs = std::max<VstInt32>(inputs, 0); }

void AudioEffect::setNumOutputs(VstInt32 outputs) {
  aeffect.numOutputs = std::max<VstInt32>(outputs, 0);
}

VstIntPtr AudioEffect::callHost(VstInt32 opcode, VstInt32 index, VstIntPtr value, void* ptr,
                                float opt) {
  if (audioMaster == nullptr) return 0;
  return audioMaster(&aeffect, opcode, index, value, ptr, opt);
}

void AudioEffect::setFlag(VstInt32 bits, bool state) {
  if (state) {
    aeffect.flags |= bits;
  } else {
    aeffect.flags &= ~bits;
  }
}

VstIntPtr AudioEffect::dispatchEffectClass(AEffect* effect, VstInt32 opcode, VstInt32 index,
                                           VstIntPtr value, void* ptr, float opt) {
  AudioEffect* object = effectOf(effect);
  return object == nullptr ? 0 : object->dispatcher(opcode, index, value, ptr, opt);
}

void AudioEffect::setParameterClass(AEffect* effect, VstInt32 index, float value) {
  if (AudioEffect* object = effectOf(effect)) object->setParameter(index, value);
}

float AudioEffect::getParameterClass(AEffect* effect, VstInt32 index) {
  AudioEffect* object = effectOf(effect);
  return object == nullptr ? 0.0f : object->getParameter(index);
}

void AudioEffect::processClassReplacing(AEffect* effect, float** inputs, float** outputs,
                                        VstInt32 sampleFrames) {
  if (AudioEffect* object = effectOf(effect)) object->processReplacing(inputs, outputs, sampleFrames);
}

void AudioEffect::processClassDoubleReplacing(AEffect* effect, double** inputs, double** outputs,
                                              VstInt32 sampleFrames) {
  if (AudioEffect* object = effectOf(effect)) {
    object->processDoubleReplacing(inputs, outputs, sampleFrames);
  }
}

void AudioEffect::showAboutScreenClass(AEffect* effect) {
  if (AudioEffect* object = effectOf(effect)) object->showAboutScreen();
}

void AudioEffect::openManualClass(AEffect* effect) {
  if (AudioEffect* object = effectOf(effect)) object->openManual();
}

bool AudioEffect::editorWantsKeyboardClass(AEffect* effect) {
  AudioEffect* object = effectOf(effect);
  return object != nullptr && object->editorWantsKeyboard();
}
