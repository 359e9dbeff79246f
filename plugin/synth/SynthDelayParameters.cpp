#include "plugin/synth/SynthDelayParameters.h"

#include "effects/base/HvEffect.h"
#include "plugin/synth/SynthInputs.h"
#include "plugin/values/ParameterMath.h"

namespace {

enum DelayParameter { kDelayLeft = 0, kDelayRight = 1, kDelayFeedback = 2 };

void applySynth(int index, float v, SynthInputs& inputs) {
  switch (index) {
    case 17: inputs.setLevel(v); break;
    case 18: inputs.setPan(v); break;
    case 19: inputs.setWave(v); break;
    case 20: inputs.setDetune(v); break;
    case 21: inputs.setAmpAttack(v); break;
    case 22: inputs.setAmpDecay(v); break;
    case 23: inputs.setAmpSustain(v); break;
    case 24: inputs.setAmpRelease(v); break;
    case 25: inputs.setCutoff(v); break;
    case 26: inputs.setResonance(v); break;
    case 27: inputs.setPeak(v); break;
    case 28: inputs.setFilterAttack(v); break;
    case 29: inputs.setFilterDecay(v); break;
    case 30: inputs.setFilterSustain(v); break;
    case 31: inputs.setFilterRelease(v); break;
    default: break;
  }
}

}  // namespace

float delayFeedbackFor(float v) { return 0.8999999761581421f * v; }

float delayMixFor(float v) { return 0.5f * v; }

std::optional<float> applySynthDelayParameter(int index, float v, SynthInputs* inputs, HvEffect* delay) {
  const float held = clampUnit(v);
  switch (index) {
    case 32:
      if (delay != nullptr) delay->setParameter(kDelayLeft, held);
      return std::nullopt;
    case 33:
      if (delay != nullptr) delay->setParameter(kDelayRight, held);
      return std::nullopt;
    case 34: {
      const float feedback = delayFeedbackFor(held);
      if (delay != nullptr) delay->setParameter(kDelayFeedback, feedback);
      return feedback;
    }
    case 35: {
      const float mix = delayMixFor(held);
      if (delay != nullptr) delay->setMix(mix);
      return mix;
    }
    default:
      if (inputs != nullptr && index >= kFirstSynthParameter && index <= kLastSynthParameter) {
        applySynth(index, held, *inputs);
      }
      return std::nullopt;
  }
}
