#pragma once
// The host control of one plug-in parameter (host control = parameter + 2):
// its number, default (the middle), steps, name and display texts come from
// the plug-in; its value is the library's, converted to and from the
// plug-in's 0..1 by the library's two conversions.
//
// The library calls these on the host's user-interface side.

#include <cstdint>

#include "platform/rtas/CPluginControl.h"

class HvRTASWrapperProcess;

class HvRTASWrapperPluginControl : public CPluginControl {
 public:
  /** The control of parameter `parameterIndex`; asks the plug-in whether the parameter is a switch. */
  HvRTASWrapperPluginControl(HvRTASWrapperProcess* process, long parameterIndex);

  /** parameter index + 2. */
  long getControlId() override;
  /** 0: plug-in value 0.5. */
  std::int32_t getDefaultValue() override;
  /** Ignored. */
  void setDefaultValue(std::int32_t value) override;
  /** 2 for a switch, -1 otherwise. */
  long getNumSteps() override;
  /** The text's leading decimal number (0 without one, or when not finite), clamped to 0..1, as a control value. */
  std::int32_t convertStringToValue(const char* text) override;
  /** Every character. */
  bool acceptsCharacter(long character) override;
  /** The plug-in's parameter name: at most maxChars characters and a terminating zero. */
  void getName(char* text, long maxChars, long reserved) override;
  long getOrientation() override;
  long getDisplayGroup() override;
  bool isVisibleToHost() override;
  /**
   * A switch: "Off" at plug-in value 0.0, else "On". Otherwise the percent:
   * "%d" of the whole percent below 8 characters, else "%.2f %". At most
   * maxChars characters and a terminating zero.
   */
  void getValueString(char* text, long maxChars, std::int32_t value) override;
  bool isAutomatable() override;

  long parameterIndex() const { return parameterIndex_; }
  bool isSwitch() const { return switch_; }

 private:
  HvRTASWrapperProcess* process_;
  long parameterIndex_;
  bool switch_ = false;
};
