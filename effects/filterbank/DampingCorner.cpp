#include "effects/filterbank/DampingCorner.h"

namespace {

constexpr double kCornerHz = 6000.0;

float stored(double value) { return static_cast<float>(value); }

}  // namespace

DampingCornerSeries dampingCornerSeriesAt(float sampleRate) {
  const double rate = static_cast<double>(sampleRate);
  DampingCornerSeries s;
  s.corner = stored(rate < kCornerHz ? rate : kCornerHz);
  s.piOverRate = stored(static_cast<double>(3.14159f) / rate);
  s.x = stored(static_cast<double>(s.corner) * static_cast<double>(s.piOverRate));
  s.x2 = stored(static_cast<double>(s.x) * static_cast<double>(s.x));
  s.x3 = stored(static_cast<double>(s.x) * static_cast<double>(s.x2));
  s.x5 = stored(static_cast<double>(s.x3) * static_cast<double>(s.x2));
  s.fifthTerm = stored(static_cast<double>(s.x5) * static_cast<double>(1.333333f));
  s.thirdTerm = stored(static_cast<double>(s.x3) * static_cast<double>(0.333333f));
  s.termSum = stored(static_cast<double>(s.fifthTerm) + static_cast<double>(s.thirdTerm));
  s.t = stored(static_cast<double>(s.x) + static_cast<double>(s.termSum));
  s.tPlusOne = stored(static_cast<double>(s.t) + 1.0);
  s.inputGain = stored(1.0 / static_cast<double>(s.tPlusOne));
  s.feedback = stored(static_cast<double>(s.t) - 1.0);
  return s;
}
