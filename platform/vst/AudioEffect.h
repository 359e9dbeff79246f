#pragma once
// Stand-in for the VST 2 effect base: one object per plug-in instance that
// owns the instance's AEffect record, turns the host's dispatcher calls into
// virtual operations and reaches the host through its host callback.
//
// The system's effect base carries three extra operations directly behind
// processDoubleReplacing (about screen, manual, keyboard), which hosts reach
// through the AEffect's extra callbacks.

#include "platform/vst/AEffEditor.h"
#include "platform/vst/AEffect.h"
#include "platform/vst/VstTypes.h"

/**
 * The effect base. Construction and the setters run on the host's thread
 * before the host uses the instance. Defaults: 44100 Hz, block size 1024,
 * program 0, two inputs and two outputs, no flags.
 */
class AudioEffect {
 public:
  /** An effect with `numPrograms` programs and `numParams` parameters, calling `audioMaster` (may be null). */
  AudioEffect(audioMasterCallback audioMaster, VstInt32 numPrograms, VstInt32 numParams);
  /** Deletes the editor. */
  virtual ~AudioEffect();
  AudioEffect(const AudioEffect&) = delete;
  AudioEffect& operator=(const AudioEffect&) = delete;

  /**
   * Routes a host opcode (VstOpcodes.h) to its operation and answers for it.
   * Opcodes that take a pointer answer 0 without a call when it is null
   * (the editor's parent window excepted); editor opcodes answer 0 without
   * an editor; unknown opcodes answer 0. Values are narrowed to 32 bits
   * saturating; a chunk size outside 0..2^31-1 is refused.
   */
  virtual VstIntPtr dispatcher(VstInt32 opcode, VstInt32 index, VstIntPtr value, void* ptr, float opt);

  /** The host opened the instance; the base does nothing. */
  virtual void open();
  /** The host closes the instance; the base does nothing. */
  virtual void close();
  /** Processing stops (host thread, no block running); the base does nothing. */
  virtual void suspend();
  /** Processing starts again (host thread, no block running); the base does nothing. */
  virtual void resume();
  /** Stores the sample rate in Hz (host thread, no block running). */
  virtual void setSampleRate(float sampleRate);
  /** Stores the largest block in frames (host thread, no block running). */
  virtual void setBlockSize(VstInt32 blockSize);
  /** One block on the audio thread, replacing the outputs; the base writes silence to every output. */
  virtual void processReplacing(float** inputs, float** outputs, VstInt32 sampleFrames);
  /** One block in double precision; the base does nothing. */
  virtual void processDoubleReplacing(double** inputs, double** outputs, VstInt32 sampleFrames);
  /** Shows the plug-in's about screen (user-interface thread); the base does nothing. */
  virtual void showAboutScreen();
  /** Opens the plug-in's manual (user-interface thread); the base does nothing. */
  virtual void openManual();
  /** Whether the editor wants the host's key events now; the base answers false. */
  virtual bool editorWantsKeyboard();
  /** Sets parameter `index` to a normalised value 0..1; the base does nothing. */
  virtual void setParameter(VstInt32 index, float value);
  /** The normalised value of parameter `index`; the base answers 0. */
  virtual float getParameter(VstInt32 index);
  /** Sets the parameter, then reports it to the host (audioMasterAutomate, index, opt = value). */
  virtual void setParameterAutomated(VstInt32 index, float value);
  /** The current program number. */
  virtual VstInt32 getProgram();
  /** Selects a program; the base only stores the number. */
  virtual void setProgram(VstInt32 program);
  /** Renames the current program; the base ignores it. */
  virtual void setProgramName(const char* name);
  /** Writes the current program's name into `name` (kVstProgramNameBytes); the base writes "". */
  virtual void getProgramName(char* name);
  /** Writes parameter `index`'s unit into `label` (kVstParameterLabelBytes); the base writes "". */
  virtual void getParameterLabel(VstInt32 index, char* label);
  /** Writes parameter `index`'s value text into `text` (kVstParameterDisplayBytes); the base writes "". */
  virtual void getParameterDisplay(VstInt32 index, char* text);
  /** Writes parameter `index`'s name into `text` (kVstParameterNameBytes); the base writes "". */
  virtual void getParameterName(VstInt32 index, char* text);
  /** Points `*data` at the state (owned by the effect until the next call); answers its bytes. The base: 0. */
  virtual VstInt32 getChunk(void** data, bool isPreset = false);
  /** Restores a state of `byteSize` bytes; answers non-zero on success. The base: 0. */
  virtual VstInt32 setChunk(void* data, VstInt32 byteSize, bool isPreset = false);

  /** The instance's entry record for the host. */
  AEffect* getAeffect() { return &aeffect; }
  /** The editor, or null. */
  AEffEditor* getEditor() { return editor; }
  /** The host callback the effect was built with, or null. */
  audioMasterCallback getMasterCallback() const { return audioMaster; }
  /** The sample rate in Hz. */
  float getSampleRate() const { return sampleRate; }
  /** The largest block in frames. */
  VstInt32 getBlockSize() const { return blockSize; }

  /** Takes ownership of `editor` (null: none) and sets or clears the has-editor flag; a replaced editor is deleted. */
  void setEditor(AEffEditor* editor);
  /** The plug-in's four-character code. */
  void setUniqueID(VstInt32 id) { aeffect.uniqueID = id; }
  /** Number of audio inputs (0 or more). */
  void setNumInputs(VstInt32 inputs);
  /** Number of audio outputs (0 or more). */
  void setNumOutputs(VstInt32 outputs);
  /** Sets or clears the can-replacing flag. */
  void canProcessReplacing(bool state = true) { setFlag(effFlagsCanReplacing, state); }
  /** Sets or clears the program-chunks flag. */
  void programsAreChunks(bool state = true) { setFlag(effFlagsProgramChunks, state); }

  /** The AEffect dispatcher entry: calls `dispatcher` of the effect in `object`. */
  static VstIntPtr dispatchEffectClass(AEffect* effect, VstInt32 opcode, VstInt32 index,
                                       VstIntPtr value, void* ptr, float opt);
  /** The AEffect setParameter entry. */
  static void setParameterClass(AEffect* effect, VstInt32 index, float value);
  /** The AEffect getParameter entry (0 without an effect). */
  static float getParameterClass(AEffect* effect, VstInt32 index);
  /** The AEffect processReplacing entry. */
  static void processClassReplacing(AEffect* effect, float** inputs, float** outputs,
                                    VstInt32 sampleFrames);
  /** The AEffect processDoubleReplacing entry. */
  static void processClassDoubleReplacing(AEffect* effect, double** inputs, double** outputs,
                                          VstInt32 sampleFrames);
  /** The AEffect showAboutScreen entry: calls showAboutScreen of the effect in `object`. */
  static void showAboutScreenClass(AEffect* effect);
  /** The AEffect openManual entry: calls openManual of the effect in `object`. */
  static void openManualClass(AEffect* effect);
  /** The AEffect editorWantsKeyboard entry: answers editorWantsKeyboard of the effect in `object` (false without one). */
  static bool editorWantsKeyboardClass(AEffect* effect);

 protected:
  /** Calls the host callback; answers 0 when there is none. */
  VstIntPtr callHost(VstInt32 opcode, VstInt32 index = 0, VstIntPtr value = 0, void* ptr = nullptr,
                     float opt = 0.0f);
  /** Sets or clears `bits` in the AEffect flags. */
  void setFlag(VstInt32 bits, bool state);

  audioMasterCallback audioMaster;  ///< may be null
  AEffEditor* editor;               ///< owned, may be null
  float sampleRate;
  VstInt32 blockSize;
  VstInt32 numPrograms;
  VstInt32 numParams;
  VstInt32 curProgram;
  AEffect aeffect;
};

/** `value` narrowed to 32 bits, saturating at both ends. */
VstInt32 saturateToVstInt32(VstIntPtr value);
