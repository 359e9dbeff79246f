#pragma once
// Tests of the adapter drive it as the host does, through RtasHost. A probe
// plug-in (the real plug-in with its VST entries watched) shows what the
// adapter hands the plug-in; the fixture installs its factory unless a test
// asks for the plug-in as it is.

#include <gtest/gtest.h>

#include <atomic>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "host/HvRTASWrapperProcess.h"
#include "host/PlugInFactory.h"
#include "platform/rtas/RtasHost.h"
#include "platform/vst/VstProperties.h"
#include "plugin/HvUniClient.h"

namespace adapter_tests {

/** The plug-in with its VST entries watched and, where a test scripts it, answered. */
class ProbeClient : public HvUniClient {
 public:
  explicit ProbeClient(audioMasterCallback audioMaster);

  VstInt32 processEvents(VstEvents* events) override;
  /** Throws std::bad_alloc while `failRateSetUp` is set (as a rate set-up out of memory would). */
  void setSampleRate(float sampleRate) override;
  static inline std::atomic<bool> failRateSetUp{false};
  void processReplacing(float** inputs, float** outputs, VstInt32 frames) override;
  void setParameter(VstInt32 index, float value) override;
  VstInt32 getChunk(void** data, bool isPreset) override;
  VstInt32 setChunk(void* data, VstInt32 byteSize, bool isPreset) override;
  /** "Parameter_<index>" (the real names are the plug-in's own tests' matter). */
  void getParameterName(VstInt32 index, char* text) override;
  /** Parameters 37 to 45 are switches, as the plug-in's modulation switches. */
  bool getParameterProperties(VstInt32 index, VstParameterProperties* properties) override;

  // What the constructor got when it asked for the host's vendor string.
  VstIntPtr vendorAnswer = -1;
  std::string vendorText;

  /** Each processEvents call: the messages (status, data 1, data 2) and their frame offsets. */
  struct EventCall {
    std::vector<std::vector<int>> messages;
    std::vector<VstInt32> deltaFrames;
  };
  std::vector<EventCall> eventCalls;
  std::atomic<int> eventsReceived{0};
  std::atomic<int> blocks{0};
  std::vector<std::pair<VstInt32, float>> parameterCalls;

  /** While set, each block writes `left` and `right` to its outputs (else it adds 1 and 3 to its inputs). */
  bool constantOutput = false;
  float left = 0.0f;
  float right = 0.0f;
  /** The messages each block sends to the host (opcode 8) and the answer it got. */
  std::vector<VstMidiEvent> blockOutput;
  VstIntPtr lastSendAnswer = -1;
  VstTimeInfo* lastTime = nullptr;

  /** When set, getChunk answers these bytes and setChunk keeps what it is given. */
  bool scriptedState = false;
  std::vector<std::uint8_t> state;
  /** setChunk's answer with a scripted state. */
  VstInt32 setChunkAnswer = 1;
  std::vector<std::vector<std::uint8_t>> restored;
};

/** A fresh module, opened, with probe plug-ins unless `realPlugIn` is set. */
class AdapterTest : public ::testing::Test {
 protected:
  void SetUp() override;
  void TearDown() override;

  /** Plug-ins built from here on are the plug-in as it is, not probes. */
  void useRealPlugIn() { usePlugInFactory(nullptr); }

  RtasHostedProcess* stereo();
  RtasHostedProcess* mono();
  static HvRTASWrapperProcess* wrapperOf(RtasHostedProcess* hosted);
  static ProbeClient* probeOf(RtasHostedProcess* hosted);

  std::unique_ptr<RtasHost> host;
};

}  // namespace adapter_tests
