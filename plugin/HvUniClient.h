#pragma once
// The plug-in: one object per instance holding the whole engine state,
// built member by member in a fixed order (the numbered comments below follow
// the construction steps) and answering the host's VST 2 calls
// (HvUniClientVst.cpp, HvUniClientPrograms.cpp). It carries the parameter
// model: the 287 control descriptors, one
// ParameterRecord per internal index, the registration lists that the state
// chunk, the host, the settings and the destructor walk, the five page
// switches of the editor, the pattern snapshot, and the parameter entry
// `setParameter`, the one writer of the model.
//
// The model is built once by `initModel` in seven steps, each in its own
// file (Model*.cpp), so each group of indices sets up its records in its
// own place; the parameter entry's cases are registered per group in the
// same way (ParameterCases*.cpp).

#include <algorithm>
#include <array>
#include <atomic>
#include <cstdint>
#include <memory>
#include <mutex>
#include <new>
#include <string>
#include <vector>

#include "effects/builtin/HvDelay16.h"
#include "foundation/HvAligned.h"
#include "foundation/HvBPMChangeInterface.h"
#include "foundation/HvCharList.h"
#include "foundation/HvChunk.h"
#include "foundation/HvSystemInfo.h"
#include "foundation/RegisteredBufferList.h"
#include "plugin/HvPluginBase.h"
#include "plugin/display/DisplaySources.h"
#include "plugin/display/DisplayTables.h"
#include "plugin/display/EditorIdleHooks.h"
#include "plugin/display/KeyOverlayArrays.h"
#include "plugin/engine/EngineBlock.h"
#include "plugin/engine/EngineHandshake.h"
#include "plugin/lanes/LaneEdits.h"
#include "plugin/lanes/SequencerLanes.h"
#include "plugin/lanes/TrackAndDisplayLanes.h"
#include "plugin/midi/HeldNoteInput.h"
#include "plugin/midi/MidiAssignment.h"
#include "plugin/midi/MidiInputQueue.h"
#include "plugin/midi/MidiOutBuffer.h"
#include "plugin/midi/NoteQueue.h"
#include "plugin/model/ControlDescriptor.h"
#include "plugin/model/KeyboardSettingValues.h"
#include "plugin/model/ModulationSwitches.h"
#include "plugin/model/MouseAreaRecords.h"
#include "plugin/model/PageSwitch.h"
#include "plugin/model/ParameterCases.h"
#include "plugin/model/PatternParameters.h"
#include "plugin/model/StepSettings.h"
#include "plugin/model/TransportModelValues.h"
#include "plugin/playback/LanePlayback.h"
#include "plugin/playback/ModulationTracks.h"
#include "plugin/sequencer/DerivedValueNetwork.h"
#include "plugin/sequencer/EngineRateFields.h"
#include "plugin/sequencer/SequencerControl.h"
#include "plugin/sequencer/SequencerLaneLinks.h"
#include "plugin/state/PresetCategory.h"
#include "plugin/state/PresetNameCell.h"
#include "plugin/state/PresetRandom.h"
#include "plugin/synth/SynthModelValues.h"
#include "plugin/synth/SynthVoices.h"
#include "plugin/synth/SynthWaveformRefs.h"
#include "plugin/values/EngineInterfaces.h"
#include "plugin/values/ParameterRecord.h"
#include "widgets/lanes/GroupFlagSet.h"

class EditorKeyboardHook;
class HvFileChooser;
class MidiFileRecorder;
class NamedChunk;
class PresetFolderLibrary;

class HvChunk;

/**
 * The plug-in object. Built and destroyed on the host's thread while no
 * block runs. `setParameter` may be called from any thread (editor, host,
 * audio thread); on the audio thread it takes no lock and allocates nothing
 * (the lane commands, which copy and lock the copy stores, wait there for
 * the editor's next idle pass).
 * Always allocated on a 32-byte boundary from the aligned heap.
 */
class HvUniClient : public HvAligned, public HvPluginBase, public ParameterSink, public EditorIdleHooks {
 public:
  static constexpr int kProgramCount = 128;
  static constexpr int kHostParameterCount = 46;
  /** The page switches' indices, in the order of `pageSwitches`. */
  static constexpr std::array<int, 5> kPageSwitchIndices{46, 344, 367, 518, 578};

  /** The plug-in's four-character code 'HVPK'. */
  static constexpr VstInt32 kUniqueId = 0x4856504B;
  /** Bytes of a preset-path setting as it is read (a longer value counts as missing). */
  static constexpr std::size_t kPresetPathBytes = 1024;

  /**
   * Builds the plug-in for the host behind `audioMaster` (may be null). Never
   * fails: the voice manager, the editor object and the preset library stay
   * null when they cannot be made.
   */
  explicit HvUniClient(audioMasterCallback audioMaster);
  /** Writes the per-user values back to the settings first, then frees everything. */
  ~HvUniClient() override;

  // --- Allocation and the module's factory -------------------------------------------------

  /** A block of the object's size from the aligned heap; std::bad_alloc when it runs out. */
  static void* operator new(std::size_t bytes);
  /** The same, null when the heap runs out. */
  static void* operator new(std::size_t bytes, const std::nothrow_t&) noexcept;
  /** Construction in a block the caller took from the aligned heap (as the host adapter does). */
  static void* operator new(std::size_t, void* block) noexcept { return block; }
  /** Releases a block of the aligned heap. */
  static void operator delete(void* block) noexcept;
  static void operator delete(void* block, const std::nothrow_t&) noexcept;
  static void operator delete(void*, void*) noexcept {}

  /**
   * The module's factory in the style of a VST 2 plug-in main: initialises
   * the library with {"1.0.0.000", 4, "Pelkor"}, then allocates and builds a
   * plug-in; null when the allocation fails. Host thread.
   */
  static HvUniClient* createInstance(audioMasterCallback audioMaster);

  // --- VST 2 entry points (host threads outside the audio callback unless stated) ----------

  /** Zero-fills every registered buffer over its length (nothing with none), with the block held off. */
  void suspend() override;
  /** Asks the host for MIDI (opcode 6: 0, 0, null, 0.0) when there is a host callback. */
  void resume() override;
  /** Stores the rate and passes it to the engine's context, with the block held off. */
  void setSampleRate(float sampleRate) override;
  /**
   * The rate and tempo set-up (RateAndTempoSetup) at the stored rate over the
   * context, the rate fields, the delay, the voices and the derived-value
   * network. Host thread; audio thread after a tempo change, where it
   * allocates nothing.
   */
  void updateRateAndTempo();
  /** Has the editor object open its about screen (once its window built one). User-interface thread. */
  void showAboutScreen() override;
  /** Has the editor object open the manual under the install path. User-interface thread. */
  void openManual() override;
  /** The editor object's keyboard flag: true while a save dialog runs (false without an editor object). */
  bool editorWantsKeyboard() override;
  /** Selects program `program` of the current preset folder, stepping folders past either end. */
  void setProgram(VstInt32 program) override;
  /** The current program's name, at most 64 characters. */
  void getProgramName(char* name) override;
  /** Host parameter `index`'s name ("empty" for any other index). */
  void getParameterLabel(VstInt32 index, char* label) override;
  /** Host parameter `index`'s value and unit text as "%f %s" ("empty" for any other index). */
  void getParameterDisplay(VstInt32 index, char* text) override;
  /** Host parameter `index`'s name ("empty" for any other index). */
  void getParameterName(VstInt32 index, char* text) override;
  /** Name and switch bit of host parameter `index`; false with "empty" for any other index. */
  bool getParameterProperties(VstInt32 index, VstParameterProperties* properties) override;
  /** Tells the host a control of host parameter `index` is grabbed; false for any other index. */
  bool beginEdit(VstInt32 index) override;
  /** Tells the host a control of host parameter `index` is released; false for any other index. */
  bool endEdit(VstInt32 index) override;
  /** Name of preset `index` of the current folder (-1: the current preset's name); always true. */
  bool getProgramNameIndexed(VstInt32 category, VstInt32 index, char* text) override;
  /** Active and stereo for every output; answers `hostIsAcid`. */
  bool getOutputProperties(VstInt32 index, VstPinProperties* properties) override;
  /** 1. */
  VstInt32 getNumMidiInputChannels() override;
  /** 16. */
  VstInt32 getNumMidiOutputChannels() override;
  /** Queues the block's MIDI input (audio thread, before the block); answers 1. */
  VstInt32 processEvents(VstEvents* events) override;
  /** One second of tail at the current rate, in samples. */
  VstInt32 getGetTailSize() override;
  /** "Pelkor". */
  bool getEffectName(char* name) override;
  /** "Halvardsoft". */
  bool getVendorString(char* text) override;
  /** "Pelkor". */
  bool getProductString(char* text) override;
  /** 1061. */
  VstInt32 getVendorVersion() override;
  /** 1 for the event and time texts; "hasAboutScreen" 1 while the editor holds one, else 0; -1 otherwise. */
  VstInt32 canDo(const char* text) override;
  /** 2: a synthesizer. */
  VstInt32 getPlugCategory() override;

  /**
   * Sets every host parameter again to its value plus a random offset scaled
   * by its descriptor's random range (0 in this product: every value stays);
   * the offsets come from the library's 15-bit generator. User-interface thread (F2).
   */
  void randomizeParameters();
  /** The editor object's keyboard flag for the save dialogs; null without an editor object. */
  EditorKeyboardHook* keyboardHook() const;
  /** The file dialogs on this plug-in's behalf: every save dialog of it holds the editor's keyboard flag. User-interface thread. */
  HvFileChooser fileChooser();

  // --- MIDI input, presets and settings ----------------------------------------------------

  /** Takes the first pending input record when it is due (delta 0 or less). Audio thread. */
  bool popDueRecord(MidiEventRecord& out) { return pendingInput.popDueRecord(out); }
  /** Presets in folder `currentPresetFolder` (0 without a library or for a folder out of range). */
  int presetCountInCurrentFolder() const;
  /**
   * Reads the setting "presetpath<index>" into `out` (kPresetPathBytes
   * bytes); answers whether it did. `out` stays unchanged when the value is
   * missing or does not fit. User-interface or host thread.
   */
  bool readPresetPathSetting(char* out, int index) const;

  // --- State chunk (PluginStateChunk.cpp) --------------------------------------------------

  /** Writes bank `bank`'s state into `chunk` (two passes); false when `chunk` is null or the image failed. Any thread but the audio thread's block. */
  bool writeStateChunk(HvChunk* chunk, int bank);
  /**
   * Reads a state chunk attached to `chunk` into `bank`; a chunk that fails
   * its checks changes nothing (a message unless `silent`). `fullRestore`
   * also takes the per-user records, program, folder and both binding lists;
   * `noWait` is the audio thread's read (no waiting, searching or
   * allocating); `findPresetFiles` looks up each preset name's file.
   * Answers whether it applied.
   */
  bool readStateChunk(HvChunk* chunk, int bank, bool fullRestore, bool silent, bool noWait, bool findPresetFiles);
  /** Keeps the current bank-0 state and preset name as the snapshot. */
  void takeSnapshot();
  /** Reads the snapshot back (a preset read) and its preset name. */
  void restoreSnapshot();
  /** The host's session chunk: the bank-0 state written into `saveChunk`; its size in bytes, 0 when it failed. */
  VstInt32 getChunk(void** data, bool isPreset = false) override;
  /**
   * Restores a session chunk of `byteSize` bytes: a full restore under the
   * maker's own hosts and adapter only (others answer 0), then the snapshot.
   * A chunk that fails its checks changes nothing and answers 0.
   */
  VstInt32 setChunk(void* data, VstInt32 byteSize, bool isPreset = false) override;

  // --- Engine block (HvUniClientBlock.cpp) -----------------------------------------------------

  /** The VST 2 audio entry: runs processBlock. Audio thread. */
  void processReplacing(float** inputs, float** outputs, VstInt32 frames) override;
  /**
   * One host block: enters the hand-shake (while a writer holds the engine:
   * zeros into outputs[0] and, when not null, outputs[1], and nothing else),
   * runs the engine block, leaves. The inputs are never read. Audio thread.
   */
  void processBlock(float** inputs, float** outputs, VstInt32 frames);
  /** The eight modulation tracks' evaluation and output, after the voices. Audio thread. */
  void runModulationTracks(int tickOffset);

  // --- Presets (HvUniClientPresetFiles.cpp, HvUniClientPresetFolders.cpp) -----------------
  // Banks other than 0 are bank 1. User-interface thread, except where said.

  /**
   * Loads the preset file `path` into `bank` (null path: a load dialog asks;
   * null extension: "hve"); the last argument is not used. A missing, short,
   * foreign or damaged file changes nothing: another magic, a newer
   * chunk-format version and the state reader's refusals are told to the user.
   */
  void loadPreset(const char* path, int bank, const char* extension, int unused);
  /** Saves `bank`'s state as the preset file `path` (null: a save dialog asks; null extension: "hve"); true when written. */
  bool savePreset(const char* path, int bank, const char* extension);
  /** Loads the file after the current preset in the folder "presetpath<bank>" (wrapping; the first when the current one is not there). */
  void loadNextPreset(int bank);
  /** Loads the file before the current preset in the folder "presetpath<bank>" (wrapping; the last when the current one is not there). */
  void loadPreviousPreset(int bank);
  /** Loads a random preset of a random library folder that holds two or more into bank 0; nothing when there is none. */
  void loadRandomPreset();
  /** The name of the folder at or below `folder` that holds `fileName` (empty when none); a file in a sub-folder is recorded in `presetFiles[bank]`. Host or user-interface thread. */
  std::string findPresetFolder(std::string folder, std::string fileName, int bank);
  /**
   * Asks for the preset folder of `bank` and stores it in "presetpath<bank>"
   * (bank 0: also "presetpath", a rescan of the library and the program
   * count); the folder is copied into `out` (null: not copied), which holds
   * HvFileChooser::kPathBytes. False when the dialog was cancelled.
   */
  bool choosePresetFolder(char* out, int bank);
  /** Reads library preset `preset` into bank 0 through a view of its words, so that its own cursor stays the audio thread's. Host or user-interface thread. */
  bool readLibraryPreset(const NamedChunk& preset, bool findPresetFiles);

  // --- Editor displays (HvUniClientDisplay.cpp) -------------------------------------------

  /**
   * The editor's display refresh: the pattern display, the selected track's
   * display, the cursors, the note display (quantizeDisplayPitches, then
   * updatePitchDisplay), the gate display and both keyboard displays, from
   * the values the audio thread last published. Writes only the display
   * steps whose value changed. User-interface thread (the editor's idle
   * pass); on the audio thread it does nothing.
   */
  void updateDisplayArrays();
  /** The note display's scale step: each step's shifted degree through the scale's 49-entry row. Inside the refresh. */
  void quantizeDisplayPitches();
  /** The note display's classes: each step whose pitch class changed is written into `pitchDisplayLane`. Inside the refresh. */
  void updatePitchDisplay();
  /** Publishes the values the displays read (positions, pattern, keys, transposition). Audio thread, each control tick. */
  void publishDisplaySources();

  // The editor's idle pass and keys, forwarded to the members above and below. User-interface thread.
  void runLaneCommandsFromEditor() override;
  void loadRandomPresetFromEditor() override;
  void updateDisplaysFromEditor() override;
  bool takeContextRedrawRequest() override;
  void randomizeParametersFromEditor() override;

  /** The display fields and the refresh's working values. User-interface side, under the display lock. */
  EditorDisplayArrays displayArrays;
  /** The engine values the displays read, as the last control tick left them. */
  DisplaySources displaySources;

  // --- Parameter entry ---------------------------------------------------------------------

  /**
   * The parameter entry: sets internal index `index` (0..585) to the
   * normalised `value`. Any other index, and every index without a case,
   * changes nothing. Stores the value as received, writes the pattern
   * snapshot for the per-pattern indices, derives the record's value and
   * integer, runs the index's follow-ups and tells the editor. Any thread.
   */
  void setParameter(VstInt32 index, float value) override;
  /** The normalised value last stored for internal index `index`; 0.0 outside 0..585. */
  float storedValue(int index) const override;
  /** For a host parameter 0..45 only: `setParameter`, then the value reported to the host. Other indices do nothing. */
  void setParameterAutomated(VstInt32 index, float value) override;
  /** The normalised value last stored for host parameter `index` (0..45); 0.0 for any other index. */
  float getParameter(VstInt32 index) override;

  // --- Model -------------------------------------------------------------------------------

  /** Every row of the pattern snapshot := each slot's descriptor default; the current pattern := 0. */
  void initPatternValues();
  /** Creates the preset folders' settings of every preset category from "contentpath" (values already there are kept). */
  void setUpRegistryPaths();

  /** The descriptor of index `tag`, or null (inert indices, 551, out of range). */
  ControlDescriptor* descriptorOf(int tag) const;
  /** The record of internal index `index` (0..585; other indices give the nearest end's). Inline: each tick reads about twenty. */
  ParameterRecord& record(int index) {
    return records_[static_cast<std::size_t>(std::clamp(index, 0, kParameterIndexCount - 1))];
  }
  /** The page switch of `index` (one of kPageSwitchIndices), or null. */
  const PageSwitch* pageSwitchOf(int index) const;
  /** The parameter entry's table of cases. */
  static const ParameterCaseTable& parameterCases();

  /** First entry of `list` whose state id is `id`; null when none. */
  static ControlDescriptor* findEntryById(const std::vector<ControlDescriptor*>& list, int id);
  /** First entry of `list` whose tag is `tag`; null when none. */
  static ControlDescriptor* findEntryByTag(const std::vector<ControlDescriptor*>& list, int tag);

  // --- Registration lists: filled by initModel, unchanged afterwards -----------------------

  /** Every descriptor, in construction order. */
  std::vector<ControlDescriptor*> controlList;
  /** The state lists: bank 0 (117, the record order of every state chunk) and bank 1 (23, synthesizer presets). */
  std::array<std::vector<ControlDescriptor*>, 2> stateLists;
  /** The descriptors a state read first sets to their defaults, in order. */
  std::vector<ControlDescriptor*> resetList;
  /** Per bank: the current preset's name, the preset file last loaded, the name of the folder holding the preset. */
  std::array<PresetNameCell, 2> presetNames{"default", "default"};
  std::array<std::string, 2> presetFiles;
  std::array<std::string, 2> presetFolderNames;
  /** The descriptors that mirror a global setting: "LOCK_ASSIGN" (1), then "Ignore" (0). */
  std::vector<ControlDescriptor*> settingList;
  /** Slot i: the descriptor of host parameter i. */
  std::array<ControlDescriptor*, kHostParameterCount> hostParameters{};
  /** The preset categories: "Global Presets", then "Synth Presets". */
  std::vector<PresetCategory> presetCategories;

  /** The MIDI input waiting for the engine's control ticks (audio thread only). */
  MidiInputQueue pendingInput;
  /**
   * Turns one due input record into engine state: held notes, controller
   * values and what they drive, pitch bend, a program change's preset and
   * channel aftertouch. Codes other than 200..206 and data bytes outside
   * 0..127 are ignored. Audio thread, inside the engine block's tick.
   */
  void applyInputRecord(const MidiEventRecord& record);
  /** A character list nothing fills. */
  HvCharList charList;

  /**
   * The pattern snapshot: per pattern the values of the 34 per-pattern
   * parameters (`patternValues`), the row written (`currentPattern`), and
   * the operations that apply, copy and paste a row through the parameter entry.
   */
  PatternParameters patternParameters{*this};

  /** The lane step the per-step indices write; -1 (none) until the controller map sets it. */
  std::atomic<int> editStep{-1};

  // --- Engine hand-shake (EngineHandshake.h) ----------------------------------------------

  /** Set by the block for its whole run (enterEngineBlock / leaveEngineBlock). */
  std::atomic<bool> audioBusy{false};
  /** The number of writers holding the block off; while above 0 the block writes silence. */
  std::atomic<int> processRequest{0};
  /** Set while lists that MIDI input drives are rebuilt: controllers, program changes and aftertouch are dropped. */
  std::atomic<bool> modelEditing{false};
  /** Serialises the writers off the audio thread; the audio thread never takes it. */
  EngineWriterMutex engineWriters;
  /**
   * Holds the block off for a writer (see EngineWriterGuard), waiting at most
   * `maxSleeps` ms (EngineWriterGuard::kUnbounded: as long as it takes).
   * Never on the audio thread: a writer there uses AudioThreadWriteRequest.
   */
  EngineWriterGuard holdEngine(int maxSleeps) {
    return EngineWriterGuard(audioBusy, processRequest, engineWriters, maxSleeps);
  }

  // --- MIDI learn (MidiAssignment.h, MidiLearn.cpp) ----------------------------------------

  /** Per controller number 0..127, the bindings it drives, in binding order. */
  ControllerAssignmentLists controllerAssignments;
  /** The bindings channel aftertouch drives, in binding order. */
  MidiAssignmentList aftertouchAssignments;
  /** The armed learn target {tag, sub} as one word (MidiAssignment::packed); tag -1: nothing armed. */
  std::atomic<uint32_t> learnTarget{MidiAssignment{-1, 0}.packed()};

  /** Arms MIDI learn: the next controller or aftertouch event binds {tag, sub}. A tag outside 0..585 disarms. User-interface thread. */
  void armMidiLearn(int tag, int sub);
  /** The armed target's tag, -1 when nothing is armed. Any thread. */
  int learnTargetTag() const;
  /** The armed target's sub-element. Any thread. */
  int learnTargetSub() const;
  /** Appends `entry` to controller `controller`'s list (0..127) under the hand-shake; false when out of range or the block stayed busy. User-interface thread. */
  bool assignMidiController(int controller, MidiAssignment entry);
  /** Removes every binding of `tag` (any sub; controllers and aftertouch) under the hand-shake; false (nothing changed) when the block stayed busy. User-interface thread. */
  bool clearMidiAssignments(int tag);
  /** Removes every controller binding equal to {tag, sub} under the hand-shake (aftertouch untouched); false when the block stayed busy. User-interface thread. */
  bool removeMidiAssignment(int tag, int sub);
  /**
   * Audio thread, for a controller event of `controller` (0..127; others do
   * nothing) with `value` 0..1: binds the armed target (learning ends), then
   * sets every bound control to `value` in binding order, `editStep` carrying
   * each binding's sub and returning to -1. Never waits or allocates.
   */
  void applyControllerAssignments(int controller, float value);
  /** The same for a channel-aftertouch event and the aftertouch list. Audio thread. */
  void applyAftertouchAssignments(float value);

  // --- Global settings (HvUniClientSettings.cpp; names in state/SettingNames.h) ------------

  // (The switches themselves, `ignoreProgramChange` and `ccMapRecallIsolate`, are with the settings below.)
  /** Writes the absent settings' defaults (the preset folders' among them) and applies the two switches. Constructing thread. */
  void initRegistrySettings();
  /** Sets global setting `index` (0 or 1; others do nothing) to `value`, storing it in the settings when `store`. User-interface thread. */
  void setGlobalSetting(int index, int value, bool store);

  // --- Controller map (HvUniClientControllerMap.cpp; format in state/ControllerMapFormat.h) ---

  /** Writes the map's version, data id and the 128 lists (either pass of a two-pass write); null does nothing. Not the audio thread. */
  void writeCcMap(HvChunk* chunk) const;
  /** Reads a map from the chunk's cursor and, only when it is whole, replaces the 128 lists under the hand-shake; false (nothing changed) otherwise. User-interface thread. */
  bool applyCcMap(HvChunk* chunk);
  /** Saves the map to `path` (null: a save dialog asks); false when nothing was saved. User-interface thread. */
  bool saveCcMap(const char* path);
  /** Loads and applies a map file from `path` (null: a load dialog asks); false when nothing changed. User-interface thread. */
  bool loadCcMap(const char* path);

  // --- Engine context ---------------------------------------------------------------------

  RegisteredBufferList bufferList;
  TempoListenerList tempoListeners;
  /** The sample-rate and tempo context every lane and effect is built with. */
  HvSystemInfo system;
  /** The held-note slots the input's note records fill (audio thread only). */
  HeldNoteInput heldNotes{system};

  // --- Host side: chunks, MIDI buffers, host identity, preset library ---------------------

  /** The state handed to the host, and the snapshot of the last restored state with its preset name. */
  HvChunk saveChunk;
  HvChunk snapshotChunk;
  std::string snapshotName;
  /** The block's MIDI output (256 events). */
  MidiOutBuffer midiOut{MidiOutBuffer::kDefaultCapacity};
  /** The scheduled note events. */
  NoteQueue noteQueue;
  /** Set when the host's vendor is "Halvardsoft": only then does the host's state restore anything. */
  std::atomic<bool> hostIsMaker{false};
  /** The preset folder whose presets are the host's programs. */
  std::atomic<int> currentPresetFolder{0};
  /** Every preset of the preset root's folders; null when it could not be made. */
  std::unique_ptr<PresetFolderLibrary> presetLibrary;
  /** The random preset's draws. */
  PresetRandom presetRandom;
  /** Group flag sets nothing reads: sixteen, and two beside each of two control groups. */
  std::array<GroupFlagSet, 16> groupFlagSets;
  std::array<GroupFlagSet, 2> firstControlGroupFlags;
  std::array<GroupFlagSet, 2> secondControlGroupFlags;

  // --- Engine parts of the transport, performance and synthesizer model ------------------
  // The engine objects and values the records of the model's steps 3 and 6
  // belong to; declared after `system`, which they are built on, so they go first.

  /** The built-in delay behind the synthesizer: id 194, the plug-in's context, no sync table. */
  HvDelay16 delay{194, &system, nullptr};
  /** The rate- and tempo-derived fields, among them the four performance (position-history) lines. */
  EngineRateFields rateFields{system};
  /** The voice allocator the due notes reach (made in construction step 15); null when it could not be made. */
  std::unique_ptr<HvVoiceManager> voiceManager;
  /** The eight voices with their four oscillator banks, reading the voice manager's arrays; null without one. */
  std::unique_ptr<SynthVoices> synthVoices;
  /** The stored waveform tables, their slopes and gains (construction step 13). */
  SynthWaveformRefs synthWaveforms;

  /** What the mouse area of the fully assigned keyboard (index 548) reports; its state record points here. */
  MouseAreaValues keyboardAreaValues;
  /** What the pattern-lock mouse area (index 358) reports; its state record points here. */
  MouseAreaValues patternLockAreaValues;

  /** The retrigger length's generator (seed 31107), stepped by index 13's case on any thread. */
  SharedParkMillerRandom retriggerRandom;
  /** The manual step's generator (seed 30191), stepped by the per-block engine. */
  ParkMillerRandom stepPlayRandom{0};
  /** The random sequencer lane's generator (seed 15457): one draw per new step. */
  ParkMillerRandom randomLaneRandom{0};
  /** Where the random sequencer lane's draws go, per lane choice. */
  RandomTargets randomTargets;
  /** The playback-mode candidates of the pitch direction (363, seed 18007). */
  PlaybackModeSelector pitchDirectionSelector;
  /** The playback-mode candidates of the velocity group (499, seed 12287). */
  PlaybackModeSelector velocityModeSelector;
  /** The playback-mode candidates of the gate group (504, seed 27753). */
  PlaybackModeSelector gateModeSelector;
  /** The playback-mode candidates of the performance group (509, seed 11337). */
  PlaybackModeSelector performanceModeSelector;
  /** The remembered inputs of the global derived values, all "not yet seen" after construction. */
  ChangeCaches changeCaches;

  // --- Sequencer control: clock, key maps, pattern chain -----------------------------------
  /** The derived-value network: recompute-all, the transport change and the transposition routing. */
  DerivedValueNetwork derivedValues{system, nullptr};
  /** The step timing, both key maps (hooked into `derivedValues`), the clock and the pattern chain. */
  SequencerControl sequencer{system, derivedValues, *this,
                             {&patternLockAreaValues.values[MouseAreaValues::kLeftButton], &stepPlayRandom,
                              &chainLanes_, &pitchRecorder_}};

  /**
   * The sequencer's part of one control tick starting at sample `tickOffset`
   * of the block: the key-sync latch and trigger gate, the trigger drive,
   * the clock and the performance actions, the pattern, then the lane
   * playback. Audio thread; allocates nothing.
   */
  void runSequencerTick(int tickOffset);
  /** The advance per tick: the step increment while the play switch (319) is on, else 0. */
  void updateStepAdvance();
  /** The run value: the step-play switch (15) when it is on, else the play switch (319). */
  void updateRunState();
  /** The swing offset in ticks from the swing shape and the step length. */
  void updateSwing();
  /** Sends the modulation-track page (loop-bar page offset + track selector, / 15) to index 46 when it changed. */
  void updateModTrackPage();

  // --- Lane playback: step notes, roll, velocity, gate, pitch bend ----------------------------
  /** What the global, transport and performance parameters derive for the step note. */
  StepSettings stepSettings;
  /** The modulation tracks' gates, internal gates and targets. */
  ModulationSwitches modulationSwitches;

  /** The effective velocity threshold: the velocity gate switch (7) × the threshold (8). */
  void updateVelocityGate();
  /** Track `track` (0..7): its gate := its switch (38 + track) × all modulations (37). */
  void updateTrackGate(int track);
  /** Track `track`'s internal gate := its internal switch (302 + track) × its gate. */
  void updateInternalGate(int track);

 private:
  /** The state chunk's view of the plug-in (PluginStateChunk.cpp). */
  class StateModel;
  // Construction steps that stand on their own.
  void detectHost();
  void setUpVstFlags();
  void loadDefaultPresetAndScanFolders();

  // The seven steps of the model build, in order; each in its own file.
  void initModel();
  void initModTrackPage();       // 1: page switch 46
  void registerDescriptors();    // 2: the registration lists, host slots, page switches 344..578, selector 513
  void initTransportModel();     // 3: transport, performance, pattern sequencer, recording, settings
  void initScaleModel();         // 4: scale tables, root key, scale, keyboard transposition
  void initLaneModel();          // 5: lanes, default patterns and their records
  void initSynthModel();         // 6: synthesizer, delay, MIDI output, settings, first modulation track
  void initTrackModels();        // 7: modulation tracks 2..8 and the remaining records
  void setPatternDefaults();     // the defaults of the snapshot's descriptors

  // Helpers of the steps.
  /** Stores a record's initial normalised value and value (its integer := trunc(value)). */
  void initRecord(int index, float normalised, float value);
  /** Marks index's descriptor as a switch. */
  void markSwitch(int index);
  /** A per-user value: the normalised value from the settings (else `defaultValue`); value and integer from the default. */
  void initKeptInRegistry(int index, float defaultValue);
  /** Appends index's descriptor to the reset list with `defaultValue` and reset bank 0. */
  void addToResetList(int index, float defaultValue);
  /** Appends index's descriptor to the setting list, mirroring global setting `setting`. */
  void addToSettingList(int index, int setting);

  // The parameter entry's shared steps.
  void applyForm(const ParameterCase& parameterCase, ParameterRecord& record, float value);
  void notifyEditor(const ParameterCase& parameterCase, int index);

  /** The follow-ups of the sequencer's own settings (319, 325, 330, 353, 358, 367, 387, 396). */
  void sequencerSettingCase(int index, float value);
  /** The follow-ups of the global, transport and performance parameters among 0..16 and 36..81. */
  void globalSettingCase(int index, float value);
  /** The retrigger's base (3 / 4 at each switch-on), its draw and the restart part |draw + base|. */
  void updateRetrigger();
  /** The gate array and its copy from the track gates, then every internal gate. */
  void refreshModulationGates();

  // Actions shared by several groups: the page switches and the follow-ups.
  void switchPage(int index, float value);
  void forwardSwitchChange(int index, float value);
  // The synthesizer's and the delay's values (17..35) and the synthesizer switch (513).
  void applySynthParameter(int index, float value);
  void applySynthSwitch(int index, float value);
  // The settings page's follow-ups (486..585) and the updates they share.
  void settingsCase(int index, float value);
  void updateKeyboardTriggers();
  void updateOctaveLabel();
  void updateKeyRoles();

  // The cases of each index group, registered once into the table.
  static void registerGlobalCases(ParameterCaseTable& table);      // 0..16, 36..81
  static void registerSynthCases(ParameterCaseTable& table);       // 17..35
  static void registerTrackCases(ParameterCaseTable& table);       // 82..318
  static void registerSequencerCases(ParameterCaseTable& table);   // 319..396 settings
  static void registerLaneCases(ParameterCaseTable& table);        // lane indices and lane commands
  static void registerGlobalLaneCases(ParameterCaseTable& table);  // 536..539, 544
  static void registerSettingsCases(ParameterCaseTable& table);    // 486..521, 545..585

  /** The 287 descriptors, in declaration order (never resized: the lists point into it). */
  std::vector<ControlDescriptor> descriptors_;
  /** Per index, its descriptor or null. */
  std::array<ControlDescriptor*, kParameterIndexCount> descriptorByTag_{};
  /** One record per internal index; the inert ones are never written. */
  std::array<ParameterRecord, kParameterIndexCount> records_{};
  /** The page switches of kPageSwitchIndices. */
  std::array<PageSwitch, 5> pageSwitches_;
  /** The last switch value each forwarding index passed on (369 → 367, 517 → 518, 571 → 513, 585 → 578). */
  std::atomic<float> lastForwarded369_{0.0f};
  std::atomic<float> lastForwarded517_{0.0f};
  std::atomic<float> lastForwarded571_{-1.0f};
  std::atomic<float> lastForwarded585_{0.0f};

  // === Sequencer lanes ====================================================================
 public:
  /** The two mouse-area records (the fully assigned keyboard, the pattern lock). */
  MouseAreaRecords mouseAreas;
  /** The pattern chain, the four lane groups with their loop bars and ranges, the roll velocities, the bend curves. */
  SequencerLanes sequencerLanes{&system};
  /** The modulation tracks' loop bars and step tables, then the display tables. */
  TrackAndDisplayLanes trackAndDisplayLanes{&system};
  /** The eight modulation tracks' state and the arrays serving them. */
  ModulationTracks modulationTracks{trackAndDisplayLanes, trackPlayModes()};

  /** The lanes' playback: the step groups, the step notes with roll, chord and octave, velocity, gate, pitch bend. */
  LanePlayback lanePlayback{{sequencerLanes, record(363), record(509), record(499), record(504),
                             pitchDirectionSelector, performanceModeSelector, velocityModeSelector,
                             gateModeSelector, randomLaneRandom, randomTargets}};
  /**
   * The lanes' part of the control tick that starts at sample `tickOffset`
   * of the block: the new step's (or roll hit's) notes into the note queue,
   * the pitch bend into the MIDI output at `tickOffset` and to the voices.
   * Runs last in the sequencer's tick. Audio thread; allocates nothing.
   */
  void playLaneGroups(int tickOffset);

  /**
   * Runs the global lane actions and the lane commands sent on the audio
   * thread since the last call, each once, in command order, then asks for
   * a redraw. The editor's idle
   * pass calls it; on the audio thread it does nothing. User-interface thread.
   */
  void runPendingLaneCommands();
  /** The lane commands waiting for the next idle pass, bit i for `kLaneCommands[i]`. Any thread. */
  uint64_t pendingLaneCommands() const { return pendingLaneCommands_.load(std::memory_order_acquire); }

  /**
   * The five global lane commands: each whose switch (copy, paste, random,
   * shift backward, shift forward, in that order) changed since the last
   * call and is now released runs once over every id-1 lane. Off the audio
   * thread they run at once; on it they wait for the next idle pass. Any thread.
   */
  void runGlobalLaneCommands();
  /** The global lane actions waiting for the next idle pass (GlobalLaneActions bits). Any thread. */
  uint32_t pendingGlobalLaneActions() const { return pendingGlobalLaneActions_.load(std::memory_order_acquire); }
  /** True while a lane, global lane or track command waits for the idle pass. Any thread. */
  bool laneCommandsPending() const;

 private:
  /** The sequencer control's view of the chain's lanes and of the pitch lane it records into. */
  LaneChainSource chainLanes_{sequencerLanes.patternChainLane, sequencerLanes.repeatLane,
                              sequencerLanes.patternLoopBar};
  LanePitchRecorder pitchRecorder_{sequencerLanes.pitchLane, patternParameters.currentPattern,
                                  &lanePlayback.mainStep};

 private:
  /** Every lane, loop bar and display table becomes its descriptor's linked object. */
  void linkLaneObjects();
  /** `object` becomes the linked object of index `tag`'s descriptor, which then points at no record. */
  void linkDataObject(int tag, HvChunkableClass* object);
  /** Mouse area `tag`'s record `area` stands for `values` and becomes the descriptor's linked object. */
  void linkMouseArea(int tag, HvMouseAreaChunk& area, MouseAreaValues& values);
  /** A per-step index: writes step `editStep` of its lane. */
  void laneStepCase(int index, float value);
  /** A lane command's release: runs it, or on the audio thread leaves it to the next idle pass. */
  void laneCommandCase(int index, float value);

  /** The lane commands sent on the audio thread and not yet run. */
  std::atomic<uint64_t> pendingLaneCommands_{0};
  /** A global lane button's change: the loop-bar copy or paste of its release and the commands it frees. */
  void globalLaneCase(int index, float value);
  /** Runs `actions` (GlobalLaneActions bits) now, or on the audio thread leaves them to the next idle pass. */
  void runOrDeferGlobalLaneActions(uint32_t actions);
  /** Runs `actions` in their fixed order; the caller holds the engine (EngineWriterGuard). */
  void performGlobalLaneActions(uint32_t actions);
  /** The last switch value each global command saw: copy, paste, random, shift backward, shift forward. */
  std::array<std::atomic<float>, 5> globalLaneSwitchSeen_{};
  /** The global lane actions decided on the audio thread and not yet run. */
  std::atomic<uint32_t> pendingGlobalLaneActions_{0};

  /** The playback-mode records of the eight tracks. */
  ModulationTracks::PlayModes trackPlayModes();
  /** A track command's release: runs it over the track's range, or on the audio thread leaves it to the idle pass. */
  void trackCommandCase(int index, float value);
  void runTrackCommand(int track, LaneOperation operation);
  /** Runs the track commands left by the audio thread; answers whether any ran. The caller holds the engine. */
  bool runPendingTrackCommands();
  /** A track's step write at `editStep`. */
  void trackStepCase(int index, float value);
  /** An internal-modulation switch: the track's internal gate follows. */
  void internalSwitchCase(int index, float value);
  /** Per track, the commands sent on the audio thread and not yet run (bit = the operation). */
  std::array<std::atomic<uint16_t>, kModulationTrackCount> pendingTrackCommands_{};
  /** After an edit of the pitch or pitch-lock lane: the note display at once, or on the audio thread at the next refresh. */
  void pitchLaneEdited();
  /** The note display from `sources`; the caller holds `displayMutex_`. */
  void refreshPitchDisplay(const DisplaySourceValues& sources);
  /**
   * Keeps the display refresh and the parameter entry's pitch part (both off
   * the audio thread) apart. Taken after `engineWriters`, which keeps them
   * off the lanes while another thread writes them.
   */
  std::mutex displayMutex_;
  // === End of the sequencer lanes ================================================================

  // --- Settings, host kind and indicator gate ---------------------------------------------
 public:
  /**
   * Recording the MIDI output into a file, for a recorder driver that runs
   * the blocks itself (see HvUniClientRecording.cpp): the recorder its
   * blocks hand their MIDI to, the flag that makes them do so, and the time
   * record they play by while it is set, which the driver moves on.
   */
  std::atomic<MidiFileRecorder*> attachedRecorder{nullptr};
  std::atomic<bool> midiFileRecording{false};
  VstTimeInfo recordingTimeInfo{};
  /** Attaches `recorder` (null: detaches) with the engine held off. */
  void attachRecorder(MidiFileRecorder* recorder);
  /** Writes the attached recorder's file with the engine held off; false without a recorder or when writing fails. */
  bool writeRecordedMidiFile(const char* path);
  /**
   * The drag-out of the MIDI-file button: with a recorder attached that
   * holds events, writes its file as "Pelkor <bars> bars.mid" into the
   * temporary folder and drags it out; otherwise writes and drags nothing.
   * True when a file was dragged. User-interface thread.
   */
  bool startMidiFileDragOut(int bars);
  /** The settings "ignorePrgChange" (1.0: MIDI program changes are dropped) and "CC Map Recall isolate". */
  std::atomic<float> ignoreProgramChange{1.0f};
  std::atomic<float> ccMapRecallIsolate{0.0f};
  /** Set when the host's product is exactly "Sony ACID Pro" (the answer of getOutputProperties). */
  std::atomic<bool> hostIsAcid{false};
  /** 1.0 while a MIDI note is held at the input, else 0.0: the audio thread writes it, the editor's indicator reads it. */
  std::atomic<float> noteInputIndicator{0.0f};
  /** The key overlays' objects of keyboard mode 0 and 1. */
  std::array<KeyOverlayArrays, 2> keyOverlays{};
  /** The activity the settings page's lamp shows, 0.0 or 1.0 (nothing in the engine drives it yet). */
  std::atomic<float> activityValue{0.0f};
  /** The indicator gate the editor's knobs read (the base's pointer points here); the engine block writes 0.0. */
  std::atomic<float> indicatorGate{0.0f};
  /** The octave display, the on-screen key's roles and the MIDI file's length. */
  KeyboardSettingValues keyboardSettings;

  // --- Engine block (HvUniClientBlock.cpp) -------------------------------------------------
 private:
  /** The engine block's questions to the host and its steps that live elsewhere in the plug-in. Audio thread. */
  class BlockHooks final : public EngineBlockHooks {
   public:
    explicit BlockHooks(HvUniClient& plugin) : plugin_(plugin) {}
    VstInt32 processLevel() override;
    const VstTimeInfo* timeInfo() override;
    void sendMidiOutput(VstEvents* events) override;
    void applyInputRecord(const MidiEventRecord& record) override;
    void updateRateAndTempo() override;
    void transportChanged() override;
    void runSequencerTick(int tickOffset) override;
    void runModulationTracks(int tickOffset) override;

   private:
    HvUniClient& plugin_;
    // What the block's time request found: whether it records, and the position its MIDI is recorded at.
    bool recordingBlock_ = false;
    double blockPosition_ = 0.0;
  };
  BlockHooks blockHooks_{*this};

 public:
  /** The engine block: the mix buffers and the tick offset; the voices are attached by the constructor. */
  EngineBlock engineBlock{{&system, &blockHooks_, &pendingInput, &noteQueue, nullptr, &midiOut, nullptr, &delay}};
};
