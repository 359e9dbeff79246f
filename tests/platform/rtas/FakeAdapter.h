#pragma once
// A small adapter on the library stand-in, for its tests: a MIDI effect
// group with a stereo and a mono type, whose processes pass audio through
// and echo every MIDI packet they receive to their output node in the next
// block. It builds on the library exactly as a plug-in's adapter would
// (module factory, effect initialisation, nodes, controls, one own chunk)
// and records what the library hands it.

#include <array>
#include <atomic>
#include <cstdint>
#include <vector>

#include "platform/rtas/CEffectGroup.h"
#include "platform/rtas/CEffectMIDINodes.h"
#include "platform/rtas/CEffectMIDITransport.h"
#include "platform/rtas/CEffectProcessMIDI.h"
#include "platform/rtas/CEffectProcessRTAS.h"
#include "platform/rtas/RtasTypes.h"

namespace fake {

inline constexpr FourCharCode kStereoType = fourCharCode("FkSt");
inline constexpr FourCharCode kMonoType = fourCharCode("FkMo");
inline constexpr FourCharCode kProduct = fourCharCode("FkPr");
inline constexpr FourCharCode kChunk = fourCharCode("FkCh");
inline constexpr const char* kNames = "Pass Through\nPassThru\nPass";
inline constexpr long kParameterControls = 2;
inline constexpr const char* kWindowClass = "FAKEWRAPPERCLASS";

/** The fake's plug-in object: allocated 32-byte aligned, as a plug-in of aligned members is. */
struct alignas(32) FakePlugIn {
  float gain = 1.0f;
};

/** What the module did, for the tests; reset() before each test. */
struct ModuleRecord {
  int groupsCreated = 0;
  int groupsDeleted = 0;
  int processesCreated = 0;
  int processesDeleted = 0;
  int exitWorkRuns = 0;
  bool factoryAnswersNull = false;
  bool procedureAnswersNull = false;
  bool procedureThrows = false;
  RtasResult lastUnregistration = kRtasErrorNotInitialized;  ///< unregisterMidi's answer in the last destructor
};
ModuleRecord& record();

class FakeGroup : public CEffectGroupMIDI {
 public:
  FakeGroup();
  ~FakeGroup() override;
  void createEffectTypes() override;
};

/** A plain parameter control: value texts in percent, steps from the constructor. */
class FakeParameterControl : public CPluginControl {
 public:
  FakeParameterControl(long id, const char* names) : CPluginControl(id, names) {}
};

class FakeProcess : public CEffectProcessMIDI, public CEffectProcessRTAS {
 public:
  /** Takes the plug-in (built in aligned memory by the procedure). */
  FakeProcess(bool stereo, FakePlugIn* plugIn);
  ~FakeProcess() override;

  void effectInit() override;
  void renderAudio(float** inputs, float** outputs, long frames) override;
  RtasResult setControlValue(long control, std::int32_t value) override;
  RtasResult getChunkSize(FourCharCode chunkId, long* size) override;
  RtasResult getChunk(FourCharCode chunkId, SessionChunkRecord* chunk) override;
  RtasResult setChunk(FourCharCode chunkId, SessionChunkRecord* chunk) override;

  static void midiInput(long kind, const MidiPacket* packet, void* context);

  // What the library handed the process.
  bool stereo;
  FakePlugIn* plugIn;
  long sampleRateAtConstruction;
  std::vector<std::uint8_t> state;      ///< what its chunk saves and restores
  std::vector<long> setControlCalls;    ///< controls the host set through the override
  std::array<std::atomic<int>, 3> deliveriesByKind{};  ///< packets seen per kind 0, 1, 2
  long lastFrames = 0;
  int lastInputPointers = 0;   ///< non-null input slots of the last block
  int lastOutputPointers = 0;
  bool lastSlotsBeyondChannelsNull = false;
  float* lastFirstInput = nullptr;
  bool clobberArrays = false;  ///< render overwrites slot 1 of both arrays (as a mono adapter may)
  RtasResult midiRegistration = kRtasErrorNotInitialized;
  RtasResult outputActivation = kRtasErrorNotInitialized;
  RtasResult midiUnregistration = kRtasErrorNotInitialized;

  CEffectMIDIDirectDeliveryNode* input = nullptr;
  CEffectMIDIRTASBufferedOutputNode* output = nullptr;
  CEffectMIDITransport* transport = nullptr;

 private:
  // Packets between the input callback and render: one producer, one consumer.
  static constexpr std::size_t kRing = 8192;
  std::array<MidiPacket, kRing> ring_{};
  std::atomic<std::size_t> ringWritten_{0};
  std::atomic<std::size_t> ringRead_{0};
};

/** The atom of the fake's window class, registered by the first process of a module (0 while none). */
unsigned windowClassAtom();

/** The procedures of the two types: null when the plug-in cannot be allocated. */
CEffectProcess* createStereoProcess();
CEffectProcess* createMonoProcess();

}  // namespace fake
