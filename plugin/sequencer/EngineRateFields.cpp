#include "plugin/sequencer/EngineRateFields.h"

#include "foundation/HvSystemInfo.h"
#include "plugin/values/DerivedNodes.h"

int oneSecondOfSamples(const HvSystemInfo& context) {
  // Single precision, as the engine always computed it: 196,000 Hz gives 195,999.
  return truncToInt(context.rateRatio * 44100.0f);
}

EngineRateFields::EngineRateFields(const HvSystemInfo& context) {
  const int samples = oneSecondOfSamples(context);
  for (PerformanceLine& line : performanceLines) line.init(samples, context.bufferOwner);
}
