#include "tests/host/AdapterFixture.h"

#include <cstdio>
#include <cstring>
#include <new>

#include "platform/vst/VstOpcodes.h"
#include "platform/vst/VstText.h"

namespace adapter_tests {

namespace {

HvUniClient* constructProbe(void* memory, audioMasterCallback hostCallback) {
  return ::new (memory) ProbeClient(hostCallback);
}

constexpr PlugInFactory kProbeFactory{sizeof(ProbeClient), &constructProbe};

}  // namespace

ProbeClient::ProbeClient(audioMasterCallback audioMaster) : HvUniClient(audioMaster) {
  char text[kVstVendorStringBytes] = {};
  std::memcpy(text, "untouched", 10);
  vendorAnswer = callHost(audioMasterGetVendorString, 0, 0, text, 0.0f);
  vendorText = text;
}

VstInt32 ProbeClient::processEvents(VstEvents* events) {
  EventCall call;
  for (VstInt32 i = 0; i < events->numEvents; ++i) {
    const auto* midi = reinterpret_cast<const VstMidiEvent*>(events->events[i]);
    call.messages.push_back({midi->midiData[0], midi->midiData[1], midi->midiData[2]});
    call.deltaFrames.push_back(midi->deltaFrames);
  }
  eventCalls.push_back(std::move(call));
  eventsReceived.fetch_add(events->numEvents);
  return HvUniClient::processEvents(events);
}

void ProbeClient::setSampleRate(float sampleRate) {
  if (failRateSetUp.load()) throw std::bad_alloc();
  // The plug-in's own rate set-up re-sends its stored values: no host's parameter calls.
  const std::size_t hostCalls = parameterCalls.size();
  HvUniClient::setSampleRate(sampleRate);
  parameterCalls.resize(hostCalls);
}

void ProbeClient::processReplacing(float** inputs, float** outputs, VstInt32 frames) {
  ++blocks;
  lastTime = reinterpret_cast<VstTimeInfo*>(callHost(audioMasterGetTime, 0, 0x1E02));
  for (VstInt32 i = 0; i < frames; ++i) {
    outputs[0][i] = constantOutput ? left : inputs[0][i] + 1.0f;
    outputs[1][i] = constantOutput ? right : inputs[1][i] + 3.0f;
  }
  if (blockOutput.empty()) return;
  std::vector<VstEvent*> pointers;
  for (VstMidiEvent& event : blockOutput) pointers.push_back(reinterpret_cast<VstEvent*>(&event));
  VstEvents list{static_cast<VstInt32>(pointers.size()), 0, pointers.data()};
  lastSendAnswer = callHost(audioMasterProcessEvents, 0, 0, &list);
}

void ProbeClient::setParameter(VstInt32 index, float value) {
  parameterCalls.emplace_back(index, value);
  HvUniClient::setParameter(index, value);
}

VstInt32 ProbeClient::getChunk(void** data, bool isPreset) {
  if (!scriptedState) return HvUniClient::getChunk(data, isPreset);
  *data = state.data();
  return static_cast<VstInt32>(state.size());
}

VstInt32 ProbeClient::setChunk(void* data, VstInt32 byteSize, bool isPreset) {
  if (!scriptedState) return HvUniClient::setChunk(data, byteSize, isPreset);
  const auto* bytes = static_cast<const std::uint8_t*>(data);
  restored.emplace_back(bytes, bytes + byteSize);
  return setChunkAnswer;
}

void ProbeClient::getParameterName(VstInt32 index, char* text) {
  std::snprintf(text, kVstParameterNameBytes, "Parameter_%d", static_cast<int>(index));
}

bool ProbeClient::getParameterProperties(VstInt32 index, VstParameterProperties* properties) {
  properties->flags = index >= 37 && index <= 45 ? kVstParameterIsSwitch : 0;
  return index >= 0 && index < 46;
}

void AdapterTest::SetUp() {
  usePlugInFactory(&kProbeFactory);
  host = std::make_unique<RtasHost>();
  ASSERT_EQ(host->open(), kRtasNoError);
}

void AdapterTest::TearDown() {
  ProbeClient::failRateSetUp.store(false);
  host.reset();
  usePlugInFactory(nullptr);
}

RtasHostedProcess* AdapterTest::stereo() { return host->createInitializedProcess(fourCharCode("HvSt")); }

RtasHostedProcess* AdapterTest::mono() { return host->createInitializedProcess(fourCharCode("HvMo")); }

HvRTASWrapperProcess* AdapterTest::wrapperOf(RtasHostedProcess* hosted) {
  return hosted != nullptr ? dynamic_cast<HvRTASWrapperProcess*>(hosted->process()) : nullptr;
}

ProbeClient* AdapterTest::probeOf(RtasHostedProcess* hosted) {
  HvRTASWrapperProcess* wrapper = wrapperOf(hosted);
  return wrapper != nullptr ? dynamic_cast<ProbeClient*>(wrapper->plugIn()) : nullptr;
}

}  // namespace adapter_tests
