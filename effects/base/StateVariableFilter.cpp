#include "effects/base/StateVariableFilter.h"

#include "effects/base/MemoryRegions.h"
#include "foundation/HvSystemInfo.h"

StateVariableFilter::StateVariableFilter(int highPass, float resonance, HvSystemInfo* context)
    : damping(1.0 - static_cast<double>(resonance)),
      output(highPass != 0 ? &high : &low),
      memoryRegions(context != nullptr ? context->bufferOwner : nullptr) {
  for (double* state : {&spareState, &low, &high, &band}) enterRegion(memoryRegions, state, sizeof *state);
}

StateVariableFilter::~StateVariableFilter() {
  for (const double* state : {&spareState, &low, &high, &band}) leaveRegion(memoryRegions, state);
}
