#include "effects/time/CombAllPassReverb.h"

#include "effects/base/DenormalGuards.h"
#include "effects/base/DisplayForms.h"
#include "effects/base/EffectReports.h"
#include "effects/base/HeldValues.h"

namespace {

constexpr int kMaxParameters = 6;
const char* const kParameterNames[kMaxParameters] = {"Size", "Strength", "Damp", "Width", "Cutoff", "Dry"};
const float kStoredDefaults[kMaxParameters] = {0.5f, 0.5f, 0.5f, 1.0f, 0.0f, 1.0f};
constexpr int kDisplayedParameters = 5;  // "Dry" has no display text

constexpr float kCutoffResonance = 0.11f;

}  // namespace

CombAllPassReverb::CombAllPassReverb(int id, int parameterCount, HvSystemInfo* context)
    : HvEffect(id, parameterCount, context, nullptr) {
  tank.allocate(memoryRegions);
  for (int i = 0; i < parameterCount && i < kMaxParameters; ++i) setStoredValue(i, kStoredDefaults[i]);
  filterLeft = std::make_unique<StateVariableFilter>(1, kCutoffResonance, context);
  filterRight = std::make_unique<StateVariableFilter>(1, kCutoffResonance, context);
  tank.clear();
  setName("Reverb");
  for (int i = 0; i < parameterCount && i < kMaxParameters; ++i) setParameterName(i, kParameterNames[i]);
}

CombAllPassReverb::~CombAllPassReverb() {
  filterLeft.reset();
  filterRight.reset();
}

void CombAllPassReverb::setParameter(int index, float value) {
  if (!isParameter(index)) {
    reportFixedText("unknown parameter called in HvBreverb");
    return;
  }
  HvEffect::setParameter(index, value);
  switch (index) {
    case 0:
      setSize(value);
      break;
    case 1:
      setStrength(value);
      break;
    case 2:
      setDamp(value);
      break;
    case 3:
      setWidth(value);
      break;
    case 4:
      setCutoff(value);
      break;
    default:
      break;
  }
}

// Size and Damp set the loop gain of every comb: held into 0..1 they keep
// it within what the mapping gives there, so the tank never grows.
void CombAllPassReverb::setSize(float value) {
  roomFeedback = static_cast<float>(static_cast<double>(heldUnit(value)) * static_cast<double>(0.28f) +
                                    static_cast<double>(0.7f));
}

void CombAllPassReverb::setStrength(float value) {
  wet = static_cast<float>(static_cast<double>(nanAsZero(value)) * 3.0);
  smoothParameters();
}

void CombAllPassReverb::setDamp(float value) {
  damp = static_cast<float>(static_cast<double>(heldUnit(value)) * static_cast<double>(0.4f));
  smoothParameters();
}

void CombAllPassReverb::setWidth(float value) {
  width = nanAsZero(value);
  smoothParameters();
}

void CombAllPassReverb::setCutoff(float value) {
  const double v = value;
  const float c = static_cast<float>(v * v * v * v);
  filterLeft->setCoefficient(c);
  filterRight->setCoefficient(c);
}

void CombAllPassReverb::setCrossGains(float mixWidth) {
  wet1 = static_cast<float>((static_cast<double>(mixWidth) * 0.5 + 0.5) * static_cast<double>(wet));
  wet2 = static_cast<float>((1.0 - static_cast<double>(mixWidth)) * 0.5 * static_cast<double>(wet));
}

void CombAllPassReverb::deriveGains(float mixWidth) {
  setCrossGains(mixWidth);
  damp2 = static_cast<float>(1.0 - static_cast<double>(damp));
}

void CombAllPassReverb::processFrame(float* left, float* right) {
  const float x = static_cast<float>((static_cast<double>(*left) + static_cast<double>(*right)) *
                                     static_cast<double>(inputGain));
  float sL = 0.0f;
  float sR = 0.0f;
  tank.runFrame(x, gains(), sL, sR);
  const float toLeft = static_cast<float>(static_cast<double>(wet1) * sL + static_cast<double>(wet2) * sR);
  const float toRight = static_cast<float>(static_cast<double>(wet1) * sR + static_cast<double>(wet2) * sL);
  *left = mixed(filterLeft->tick(toLeft), wetGain, *left, 1.0);
  *right = mixed(filterRight->tick(toRight), wetGain, *right, 1.0);
}

void CombAllPassReverb::reset() {
  for (StateVariableFilter* filter : {filterLeft.get(), filterRight.get()}) {
    filter->low = filter->high = filter->band = filter->f = filter->spareState = 0.0;
  }
  tank.clear();
}

void CombAllPassReverb::clearLines() { tank.clear(); }

float CombAllPassReverb::tankLeft(float x) { return CombAllPassTank::run(tank.leftCombs, tank.leftAllPasses, x, gains()); }

float CombAllPassReverb::tankRight(float x) {
  return CombAllPassTank::run(tank.rightCombs, tank.rightAllPasses, x, gains());
}

bool CombAllPassReverb::getPropertyFlag() { return true; }

void CombAllPassReverb::getParameterDisplay(int index, float value, char* text, std::size_t textSize) {
  if (index >= 0 && index < kDisplayedParameters) writePercentDisplay(value, text, textSize);
}
