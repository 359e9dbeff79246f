// The direct filter state's construction and release.

#include "effects/time/HvDirectFilter.h"

#include <cmath>

#include "effects/filterbank/BreakpointTables.h"
#include "foundation/HvSystemInfo.h"

namespace {

float stored(double value) { return static_cast<float>(value); }

int scaledLength(const HvSystemInfo& context) {
  return static_cast<int>(std::trunc(static_cast<double>(context.rateRatio) * HvDirectFilter::kBufferLength));
}

// Allocates when `n` exceeds the capacity, else only sets the size; then
// zeroes the whole capacity.
void sizeBuffer(SampleBuffer& buffer, int n) {
  buffer.resize(n);
  buffer.clear();
}

}  // namespace

HvDirectFilter::HvDirectFilter(HvSystemInfo* owner) : context(owner) {
  filterValues[kFortyFive] = 45.0f;
  RegisteredBufferList* regions = context->bufferOwner;
  lineA.init(kBufferLength, true, true, regions);
  lineB.init(kBufferLength, true, true, regions);

  rateValues[0] = -1.0f;
  rateValues[1] = -1.0f;
  breakpointTableA = getFrequencyCoefficientTable();
  breakpointCountA = kBreakpointCount;
  breakpointTableB = getDampingCoefficientTable();
  breakpointCountB = kBreakpointCount;
  lineLength = kBufferLength;
  // lineB is set up a second time, as it always was: a fresh block replaces the first.
  lineB.init(kBufferLength, true, true, regions);
  lineB.clear();

  const double rate = static_cast<double>(context->sampleRate);
  rateValues[4] = stored(2.0 / rate);
  rateValues[5] = stored(20.0 / rate);
  filterValues[kEightSeventeenthsRate] = stored(rate * 8.0 / 17.0);
  filterValues[kRateOver24576] = stored(rate / 24576.0);
  filterValues[kRadiansPerSample] = stored(6.28319 / rate);
  filterValues[kQuarterTurn] = 1.5707965f;
  filterValues[kSamplesPerMs] = stored(rate * 0.001);

  const int length = scaledLength(*context);
  sizeBuffer(lineA, length);
  lineLength = length;
  corner = dampingCornerSeriesAt(context->sampleRate);
  sizeBuffer(lineB, length);
}

HvDirectFilter::~HvDirectFilter() = default;
