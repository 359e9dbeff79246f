#include "apps/pelkor-host/ControlTexts.h"

#include <cmath>
#include <cstdio>
#include <iterator>

#include "host/AdapterIdentity.h"
#include "platform/rtas/CPluginControl.h"
#include "effects/base/EffectValueFormat.h"
#include "plugin/values/ParameterMath.h"
#include "plugin/scales/ScaleTables.h"

namespace pelkor_host {

namespace {

using Formatter = void (*)(float, char*, std::size_t);

std::string formatted(Formatter format, double value) {
  char text[64] = {};
  format(static_cast<float>(value), text, sizeof text);
  const char* start = text;
  while (*start == ' ') ++start;  // the formatters pad to a field width
  return start;
}

std::string printed(const char* format, double value) {
  char text[64];
  std::snprintf(text, sizeof text, format, value);
  return text;
}

std::string signedSemitones(int semitones) {
  char text[32];
  std::snprintf(text, sizeof text, semitones > 0 ? "+%d semitones" : "%d semitones", semitones);
  return text;
}

std::string percent(double v) { return formatted(&formatPercent, v); }
std::string milliseconds(double v) { return formatted(&formatMilliseconds, 1000.0 * v * v * v); }
std::string cutoff(double v) { return printed("%.0f Hz", 16000.0 * v * v + 45.0); }

// The plug-in's step of a stepped parameter at value v, and the text of a step.
struct Stepped {
  int count;
  int (*step)(float v);
  std::string (*text)(int step);
};

// The host parameters whose value the plug-in reads as a choice.
int rootKeyStep(float v) { return scaledChoiceIndex(49.0f, 48, v); }
std::string rootKeyText(int step) { return formatted(&formatNoteName, 36 + step); }
int scaleStep(float v) { return scaledChoiceIndex(34.0f, 33, v); }
std::string scaleText(int step) { return scaleNameTable[static_cast<std::size_t>(step)].data(); }
int octaveStep(float v) { return scaledChoiceIndex(5.0f, 4, v); }
std::string octaveText(int step) { return signedSemitones(12 * step - 36); }
int transposeStep(float v) { return scaledChoiceIndex(25.0f, 24, v); }
std::string transposeText(int step) { return signedSemitones(step - 12); }
int looperStep(float v) { return scaledChoiceIndex(7.0f, 6, v); }
std::string looperText(int step) { return std::to_string(step + 2) + " steps"; }
int delayStep(float v) { return truncToInt(15.0 * clampUnit(v) + 1.5) - 1; }
std::string delayText(int step) { return std::to_string(step + 1) + "/16 notes"; }
// trunc(14 v): the factor table's last entry only at 1.
int gateMultiplyStep(float v) { return scaledChoiceIndex(14.0f, 14, v); }
std::string gateMultiplyText(int step) {
  static const double kFactors[] = {0.125, 0.25, 0.375, 0.5, 0.625, 0.75, 0.875, 1, 2, 3, 4, 5, 6, 7, 8};
  return printed("x%g", kFactors[step]);
}
int switchStep(float v) { return switchIndex(v); }
std::string switchText(int step) { return step == 0 ? "Off" : "On"; }

const Stepped* steppedOf(long control, bool isSwitch) {
  static const Stepped kSwitch{2, &switchStep, &switchText};
  static const Stepped kRootKey{49, &rootKeyStep, &rootKeyText};
  static const Stepped kScale{34, &scaleStep, &scaleText};
  static const Stepped kOctave{5, &octaveStep, &octaveText};
  static const Stepped kTranspose{25, &transposeStep, &transposeText};
  static const Stepped kLooper{7, &looperStep, &looperText};
  static const Stepped kDelay{16, &delayStep, &delayText};
  static const Stepped kGateMultiply{15, &gateMultiplyStep, &gateMultiplyText};
  if (isSwitch) return &kSwitch;
  switch (control - kFirstParameterControl) {
    case 0:
      return &kRootKey;
    case 1:
      return &kScale;
    case 2:
      return &kOctave;
    case 3:
      return &kTranspose;
    case 10:
      return &kLooper;
    case 32:
    case 33:
      return &kDelay;
    case 36:
      return &kGateMultiply;
    default:
      return nullptr;
  }
}

// The text of a parameter the plug-in reads as a quantity.
std::string quantityText(long parameter, double v) {
  switch (parameter) {
    case 4:  // swing in hundredths
      return printed("%.0f %%", std::trunc(100.0 * v));
    case 6: {  // the gate display factor of the master gate time
      const double g = std::trunc(3999.999755859375 * v) * 0.0002500000118743628;
      return printed("x%.2f", g < 0.5 ? 2.0 * g : 6.0 * (g - 0.5) + 1.0);
    }
    case 8:  // the velocity threshold
      return percent(0.8 * v + 0.1);
    case 18:
      return formatted(&formatPan, std::trunc(999.9999389648438 * v) * 0.001);
    case 19:
      return percent(std::trunc(100.0 * v) * 0.01);
    case 21:
    case 22:
    case 24:
    case 28:
    case 29:
    case 31:
      return milliseconds(v);
    case 25:
    case 27:
      return cutoff(v);
    case 34:
      return percent(0.9 * v);
    case 35:
      return percent(0.5 * v);
    default:
      return percent(v);
  }
}

// The smallest value in 0..1 whose step is at least `step` (steps rise with the value).
double stepStart(const Stepped& stepped, int step) {
  if (stepped.step(0.0f) >= step) return 0.0;
  double low = 0.0;
  double high = 1.0;
  for (int i = 0; i < 40; ++i) {
    const double middle = 0.5 * (low + high);
    (stepped.step(static_cast<float>(middle)) >= step ? high : low) = middle;
  }
  return high;
}

}  // namespace

std::string controlValueText(long control, double value, bool isSwitch) {
  // The adapter's bypass is on for a control value above the middle.
  if (control == kMasterBypassControl) return switchText(pluginToControlValue(value) > 0 ? 1 : 0);
  const double v = clampUnit(static_cast<float>(value));
  if (const Stepped* stepped = steppedOf(control, isSwitch)) return stepped->text(stepped->step(static_cast<float>(v)));
  return quantityText(control - kFirstParameterControl, v);
}

std::vector<ControlStep> controlSteps(long control, bool isSwitch) {
  std::vector<ControlStep> steps;
  if (isSwitch || control == kMasterBypassControl) return {{0.0, switchText(0)}, {1.0, switchText(1)}};
  const Stepped* stepped = steppedOf(control, false);
  if (stepped == nullptr) return steps;
  for (int step = 0; step < stepped->count; ++step) {
    const double start = stepStart(*stepped, step);
    const double end = step + 1 < stepped->count ? stepStart(*stepped, step + 1) : 1.0;
    // The middle of the step's range, rounded to a short decimal that still selects it.
    double value = start == end ? start : 0.5 * (start + end);
    const double rounded = std::round(value * 10000.0) / 10000.0;
    if (stepped->step(static_cast<float>(rounded)) == step) value = rounded;
    steps.push_back({value, stepped->text(step)});
  }
  return steps;
}

}  // namespace pelkor_host
