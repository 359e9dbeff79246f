#pragma once
// A VST 2 host for tests. It reaches the plug-in only through its AEffect
// (dispatcher, parameter and process entries, the extra callbacks), records
// every host callback in order, and answers from a script: vendor and
// product strings (or no answer), a time information record or none per
// block, a process level. It copies the events the plug-in sends (opcode 8)
// during the call and answers every other request 0. Text queries go
// through buffers of the stand-in's sizes fenced by guard bytes.
//
// Routing: a callback from an AEffect whose hostContext is a live host goes
// to that host (attach sets it); a callback from a record without one, such
// as a plug-in asking from its constructor, or whose host is gone, goes to
// the innermost host alive on the calling thread. The host writes into the
// record only in attach and detach, never when it is destroyed, so plug-in
// and host may go in either order. Set the script before the plug-in calls;
// recording is safe from any thread.

#include <cstddef>
#include <mutex>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "platform/vst/AEffEditor.h"
#include "platform/vst/AEffect.h"
#include "platform/vst/VstEvents.h"
#include "platform/vst/VstProperties.h"
#include "platform/vst/VstTimeInfo.h"
#include "tests/support/GuardedBuffer.h"

namespace testing_support {

/** The arguments of one host request, comparable with EXPECT_EQ. */
struct HostRequest {
  VstInt32 opcode;
  VstInt32 index;
  VstIntPtr value;
  void* ptr;
  float opt;
  bool operator==(const HostRequest&) const = default;
};

/** Prints a request in failure messages. */
void PrintTo(const HostRequest& request, std::ostream* out);

/** One call of the host callback, as made. */
struct RecordedHostCall {
  AEffect* effect;
  VstInt32 opcode;
  VstInt32 index;
  VstIntPtr value;
  void* ptr;
  float opt;
  int block;  ///< the block being processed during the call, -1 outside blocks

  HostRequest request() const { return {opcode, index, value, ptr, opt}; }
};

/** A copy of the events the plug-in sent with one opcode-8 call. */
struct RecordedEventList {
  int block;                                ///< as RecordedHostCall::block
  VstInt32 numEvents;                       ///< as sent
  std::vector<std::optional<VstEvent>> events;  ///< 32-byte copies; nullopt for a null pointer

  /** Event `i` as a MIDI event (a copy of the same 32 bytes). */
  VstMidiEvent midiEvent(std::size_t i) const;
};

/** Property records asked through guarded memory. */
template <class Properties>
struct PropertiesAnswer {
  VstIntPtr answer = 0;
  Properties properties{};
  bool guardsIntact = false;  ///< nothing was written outside the record
};

class ScriptedVstHost {
 public:
  /** Becomes the innermost host of this thread. */
  ScriptedVstHost();
  /** Stops being this thread's host; leaves the effect's record alone (the effect may be gone). */
  ~ScriptedVstHost();
  ScriptedVstHost(const ScriptedVstHost&) = delete;
  ScriptedVstHost& operator=(const ScriptedVstHost&) = delete;

  /** The host callback to build plug-ins with. */
  static audioMasterCallback callback() { return &hostCallback; }

  // The script.
  std::optional<std::string> vendorAnswer;   ///< opcode 32: nullopt answers 0 and writes nothing
  std::optional<std::string> productAnswer;  ///< opcode 33: as vendorAnswer
  VstInt32 processLevel = 0;                 ///< opcode 23
  std::vector<std::optional<VstTimeInfo>> timeInfoByBlock;  ///< opcode 7 during block n: entry n
  std::optional<VstTimeInfo> timeInfoOtherwise;  ///< opcode 7 outside blocks and past the entries
  VstIntPtr processEventsAnswer = 1;             ///< opcode 8

  // What the plug-in did.
  /** Every callback so far, in order. */
  std::vector<RecordedHostCall> calls() const;
  /** The callbacks with `opcode`, in order. */
  std::vector<RecordedHostCall> callsWith(VstInt32 opcode) const;
  /** The event lists sent with opcode 8, in order. */
  std::vector<RecordedEventList> sentEvents() const;
  /** Forgets the calls and event lists recorded so far. */
  void clearRecords();

  // Reaching the plug-in.
  /** Drives `effect` from now on and marks it as this host's (its hostContext). */
  void attach(AEffect* effect);
  /** Clears the effect's hostContext and forgets it. */
  void detach();
  AEffect* effect() const { return effect_; }

  VstIntPtr dispatch(VstInt32 opcode, VstInt32 index = 0, VstIntPtr value = 0, void* ptr = nullptr,
                     float opt = 0.0f);
  void setParameter(VstInt32 index, float value);
  float getParameter(VstInt32 index);
  /** Runs processReplacing as the next block; its time requests get that block's entry. */
  void processBlock(float** inputs, float** outputs, VstInt32 frames);
  /** Blocks run so far. */
  int blocksRun() const;
  /** The extra entries (nothing, nothing, false when the record has none). */
  void showAboutScreen();
  void openManual();
  bool editorWantsKeyboard();

  /** Dispatches a text query with a guarded buffer of `bytes`. */
  TextAnswer askText(VstInt32 opcode, VstInt32 index, VstIntPtr value, std::size_t bytes);
  TextAnswer parameterName(VstInt32 index);
  TextAnswer parameterLabel(VstInt32 index);
  TextAnswer parameterDisplay(VstInt32 index);
  TextAnswer programName();
  TextAnswer programNameIndexed(VstInt32 category, VstInt32 index);
  TextAnswer effectName();
  TextAnswer vendorString();
  TextAnswer productString();
  PropertiesAnswer<VstParameterProperties> parameterProperties(VstInt32 index);
  PropertiesAnswer<VstPinProperties> outputProperties(VstInt32 index);
  /** The editor's rectangle (effEditGetRect), nullopt when the plug-in gives none. */
  std::optional<ERect> editorRect();

 private:
  static VstIntPtr hostCallback(AEffect* effect, VstInt32 opcode, VstInt32 index, VstIntPtr value,
                                void* ptr, float opt);
  VstIntPtr answer(AEffect* effect, VstInt32 opcode, VstInt32 index, VstIntPtr value, void* ptr,
                   float opt);
  template <class Properties>
  PropertiesAnswer<Properties> askProperties(VstInt32 opcode, VstInt32 index);

  mutable std::mutex mutex_;
  std::vector<RecordedHostCall> calls_;
  std::vector<RecordedEventList> sentEvents_;
  VstTimeInfo servedTime_{};
  AEffect* effect_ = nullptr;
  int currentBlock_ = -1;
  int blocksRun_ = 0;
  ScriptedVstHost* outer_;
};

}  // namespace testing_support
