#pragma once
// The plug-in's effect base: the VST 2 instrument base with the plug-in's own
// typed pointer to its editor object and the pointer to the indicator gate
// that the editor's knobs read.

#include <atomic>

#include "foundation/HvAligned.h"
#include "platform/vst/AudioEffectX.h"

class PluginEditor;

/** The effect base of the plug-in. Host thread for construction and setEditor. */
class HvPluginBase : public AudioEffectX {
 public:
  /** The VST 2 base with `numPrograms` programs and `numParams` parameters; no editor yet. */
  HvPluginBase(audioMasterCallback audioMaster, VstInt32 numPrograms, VstInt32 numParams);

  /** Keeps `editor` (may be null) as the plug-in's editor object; the effect base owns and deletes it. */
  void setEditor(PluginEditor* editor);
  /** The editor object, or null (before it exists, or when it could not be made). */
  PluginEditor* editorObject() const { return editorObject_; }

  /** A spare operation nothing calls. */
  virtual void spareOperation1() {}
  /** A spare operation nothing calls. */
  virtual void spareOperation2() {}

  /** The value the editor's knobs read as their indicator gate; null until the plug-in points it. Any thread. */
  std::atomic<float>* indicatorGatePointer = nullptr;

 private:
  PluginEditor* editorObject_ = nullptr;
};
