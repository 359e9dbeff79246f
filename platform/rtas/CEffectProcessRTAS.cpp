#include "platform/rtas/CEffectProcessRTAS.h"

#include "platform/rtas/CProcessType.h"
#include "platform/rtas/HostConnection.h"

CEffectProcessRTAS::CEffectProcessRTAS() = default;

CEffectProcessRTAS::~CEffectProcessRTAS() = default;

RtasResult CEffectProcessRTAS::processAudio(float* const* hostInputs, float* const* hostOutputs, long frames) {
  if (!isInitialized()) return kRtasErrorNotInitialized;
  const bool variable = HostConnection::get().variableBlocks();
  if (variable ? (frames < 1 || frames > kRtasLargestBlock) : frames != kRtasFixedBlock) return kRtasErrorBadBlock;
  const CEffectType* type = getEffectType();
  const int inputs = type != nullptr ? type->inputChannels() : 0;
  const int outputs = type != nullptr ? type->outputChannels() : 0;
  if ((inputs > 0 && hostInputs == nullptr) || (outputs > 0 && hostOutputs == nullptr)) return kRtasErrorBadArgument;
  float* inputSlots[kRtasChannelSlots] = {};
  float* outputSlots[kRtasChannelSlots] = {};
  for (int i = 0; i < inputs; ++i) inputSlots[i] = hostInputs[i];
  for (int i = 0; i < outputs; ++i) outputSlots[i] = hostOutputs[i];
  try {
    renderAudio(inputSlots, outputSlots, frames);
  } catch (...) {
    return kRtasErrorPlugInFault;
  }
  return kRtasNoError;
}
