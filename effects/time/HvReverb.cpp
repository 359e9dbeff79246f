#include "effects/time/HvReverb.h"

#include "effects/base/Glides.h"
#include "effects/base/HeldValues.h"
#include "foundation/HvSystemInfo.h"

namespace {

inline float crossMixed(double own, double other, float ownTank, float otherTank) {
  return static_cast<float>(own * static_cast<double>(ownTank) + other * static_cast<double>(otherTank));
}

}  // namespace

HvReverb::HvReverb(int id, HvSystemInfo* context) : CombAllPassReverb(id, kParameterCount, context) {}

void HvReverb::process(float* left, float* right, int frames) {
  if (frames < 1) return;
  if (dryGain == 1.0f) {
    // Mix 0: the input passes while the lines are silenced. The pass goes on
    // until every line of either channel has been cleared end to end, so no
    // old cell replays when the mix rises again; then it idles.
    if (idleCountdown < 0) return;
    if (idleCountdown == 0) {
      idleCountdown = CombAllPassTank::kLongestLine;
    } else {
      filterLeft->tick(0.0f);
      filterRight->tick(0.0f);
    }
    for (int n = 0; n < frames; ++n) tank.silenceFrame();
    idleCountdown -= frames;
    if (idleCountdown <= 0) idleCountdown = -1;
    return;
  }
  idleCountdown = 0;
  const TankGains tankGains = gains();
  const double wetLeft = wet1;
  const double wetRight = wet2;
  for (int n = 0; n < frames; ++n) {
    const float x = tankInput(left[n], right[n], inputGain);
    const float oL = CombAllPassTank::run(tank.leftCombs, tank.leftAllPasses, x, tankGains);
    const float oR = CombAllPassTank::run(tank.rightCombs, tank.rightAllPasses, x, tankGains);
    left[n] = mixed(filterLeft->tick(crossMixed(wetLeft, wetRight, oL, oR)), wetGain, left[n], dryGain);
    right[n] = mixed(filterRight->tick(crossMixed(wetLeft, wetRight, oR, oL)), wetGain, right[n], dryGain);
  }
}

void HvReverb::processWet(float* left, float* right, int frames) {
  const TankGains tankGains = gains();
  const bool filtered = filterLeft->getCoefficient() != 0.0f;
  for (int n = 0; n < frames; ++n) {
    const float x = tankInput(left[n], right[n], inputGain);
    const float oL = CombAllPassTank::run(tank.leftCombs, tank.leftAllPasses, x, tankGains);
    const float oR = CombAllPassTank::run(tank.rightCombs, tank.rightAllPasses, x, tankGains);
    const float toLeft = crossMixed(wet1, wet2, oL, oR);
    const float toRight = crossMixed(wet1, wet2, oR, oL);
    left[n] = filtered ? filterLeft->tick(toLeft) : toLeft;
    right[n] = filtered ? filterRight->tick(toRight) : toRight;
  }
}

void HvReverb::smoothParameters() { deriveGains(width); }

void HvReverb::setMix(float value) {
  mix = value;
  const float held = heldUnit(value);
  wetGain = held;
  dryGain = static_cast<float>(1.0 - static_cast<double>(held));
}

HvReverb2::HvReverb2(int id, HvSystemInfo* context) : CombAllPassReverb(id, kParameterCount, context) {
  // Fresh, the reverb path is silent and the dry gain glides from 1 toward
  // the base's √0.5 until "Dry" is set.
  wetGain = 0.0f;
  widthStep = frameGlideStep(width, widthCurrent, context->smoothingRate);
  dryStep = frameGlideStep(dryGain, dryCurrent, context->smoothingRate);
}

void HvReverb2::setParameter(int index, float value) {
  CombAllPassReverb::setParameter(index, value);
  if (index == 5) setDry(value);
}

void HvReverb2::setDry(float value) { dryGain = nanAsZero(value); }

void HvReverb2::smoothParameters() {
  deriveGains(width);
  wetStep = frameGlideStep(wetGain, wetCurrent, context->smoothingRate);
  widthStep = frameGlideStep(width, widthCurrent, context->smoothingRate);
  dryStep = frameGlideStep(dryGain, dryCurrent, context->smoothingRate);
}

void HvReverb2::setMix(float value) {
  mix = value;
  wetGain = heldUnit(value);
}

void HvReverb2::process(float* left, float* right, int frames) {
  if (frames < 1) return;
  if (wetCurrent == 0.0f && wetStep == 0.0f && dryCurrent == 1.0f && dryStep == 0.0f) {
    if (idleCountdown == 0) {
      tank.clear();
      idleCountdown = 1;
    }
    return;
  }
  idleCountdown = 0;
  const TankGains tankGains = gains();
  for (int n = 0; n < frames; ++n) {
    glideTowards(wetCurrent, wetStep, wetGain);
    glideTowards(widthCurrent, widthStep, width);
    glideTowards(dryCurrent, dryStep, dryGain);
    setCrossGains(widthCurrent);
    const float x =
        tankInput(left[n], right[n], static_cast<double>(wetCurrent) * static_cast<double>(inputGain));
    const float oL = CombAllPassTank::run(tank.leftCombs, tank.leftAllPasses, x, tankGains);
    const float oR = CombAllPassTank::run(tank.rightCombs, tank.rightAllPasses, x, tankGains);
    left[n] = mixed(filterLeft->tick(crossMixed(wet1, wet2, oL, oR)), wetCurrent, left[n], dryCurrent);
    right[n] = mixed(filterRight->tick(crossMixed(wet1, wet2, oR, oL)), wetCurrent, right[n], dryCurrent);
  }
}

void HvReverb2::processWet(float*, float*, int) {}
