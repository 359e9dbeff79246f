#include "effects/time/FourTapSweep.h"

#include <cmath>

#include "effects/base/DenormalGuards.h"
#include "effects/base/Glides.h"
#include "effects/base/HeldValues.h"
#include "effects/base/LineReads.h"
#include "effects/time/TableLfo.h"
#include "foundation/WaveformTables.h"

namespace {

constexpr double kRateRatioB = static_cast<double>(0.809017f);
constexpr double kDepthRatioB = static_cast<double>(1.190985f);
constexpr SnapWindow kLaneSnap{-static_cast<double>(1e-7f), static_cast<double>(1e-7f)};

float f(double x) { return static_cast<float>(x); }
double d(float x) { return static_cast<double>(x); }

}  // namespace

void FourTapSweep::setRate(float value) {
  rateA = f((d(heldUnit(value)) + 0.04) * 4.0);
  rateB = f(d(rateA) * kRateRatioB);
}

void FourTapSweep::setDepth(float value) {
  const float a = f((d(nanAsZero(value)) + 0.05) * 4.0);
  const float b = f(d(a) * kDepthRatioB);
  centreDelayA = f(d(a) * d(msToSamples));
  halfDepthA = f(d(centreDelayA) * 0.5);
  centreDelayB = f(d(b) * d(msToSamples));
  halfDepthB = f(d(centreDelayB) * 0.5);
}

std::array<float, 4> FourTapSweep::advance(float tickTime, float longest) {
  advanceCycle(phaseA, d(rateA) * d(tickTime));
  const double lfoA = d(tableLfoAt(sineWaveTable(), sineSlopeTable(), phaseA));
  advanceCycle(phaseB, d(rateB) * d(tickTime));
  const double lfoB = d(tableLfoAt(sineWaveTable(), sineSlopeTable(), phaseB));
  const double top = d(longest);
  return {f(heldDelay(d(centreDelayA) + d(halfDepthA) * lfoA, top)),
          f(heldDelay(d(centreDelayA) - d(halfDepthA) * lfoA, top)),
          f(heldDelay(d(centreDelayB) + d(halfDepthB) * lfoB, top)),
          f(heldDelay(d(centreDelayB) - d(halfDepthB) * lfoB, top))};
}

float fourTapInputGain() {
  const float g1 = 20.0f * std::log10(3.0f);
  const float g2 = 20.0f * std::log10(10.0f);
  const float level = (g1 / g2) * 10.0f;
  return std::pow(10.0f, -level / 20.0f);
}

void laneSteps(const std::array<float, 4>& targets, FourLanes& delays, FourLanes& steps, float smoothingRate) {
  for (int j = 0; j < 4; ++j) {
    float current = delays.lane(j);
    steps.setLane(j, f(glideStepWithin(targets[static_cast<std::size_t>(j)], current, d(smoothingRate), kLaneSnap)));
    delays.setLane(j, current);
  }
}
