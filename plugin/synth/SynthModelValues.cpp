#include "plugin/synth/SynthModelValues.h"

#include <new>

#include "plugin/synth/SynthVoices.h"

std::unique_ptr<HvVoiceManager> makeVoiceManager() {
  try {
    return std::make_unique<HvVoiceManager>();
  } catch (const std::bad_alloc&) {
    return nullptr;
  }
}

std::unique_ptr<SynthVoices> makeSynthVoices(HvSystemInfo& context, HvVoiceManager* voiceManager, HvEffect* delay) {
  if (voiceManager == nullptr) return nullptr;
  try {
    return std::make_unique<SynthVoices>(context, *voiceManager, delay);
  } catch (const std::bad_alloc&) {
    return nullptr;
  }
}

void setVoiceStartValues(SynthVoices& voices) {
  for (int i = 0; i < SynthVoices::kVoiceCount; ++i) {
    voices.pulseOscA[i]->gain = SynthVoices::kPulseGain;
    voices.pulseOscB[i]->gain = SynthVoices::kPulseGain;
    voices.oscGate[i] = 1.0f;
    voices.filterG1[i] = 1.0f;
    voices.filterG2[i] = 1.9f;
    voices.filterG3[i] = 0.5f;
    voices.filterK[i] = 2.0f;
  }
}
