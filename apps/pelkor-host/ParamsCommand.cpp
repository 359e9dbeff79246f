// `pelkor-host params`: the host controls as a render plays them, or the
// steps of one control with the value that selects each.

#include <cstdio>

#include "apps/pelkor-host/Commands.h"
#include "apps/pelkor-host/ControlTexts.h"
#include "apps/pelkor-host/Run.h"

namespace pelkor_host {

namespace {

int flushed(Run& run) {
  const bool written = std::fflush(stdout) == 0 && std::ferror(stdout) == 0;
  run.finish();
  return written ? kExitDone : fail("standard output cannot be written");
}

int listSteps(Run& run, long control) {
  HostSession& session = run.session();
  const bool isSwitch = session.isSwitch(control);
  const std::vector<ControlStep> steps = controlSteps(control, isSwitch);
  const std::string name = run.controlNames()[static_cast<std::size_t>(control - 1)];
  if (steps.empty()) {
    run.finish();
    return usageError("--control " + name + ": no stepped control; its range is " + controlValueText(control, 0.0, isSwitch) +
                          " .. " + controlValueText(control, 1.0, isSwitch));
  }
  const std::string current = controlValueText(control, session.controlValue(control), isSwitch);
  for (const ControlStep& step : steps) {
    std::printf("%.6g\t%s%s\n", step.value, step.text.c_str(), step.text == current ? "\t*" : "");
  }
  return flushed(run);
}

}  // namespace

int runParams(const Options& options) {
  Run run(options);
  if (const int status = run.prepare(true); status != kExitDone) return status;
  if (!options.control.empty()) {
    const long control = run.findControl(options.control, "--control " + options.control);
    return control == 0 ? kExitUsage : listSteps(run, control);
  }
  HostSession& session = run.session();
  for (long c = 1; c <= static_cast<long>(run.controlNames().size()); ++c) {
    const bool isSwitch = session.isSwitch(c);
    std::printf("%ld\t%s\t%s\t%s .. %s\n", c, session.controlName(c).c_str(), session.controlValueText(c).c_str(),
                controlValueText(c, 0.0, isSwitch).c_str(), controlValueText(c, 1.0, isSwitch).c_str());
  }
  return flushed(run);
}

}  // namespace pelkor_host
