#pragma once
// The state chunk: the whole persisted state of one plug-in instance, as one
// word stream (HvChunk). It is the host's session chunk, the payload of every
// preset file, every preset the folder library holds and the snapshot of the
// last restored state. Bank 0 holds the main state, bank 1 the synthesizer's.
//
// Layout after the five-word header (tempo and sample rate at writing time):
//   5, 1 (format), 4 (version v), 20709 (data id, from v = 2)
//   records { id, n, n words } in the bank's state-list order, then -1
//   bank 0: per controller c with bindings: c, {tag, sub}..., -2; then -3;
//           2 and both preset names.  Other banks: the bank's preset name.
//   16 (tail version t)
//   bank 0: program, preset folder, count, count x {tag, sub}, -4
//   16, 34, the 16 x 34 pattern values, "Host"
// Older forms are read as well: v = 1 has no data id; before v = 3 every
// binding is a single tag (sub 0); the tail holds less for smaller t.
//
// The reader never trusts the words it is given: a first pass walks the
// whole layout with bounded reads and checks every length, count and
// controller number before anything changes, and a chunk that fails it is
// refused whole. An object record is read from a view of exactly its own
// words, so that no object reads into the next record.

#include <string>
#include <string_view>
#include <vector>

class ControlDescriptor;
class HvChunk;
class HvSampleDataInterface;

/** What the state chunk reads and writes of a plug-in. Called on the thread of the read or write. */
class StateChunkModel {
 public:
  /** The list of bindings of aftertouch; controllers are 0..127. */
  static constexpr int kAftertouch = 128;

  /** The descriptors whose records bank `bank` (0 or 1) holds, in record order. */
  virtual const std::vector<ControlDescriptor*>& stateList(int bank) const = 0;
  /** The descriptors a read of a bank first sets to their default (those whose reset bank is that bank). */
  virtual const std::vector<ControlDescriptor*>& resetList() const = 0;
  /** The parameter entry. */
  virtual void setParameter(int tag, float value) = 0;

  /** Bindings of `list` (a controller 0..127, or kAftertouch), each {tag, sub}, in order. */
  virtual int bindingCount(int list) const = 0;
  virtual void binding(int list, int i, int& tag, int& sub) const = 0;
  /** Empties every controller list (`aftertouch` false) or the aftertouch list (true). */
  virtual void clearBindings(bool aftertouch) = 0;
  virtual void appendBinding(int list, int tag, int sub) = 0;
  /** The setting "CC Map Recall isolate": a state read keeps the bindings it holds. */
  virtual bool bindingsIsolated() const = 0;
  /** Set while the binding lists are rebuilt (MIDI input then drops what they drive). */
  virtual void setModelEditing(bool editing) = 0;

  /** The current preset's name of bank `bank` (0 or 1). */
  virtual std::string presetName(int bank) const = 0;
  virtual void setPresetName(int bank, std::string_view name) = 0;
  /** The current program and preset folder. */
  virtual int programNumber() const = 0;
  virtual void setProgramNumber(int program) = 0;
  virtual int presetFolder() const = 0;
  virtual void setPresetFolder(int folder) = 0;

  /** The pattern snapshot: value at (pattern 0..15, position 0..33), its default row, its parameter tags (-1: none). */
  virtual float patternValue(int pattern, int position) const = 0;
  virtual void setPatternValue(int pattern, int position, float value) = 0;
  virtual float patternDefault(int position) const = 0;
  virtual int patternTag(int position) const = 0;
  virtual int currentPattern() const = 0;
  /**
   * A full restore's records are read: the pattern the state was saved with,
   * as its lane records carry it, becomes current (lanes included) and is
   * answered; without such a record the current pattern stays and is answered.
   */
  virtual int takeStatePattern() = 0;

  /** The context's tempo and sample rate, written into the header. */
  virtual float tempo() const = 0;
  virtual float sampleRate() const = 0;

  /** With `findPresetFiles`: preset name `index` (0 or 1) was just taken; find the folder and file it names. */
  virtual void locatePresetFile(int index) = 0;
  /**
   * A sample record (chunk id 1) whose reader did not find its file: search
   * for it, asking the user unless `silent`. Never on the audio thread's read.
   */
  virtual void searchSample(HvSampleDataInterface& sample, bool silent) = 0;

  /** Before anything changes: hold the engine block off (waiting for it unless `noWait`). */
  virtual void beginStateRead(bool noWait) = 0;
  /** After a read that applied: silence the registered buffers, restart the tick unless `noWait`, tell the host and the editor, let the block run. */
  virtual void endStateRead(bool noWait, float headerTempo) = 0;

 protected:
  ~StateChunkModel() = default;
};

/** How a state read applies what it reads. */
struct StateReadOptions {
  bool fullRestore = false;  ///< also the per-user records, program and folder; always replaces the bindings
  bool silent = false;       ///< no message on a refusal
  bool noWait = false;       ///< the audio thread's read: no waiting, no sample record read or searched, the tick counter kept
  bool findPresetFiles = false;  ///< look up the folder of each preset name read
};

/** The state chunk's fixed words. */
struct StateChunkFormat {
  static constexpr int kFormat = 1;
  static constexpr int kVersion = 4;
  static constexpr int kDataId = 20709;
  static constexpr int kTailVersion = 16;
  static constexpr int kEndOfRecords = -1;
  static constexpr int kEndOfController = -2;
  static constexpr int kEndOfControllers = -3;
  static constexpr int kEndOfAftertouch = -4;
  static constexpr int kNameCount = 2;
  static constexpr int kPatternRows = 16;
  static constexpr int kPatternColumns = 34;
};

/**
 * Writes the state of bank `bank` (0 or 1) of `model` into `chunk` in two
 * passes (the header's tempo and rate from the model). True when the image
 * was stored as counted; `chunk` needs no preparation.
 */
bool writeStateChunk(HvChunk& chunk, int bank, const StateChunkModel& model);

/**
 * Reads a state chunk whose words are attached to `chunk` into bank `bank`.
 * Checks the whole layout first; a refused chunk changes nothing (messages
 * unless `silent`: another magic "\t This is no valid <product> format!", a
 * format other than 1 "wrong plugin version", a bad version or data id "This
 * is not a <product> file", any other fault the first of them). Answers
 * whether it applied.
 */
bool readStateChunk(HvChunk& chunk, int bank, const StateReadOptions& options, StateChunkModel& model);
