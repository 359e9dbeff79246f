#pragma once
// Stand-in for the extended VST 2 effect base: an instrument's further
// answers to the host (properties, names, MIDI, categories) and its queries
// of the host (identity, process level, time, MIDI output, edit gestures).

#include "platform/vst/AudioEffect.h"
#include "platform/vst/VstEvents.h"
#include "platform/vst/VstProperties.h"
#include "platform/vst/VstTimeInfo.h"

/** The extended effect base; its host queries may be called from any thread the host allows. */
class AudioEffectX : public AudioEffect {
 public:
  /** An effect with `numPrograms` programs and `numParams` parameters, calling `audioMaster` (may be null). */
  AudioEffectX(audioMasterCallback audioMaster, VstInt32 numPrograms, VstInt32 numParams);

  /** Routes the extended opcodes to their operations, every other one to AudioEffect::dispatcher. */
  VstIntPtr dispatcher(VstInt32 opcode, VstInt32 index, VstIntPtr value, void* ptr, float opt) override;

  /** Fills `properties` of parameter `index`; answers whether it did. The base: false. */
  virtual bool getParameterProperties(VstInt32 index, VstParameterProperties* properties);
  /** Tells the host a control of parameter `index` is grabbed (audioMasterBeginEdit); answers the host's yes. */
  virtual bool beginEdit(VstInt32 index);
  /** Tells the host a control of parameter `index` is released (audioMasterEndEdit); answers the host's yes. */
  virtual bool endEdit(VstInt32 index);
  /** Writes the name of program `index` of `category` into `text` (kVstProgramNameBytes). The base: false. */
  virtual bool getProgramNameIndexed(VstInt32 category, VstInt32 index, char* text);
  /** Fills `properties` of output `index`; answers whether it did. The base: false. */
  virtual bool getOutputProperties(VstInt32 index, VstPinProperties* properties);
  /** MIDI input channels the effect takes. The base: 0. */
  virtual VstInt32 getNumMidiInputChannels();
  /** MIDI output channels the effect sends on. The base: 0. */
  virtual VstInt32 getNumMidiOutputChannels();
  /** Takes the block's incoming events (audio thread, before the block); answers 1 when taken. The base: 0. */
  virtual VstInt32 processEvents(VstEvents* events);
  /** Samples the effect sounds on after its input ends. The base: 0 (unknown). */
  virtual VstInt32 getGetTailSize();
  /** Writes the effect's name into `name` (kVstEffectNameBytes). The base: false. */
  virtual bool getEffectName(char* name);
  /** Writes the effect's vendor into `text` (kVstVendorStringBytes). The base: false. */
  virtual bool getVendorString(char* text);
  /** Writes the effect's product into `text` (kVstProductStringBytes). The base: false. */
  virtual bool getProductString(char* text);
  /** The effect's version number. The base: 0. */
  virtual VstInt32 getVendorVersion();
  /** Whether the effect can do `text`: 1 yes, -1 no, 0 unknown. The base: 0. */
  virtual VstInt32 canDo(const char* text);
  /** The effect's category: synth while the is-synth flag is set, else effect. */
  virtual VstInt32 getPlugCategory();

  /** Sets or clears the is-synth flag. */
  void isSynth(bool state = true) { setFlag(effFlagsIsSynth, state); }
  /** Sets (no tail: silent in stop) or clears the no-sound-in-stop flag. */
  void noTail(bool state = true) { setFlag(effFlagsNoSoundInStop, state); }
  /** Sets the number of programs, in the effect and in its AEffect (0 or more). */
  void setNumPrograms(VstInt32 programs);
  /** The number of programs. */
  VstInt32 getNumPrograms() const { return numPrograms; }

  /**
   * Asks the host for its vendor string into `text` (kVstVendorStringBytes),
   * which holds "" when the host does not answer; answers whether it did.
   */
  bool getHostVendorString(char* text);
  /** Asks the host for its product string into `text` (kVstProductStringBytes), as getHostVendorString. */
  bool getHostProductString(char* text);
  /** The host's process level (kVstProcessLevel...); kVstProcessLevelUnknown without a host. */
  VstInt32 getCurrentProcessLevel();
  /** The host's time information with the fields of `filter` (kVst...Valid bits) asked for; null when none. */
  VstTimeInfo* getTimeInfo(VstInt32 filter);
  /** Sends the block's MIDI output to the host (audio thread); answers whether the host took it. */
  bool sendVstEventsToHost(VstEvents* events);
  /** Tells the host that names or values changed (audioMasterUpdateDisplay); answers the host's yes. */
  bool updateDisplay();
  /** Asks the host for MIDI input (audioMasterWantMidi, 0, 0, null, 0.0); answers the host's yes. */
  bool requestMidiEvents();

 private:
  bool askHostText(VstInt32 opcode, char* text, std::size_t capacity);
};
