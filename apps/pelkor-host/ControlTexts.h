#pragma once
// What a host control's value means to a person: the note of Root_Key, the
// scale of Scale, the milliseconds of an envelope time, ... computed with
// the plug-in's own mapping of the value, and for a stepped control the
// value that selects each step. The plug-in's own display text is the bare
// number; the listing of `params` shows these instead.

#include <string>
#include <vector>

namespace pelkor_host {

/** One step of a stepped control: the value that selects it (the middle of its range) and its text. */
struct ControlStep {
  double value = 0.0;
  std::string text;
};

/**
 * The text of `value` (0 to 1) of host control `control` (1 the master
 * bypass, p + 2 the plug-in's parameter p). `isSwitch`: the control has two
 * steps (the host's step count), off below 0.5 as the plug-in reads it.
 */
std::string controlValueText(long control, double value, bool isSwitch);

/** Each step of a stepped control in order; empty for a control without steps. */
std::vector<ControlStep> controlSteps(long control, bool isSwitch);

}  // namespace pelkor_host
