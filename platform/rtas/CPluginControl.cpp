#include "platform/rtas/CPluginControl.h"

#include <climits>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <strings.h>

#include "platform/rtas/NamesText.h"

double controlToPluginValue(std::int32_t control) {
  // Exactly 2^-32, so that 0 gives 0.5 and the top value stays just under 1.
  return (static_cast<double>(control) + 2147483648.0) * 0x1p-32;
}

std::int32_t pluginToControlValue(double value) {
  const double t = !(value > 0.0) ? 0.0 : (value > 1.0 ? 1.0 : value);
  return static_cast<std::int32_t>(std::floor(t * 4294967295.0 - 2147483647.5));
}

CPluginControl::CPluginControl(long id, const char* names) : id_(id), names_(names != nullptr ? names : "") {}

CPluginControl::~CPluginControl() = default;

long CPluginControl::getControlId() { return id_; }

std::int32_t CPluginControl::getDefaultValue() { return defaultValue_; }

void CPluginControl::setDefaultValue(std::int32_t value) { defaultValue_ = value; }

long CPluginControl::getNumSteps() { return -1; }

std::int32_t CPluginControl::convertStringToValue(const char* text) {
  if (text == nullptr) return 0;
  const long long number = std::strtoll(text, nullptr, 10);
  if (number < INT32_MIN) return INT32_MIN;
  if (number > INT32_MAX) return INT32_MAX;
  return static_cast<std::int32_t>(number);
}

bool CPluginControl::acceptsCharacter(long character) {
  return (character >= '0' && character <= '9') || character == '-' || character == '+' || character == '.';
}

void CPluginControl::getName(char* text, long maxChars, long) {
  writeZeroTerminated(nameForLimit(names_, maxChars), maxChars, text);
}

long CPluginControl::getOrientation() { return 0; }

long CPluginControl::getDisplayGroup() { return 0; }

bool CPluginControl::isVisibleToHost() { return true; }

void CPluginControl::getValueString(char* text, long maxChars, std::int32_t value) {
  writeZeroTerminated(std::to_string(value), maxChars, text);
}

bool CPluginControl::isAutomatable() { return true; }

CPluginControl_OnOff::CPluginControl_OnOff(long id, const char* names, bool defaultOn, bool automatable,
                                           const char* offText, const char* onText)
    : CPluginControl(id, names),
      automatable_(automatable),
      offText_(offText != nullptr ? offText : "Off"),
      onText_(onText != nullptr ? onText : "On") {
  CPluginControl::setDefaultValue(defaultOn ? kOn : kOff);
}

long CPluginControl_OnOff::getNumSteps() { return 2; }

std::int32_t CPluginControl_OnOff::convertStringToValue(const char* text) {
  if (text == nullptr) return kOff;
  const bool on = strcasecmp(text, onText_.c_str()) == 0 || std::strcmp(text, "1") == 0;
  return on ? kOn : kOff;
}

bool CPluginControl_OnOff::acceptsCharacter(long) { return true; }

void CPluginControl_OnOff::getValueString(char* text, long maxChars, std::int32_t value) {
  writeZeroTerminated(value > 0 ? onText_ : offText_, maxChars, text);
}

bool CPluginControl_OnOff::isAutomatable() { return automatable_; }
