#include "plugin/HvPluginBase.h"

#include "plugin/display/PluginEditor.h"

HvPluginBase::HvPluginBase(audioMasterCallback audioMaster, VstInt32 numPrograms, VstInt32 numParams)
    : AudioEffectX(audioMaster, numPrograms, numParams) {}

void HvPluginBase::setEditor(PluginEditor* editor) {
  editorObject_ = editor;
  AudioEffect::setEditor(editor);
}
