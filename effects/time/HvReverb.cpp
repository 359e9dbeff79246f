#include "effects/time/HvReverb.h"

#include <array>

#include "effects/base/Glides.h"
#include "effects/base/HeldValues.h"
#include "foundation/HvSystemInfo.h"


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
  runTankBlocks(
      left, right, frames, [this](int, float l, float r) { return tankInput(l, r, inputGain); },
      [this](int, float& l, float& r, float oL, float oR) {
        l = mixed(filterLeft->tick(crossMixed(wet1, wet2, oL, oR)), wetGain, l, dryGain);
        r = mixed(filterRight->tick(crossMixed(wet1, wet2, oR, oL)), wetGain, r, dryGain);
      });
}

void HvReverb::processWet(float* left, float* right, int frames) {
  const bool filtered = filterLeft->getCoefficient() != 0.0f;
  runTankBlocks(
      left, right, frames, [this](int, float l, float r) { return tankInput(l, r, inputGain); },
      [this, filtered](int, float& l, float& r, float oL, float oR) {
        const float toLeft = crossMixed(wet1, wet2, oL, oR);
        const float toRight = crossMixed(wet1, wet2, oR, oL);
        l = filtered ? filterLeft->tick(toLeft) : toLeft;
        r = filtered ? filterRight->tick(toRight) : toRight;
      });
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
  // The glides move every frame: each frame keeps its gains for its output.
  std::array<float, CombAllPassTank::kMaxBlock> wetAt, dryAt, wet1At, wet2At;
  runTankBlocks(
      left, right, frames,
      [&](int n, float l, float r) {
        const auto i = static_cast<std::size_t>(n);
        glideTowards(wetCurrent, wetStep, wetGain);
        glideTowards(widthCurrent, widthStep, width);
        glideTowards(dryCurrent, dryStep, dryGain);
        setCrossGains(widthCurrent);
        wetAt[i] = wetCurrent;
        dryAt[i] = dryCurrent;
        wet1At[i] = wet1;
        wet2At[i] = wet2;
        return tankInput(l, r, static_cast<double>(wetCurrent) * static_cast<double>(inputGain));
      },
      [&](int n, float& l, float& r, float oL, float oR) {
        const auto i = static_cast<std::size_t>(n);
        l = mixed(filterLeft->tick(crossMixed(wet1At[i], wet2At[i], oL, oR)), wetAt[i], l, dryAt[i]);
        r = mixed(filterRight->tick(crossMixed(wet1At[i], wet2At[i], oR, oL)), wetAt[i], r, dryAt[i]);
      });
}

void HvReverb2::processWet(float*, float*, int) {}
