#pragma once
// Native processing: the library's processing callback runs a process's
// render once per block on the host's audio thread. It passes two arrays of
// kRtasChannelSlots channel pointers (the type's channels first, the other
// slots null; the arrays are rebuilt for every call, so a render may change
// them) and the block length: the host's block while the host allows
// variable blocks (1 to kRtasLargestBlock frames), else kRtasFixedBlock.

#include "platform/rtas/CProcess.h"
#include "platform/rtas/RtasTypes.h"

class CEffectProcessRTAS : public virtual CEffectProcess {
 public:
  CEffectProcessRTAS();
  ~CEffectProcessRTAS() override;

  /** One block: `frames` samples from the inputs into the outputs. Audio thread. */
  virtual void renderAudio(float** inputs, float** outputs, long frames) = 0;

  /**
   * The library's processing callback, as the host runs it: `hostInputs` and
   * `hostOutputs` hold the type's channels. Refuses (kRtasErrorBadBlock,
   * nothing rendered) a block the host's mode does not give, and
   * (kRtasErrorNotInitialized) a process the library has not initialised.
   * Audio thread; allocates nothing.
   */
  RtasResult processAudio(float* const* hostInputs, float* const* hostOutputs, long frames);
};
