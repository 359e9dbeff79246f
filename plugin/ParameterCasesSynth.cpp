// The parameter entry's cases of the synthesizer and delay host parameters
// 17..35: the voices' inputs and the delay's parameters; pan and wave keep a
// quantised value, feedback and mix the amount handed to the delay.

#include "plugin/HvUniClient.h"
#include "plugin/synth/SynthDelayParameters.h"
#include "plugin/values/ParameterMath.h"

void HvUniClient::registerSynthCases(ParameterCaseTable& table) {
  for (int index = kFirstSynthParameter; index <= kLastSynthParameter; ++index) table.plain(index);
  // Pan in steps of 1/1000: the floats just below 1000 and nearest 0.001.
  table.quantised(18, 999.9999389648438f, 0.0010000000474974513f);
  table.quantised(19, 100.0f, 0.01f);  // wave in hundredths
  for (int index = kFirstSynthParameter; index <= kLastSynthParameter; ++index) {
    table.attach(index, &HvUniClient::applySynthParameter);
  }
}

void HvUniClient::applySynthParameter(int index, float value) {
  SynthInputs* inputs = synthVoices != nullptr ? &synthVoices->inputs : nullptr;
  if (const std::optional<float> kept = applySynthDelayParameter(index, value, inputs, &delay)) {
    record(index).storeDerived(*kept, truncToInt(*kept));
  }
}

void HvUniClient::applySynthSwitch(int, float value) {
  if (synthVoices != nullptr) synthVoices->inputs.setSynthSwitch(clampUnit(value));
}
