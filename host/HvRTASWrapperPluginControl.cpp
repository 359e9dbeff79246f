#include "host/HvRTASWrapperPluginControl.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>

#include "host/AdapterIdentity.h"
#include "host/HvRTASWrapperProcess.h"
#include "platform/rtas/NamesText.h"
#include "platform/vst/VstOpcodes.h"
#include "platform/vst/VstProperties.h"

HvRTASWrapperPluginControl::HvRTASWrapperPluginControl(HvRTASWrapperProcess* process, long parameterIndex)
    : process_(process), parameterIndex_(parameterIndex) {
  AEffect* effect = process_ != nullptr ? process_->effect() : nullptr;
  if (effect == nullptr) return;
  VstParameterProperties properties{};
  effect->dispatcher(effect, effGetParameterProperties, static_cast<VstInt32>(parameterIndex_), 0, &properties, 0.0f);
  switch_ = (properties.flags & kVstParameterIsSwitch) != 0;
}

long HvRTASWrapperPluginControl::getControlId() { return parameterIndex_ + kFirstParameterControl; }

std::int32_t HvRTASWrapperPluginControl::getDefaultValue() { return 0; }

void HvRTASWrapperPluginControl::setDefaultValue(std::int32_t) {}

long HvRTASWrapperPluginControl::getNumSteps() { return switch_ ? 2 : -1; }

std::int32_t HvRTASWrapperPluginControl::convertStringToValue(const char* text) {
  float value = text != nullptr ? static_cast<float>(std::strtod(text, nullptr)) : 0.0f;
  if (!std::isfinite(value)) value = 0.0f;
  return pluginToControlValue(value);
}

bool HvRTASWrapperPluginControl::acceptsCharacter(long) { return true; }

void HvRTASWrapperPluginControl::getName(char* text, long maxChars, long) {
  if (text == nullptr) return;
  char name[256] = {};
  AEffect* effect = process_->effect();
  if (effect != nullptr) {
    effect->dispatcher(effect, effGetParamName, static_cast<VstInt32>(parameterIndex_), 0, name, 0.0f);
    name[sizeof(name) - 1] = '\0';
  }
  writeZeroTerminated(name, maxChars, text);
}

long HvRTASWrapperPluginControl::getOrientation() { return 0; }

long HvRTASWrapperPluginControl::getDisplayGroup() { return 0; }

bool HvRTASWrapperPluginControl::isVisibleToHost() { return true; }

void HvRTASWrapperPluginControl::getValueString(char* text, long maxChars, std::int32_t value) {
  if (text == nullptr) return;
  const double v = controlToPluginValue(value);
  char display[32] = {};
  if (switch_) {
    std::snprintf(display, sizeof(display), "%s", v == 0.0 ? "Off" : "On");
  } else if (maxChars < 8) {
    std::snprintf(display, sizeof(display), "%d", static_cast<int>(v * 100.0));
  } else {
    std::snprintf(display, sizeof(display), "%.2f %%", v * 100.0);
  }
  writeZeroTerminated(display, maxChars, text);
}

bool HvRTASWrapperPluginControl::isAutomatable() { return true; }
