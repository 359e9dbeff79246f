// The plug-in's side of the state chunk: its view of itself as the chunk's
// model (records, bindings, names, program, folder, pattern snapshot, the
// hand-shake around a read), the plug-in's write and read of a chunk, and
// the snapshot of the last restored state.

#include <algorithm>
#include <mutex>
#include <optional>
#include <string>

#include "foundation/HvChunk.h"
#include "plugin/HvUniClient.h"
#include "plugin/display/PluginEditor.h"
#include "plugin/engine/AudioThread.h"
#include "plugin/engine/EngineHandshake.h"
#include "plugin/model/PatternParameters.h"
#include "plugin/state/SampleSearch.h"
#include "plugin/state/StateChunk.h"

namespace {

/** The opcode only the maker's own host understands: a state was restored, with its tempo. */
constexpr VstInt32 kStateRestoredOpcode = 50;

}  // namespace

class HvUniClient::StateModel : public StateChunkModel {
 public:
  explicit StateModel(HvUniClient& plugin) : plugin_(plugin) {}

  const std::vector<ControlDescriptor*>& stateList(int bank) const override {
    return plugin_.stateLists[bank == 0 ? 0 : 1];
  }
  const std::vector<ControlDescriptor*>& resetList() const override { return plugin_.resetList; }
  void setParameter(int tag, float value) override { plugin_.setParameter(tag, value); }

  int bindingCount(int list) const override { return listOf(list).size(); }
  void binding(int list, int i, int& tag, int& sub) const override {
    const MidiAssignment entry = listOf(list).at(i);
    tag = entry.tag;
    sub = entry.sub;
  }
  void clearBindings(bool aftertouch) override {
    if (aftertouch) {
      plugin_.aftertouchAssignments.clear();
      return;
    }
    for (MidiAssignmentList& list : plugin_.controllerAssignments) list.clear();
  }
  void appendBinding(int list, int tag, int sub) override {
    const MidiAssignment entry{static_cast<int16_t>(tag), static_cast<int16_t>(sub)};
    // The audio thread's read never allocates: a full list refuses the entry.
    if (noWait_) {
      listOf(list).tryAppend(entry);
    } else {
      listOf(list).append(entry);
    }
  }
  bool bindingsIsolated() const override { return plugin_.ccMapRecallIsolate.load() != 0.0f; }
  void setModelEditing(bool editing) override { plugin_.modelEditing.store(editing); }

  std::string presetName(int bank) const override { return plugin_.presetNames[bank == 0 ? 0 : 1].get(); }
  void setPresetName(int bank, std::string_view name) override {
    PresetNameCell& cell = plugin_.presetNames[bank == 0 ? 0 : 1];
    if (noWait_) {
      cell.setFromAudioThread(name);  // a program change's read, on the audio thread
    } else {
      cell = name;
    }
  }
  int programNumber() const override { return plugin_.curProgram; }
  void setProgramNumber(int program) override { plugin_.curProgram = program; }
  int presetFolder() const override { return plugin_.currentPresetFolder.load(); }
  void setPresetFolder(int folder) override { plugin_.currentPresetFolder.store(folder); }

  float patternValue(int pattern, int position) const override {
    return plugin_.patternParameters.value(pattern, position);
  }
  void setPatternValue(int pattern, int position, float value) override {
    plugin_.patternParameters.setValue(pattern, position, value);
  }
  float patternDefault(int position) const override {
    const ControlDescriptor* descriptor =
        HvUniClient::findEntryByTag(plugin_.controlList, kPatternParameterTags[static_cast<std::size_t>(position)]);
    return descriptor != nullptr ? descriptor->defaultValue : 0.0f;
  }
  int patternTag(int position) const override { return kPatternParameterTags[static_cast<std::size_t>(position)]; }
  int currentPattern() const override { return plugin_.patternParameters.currentPattern.load(); }
  int takeStatePattern() override {
    const int row = plugin_.sequencerLanes.recordedRow();
    if (row < 0) return currentPattern();
    const int pattern = std::clamp(row, 0, kPatternCount - 1);
    plugin_.patternParameters.setCurrentPattern(pattern);
    plugin_.sequencerLanes.pointAtPattern(static_cast<float>(pattern));
    // The loop bars too, as the next tick would: a save before it writes their handler.
    LanePlayback& lanes = plugin_.lanePlayback;
    for (LaneGroupPlayback* group : {&lanes.pitchGroup, &lanes.performanceGroup, &lanes.velocityGroup, &lanes.gateGroup}) {
      group->pointLoopBarAt(pattern);
    }
    for (int track = 0; track < kModulationTrackCount; ++track) {
      plugin_.modulationTracks.track(track).playback.pointLoopBarAt(pattern);
    }
    return pattern;
  }

  float tempo() const override { return static_cast<float>(plugin_.system.tempo); }
  float sampleRate() const override { return plugin_.system.sampleRate; }

  void locatePresetFile(int index) override {
    char root[kPresetPathBytes];
    if (!plugin_.readPresetPathSetting(root, 0)) return;
    const std::string file = plugin_.presetNames[static_cast<std::size_t>(index)].get() + ".hve";
    plugin_.presetFolderNames[static_cast<std::size_t>(index)] = plugin_.findPresetFolder(root, file, index);
  }
  // No stored record of this product links a sample record; a state that
  // holds one (another product's bank) still finds its files.
  void searchSample(HvSampleDataInterface& sample, bool silent) override {
    if (noWait_ || onAudioThread()) return;  // the audio thread never searches or asks
    sampleSearch_.search(sample, silent);
  }

  void beginStateRead(bool noWait) override {
    noWait_ = noWait;
    plugin_.sequencerLanes.forgetRecordedRows();
    if (noWait) {
      audioThreadRequest_.emplace(plugin_.processRequest);
    } else {
      guard_.emplace(plugin_.audioBusy, plugin_.processRequest, plugin_.engineWriters, EngineWriterGuard::kUnbounded);
    }
  }
  void endStateRead(bool noWait, float headerTempo) override {
    plugin_.bufferList.zeroAll();
    if (!noWait) plugin_.system.tickCounter = plugin_.system.tickLength;
    if (plugin_.hostIsMaker.load() && plugin_.getMasterCallback() != nullptr) {
      plugin_.callHost(kStateRestoredOpcode, 0, 0, nullptr, headerTempo);
    }
    guard_.reset();
    audioThreadRequest_.reset();
    if (PluginEditor* editor = plugin_.editorObject()) editor->requestRedraw();
  }

 private:
  MidiAssignmentList& listOf(int list) const {
    return list == kAftertouch ? plugin_.aftertouchAssignments
                               : plugin_.controllerAssignments[static_cast<std::size_t>(list)];
  }

  HvUniClient& plugin_;
  bool noWait_ = false;
  SampleSearch sampleSearch_{&plugin_};  // one per state read: its remembered folder lasts for the read
  std::optional<EngineWriterGuard> guard_;
  std::optional<AudioThreadWriteRequest> audioThreadRequest_;
};

bool HvUniClient::writeStateChunk(HvChunk* chunk, int bank) {
  if (chunk == nullptr) return false;
  // The lanes' writers off the audio thread (state reads, lane commands)
  // hold the writers' mutex; the write reads the lanes between them. The
  // audio thread goes on playing meanwhile.
  const std::lock_guard<EngineWriterMutex> writers(engineWriters);
  return ::writeStateChunk(*chunk, bank, StateModel(*this));
}

bool HvUniClient::readStateChunk(HvChunk* chunk, int bank, bool fullRestore, bool silent, bool noWait,
                                 bool findPresetFiles) {
  // A recording keeps the state it started with.
  if (chunk == nullptr || midiFileRecording.load()) return false;
  StateModel model(*this);
  return ::readStateChunk(*chunk, bank,
                          {.fullRestore = fullRestore, .silent = silent, .noWait = noWait,
                           .findPresetFiles = findPresetFiles},
                          model);
}

VstInt32 HvUniClient::getChunk(void** data, bool) {
  if (data == nullptr || !writeStateChunk(&saveChunk, 0)) return 0;
  *data = const_cast<uint32_t*>(saveChunk.words());
  return saveChunk.cursor() * 4;
}

VstInt32 HvUniClient::setChunk(void* data, VstInt32 byteSize, bool) {
  // Other hosts' sessions are not restored: only the maker's hosts and its
  // own adapter (which marks the instance) hand back what this plug-in wrote.
  if (!hostIsMaker.load() || data == nullptr || byteSize < HvChunk::headerWords() * 4) return 0;
  HvChunk chunk;
  chunk.attachExternal(data, byteSize / 4);
  if (!readStateChunk(&chunk, 0, true, false, false, true)) return 0;
  takeSnapshot();
  return 1;
}

void HvUniClient::takeSnapshot() {
  writeStateChunk(&snapshotChunk, 0);
  snapshotName = presetNames[0].get();
}

void HvUniClient::restoreSnapshot() {
  if (snapshotChunk.wordCount() == 0) return;  // none taken yet
  if (readStateChunk(&snapshotChunk, 0, false, false, false, false)) presetNames[0] = snapshotName;
}
