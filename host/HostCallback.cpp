// The host callback every plug-in of the module is built with, and the time
// information it answers.

#include <cstring>

#include "host/AdapterIdentity.h"
#include "host/HvRTASWrapperProcess.h"
#include "platform/rtas/CEffectGroup.h"
#include "platform/rtas/CPluginControl.h"
#include "platform/vst/VstOpcodes.h"

namespace {

constexpr const char* kHostName = "HvRTAS";
constexpr double kQuartersPerTick = 1.0416666666666667e-6;  // 1 / 960,000

bool hostCanDo(const char* text) {
  return std::strcmp(text, "sendVstMidiEvent") == 0 || std::strcmp(text, "receiveVstMidiEvent") == 0 ||
         std::strcmp(text, "sizeWindow") == 0;
}

VstIntPtr writeHostName(void* ptr) {
  if (ptr == nullptr) return 0;
  std::memcpy(ptr, kHostName, std::strlen(kHostName) + 1);
  return 1;
}

}  // namespace

VstIntPtr hostCallback(AEffect* effect, VstInt32 opcode, VstInt32 index, VstIntPtr, void* ptr, float opt) {
  // Null until the process has registered its plug-in: queries from the
  // plug-in's constructor get 0 and no text.
  auto* process = effect != nullptr ? static_cast<HvRTASWrapperProcess*>(effect->hostContext) : nullptr;
  if (process == nullptr) return 0;
  const long control = static_cast<long>(index) + kFirstParameterControl;
  // Only a parameter's index names a control: -1 would reach the master bypass.
  const bool isParameter = index >= 0 && index < process->parameterCount();
  switch (opcode) {
    case audioMasterAutomate:
      if (isParameter) process->postControlChange(control, pluginToControlValue(opt));
      return 0;
    case audioMasterVersion:
      return 2;
    case audioMasterGetTime:
      return reinterpret_cast<VstIntPtr>(process->getTimeInfo());
    case audioMasterProcessEvents:
      return process->sendMidiToHost(static_cast<const VstEvents*>(ptr)) ? 1 : 0;
    case audioMasterGetSampleRate: {
      CProcessGroupInterface* group = process->getProcessGroup();
      return group != nullptr ? group->getSampleRate() : 0;
    }
    case audioMasterGetVendorString:
    case audioMasterGetProductString:
      return writeHostName(ptr);
    case audioMasterCanDo:
      return ptr != nullptr && hostCanDo(static_cast<const char*>(ptr)) ? 1 : 0;
    case audioMasterBeginEdit:
      if (isParameter) process->touchControl(control);
      return 0;
    case audioMasterEndEdit:
      if (isParameter) process->releaseControl(control);
      return 0;
    default:
      return 0;
  }
}

VstTimeInfo* HvRTASWrapperProcess::getTimeInfo() {
  double tempo = 120.0;
  bool playing = false;
  std::int32_t numerator = 4;
  std::int32_t denominator = 4;
  std::int64_t position = 0;
  std::int64_t ticks = 0;
  if (transport_ != nullptr) {
    // An unsupported query leaves its default; result codes are not needed.
    transport_->getCurrentTempo(&tempo);
    transport_->isTransportPlaying(&playing);
    transport_->getCurrentMeter(&numerator, &denominator);
    if (playing) {
      transport_->getPlayingPosition(&position);
    } else {
      transport_->getStoppedPosition(&position);
    }
    transport_->convertSamplesToTicks(position, &ticks);
  }
  timeInfo_.tempo = tempo;
  timeInfo_.timeSigNumerator = numerator;
  timeInfo_.timeSigDenominator = denominator;
  timeInfo_.flags = playing ? (timeInfo_.flags | kVstTransportPlaying) : (timeInfo_.flags & ~kVstTransportPlaying);
  timeInfo_.ppqPos = position > 0 ? static_cast<double>(ticks) * kQuartersPerTick : 0.0;
  return &timeInfo_;
}
