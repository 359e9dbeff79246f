#pragma once
// Host controls: the numbered values a host shows, automates and stores for
// a process. The library keeps each control's current value (a signed
// 32-bit number over the whole range); a control answers the host's
// questions about its name, steps, default and texts through its virtual
// operations, in this order of slots.

#include <atomic>
#include <cstdint>
#include <string>

#include "platform/rtas/RtasTypes.h"

/** A plug-in value 0..1 of a control value: (control + 2^31) x 2^-32 exactly, in double precision (-2^31 gives 0.0, 0 gives 0.5, 2^31-1 gives 1 - 2^-32). */
double controlToPluginValue(std::int32_t control);

/** The control value of a plug-in value: floor(t x 4294967295.0 - 2147483647.5), t clamped to 0..1 (NaN counts as 0). */
std::int32_t pluginToControlValue(double value);

/**
 * The library's control. Defaults: id and names from the constructor, value
 * and default -2147483648, continuous (-1 steps), texts as decimal numbers.
 * Answers run on the host's user-interface side; the value may be read on
 * any thread.
 */
class CPluginControl {
 public:
  /** Every control's value until something sets it. */
  static constexpr std::int32_t kInitialValue = kControlValueMin;

  /** A control with the host id `id` and the names text `names` (longest name first, newline-separated). */
  explicit CPluginControl(long id = 0, const char* names = "");
  virtual ~CPluginControl();
  CPluginControl(const CPluginControl&) = delete;
  CPluginControl& operator=(const CPluginControl&) = delete;

  /** The control's id for the host. */
  virtual long getControlId();
  /** The value the host resets the control to. */
  virtual std::int32_t getDefaultValue();
  /** Changes the value the host resets the control to. */
  virtual void setDefaultValue(std::int32_t value);
  /** Discrete steps (2 for a switch), -1 for a continuous control. */
  virtual long getNumSteps();
  /** The control value of a text the user typed; the base reads a leading decimal integer (saturating, 0 without one). */
  virtual std::int32_t convertStringToValue(const char* text);
  /** Whether the user may type `character` into the control's text; the base takes digits, signs and the point. */
  virtual bool acceptsCharacter(long character);
  /** Writes the first name that fits `maxChars`, and a terminating zero; `text` has room for maxChars + 1 bytes. */
  virtual void getName(char* text, long maxChars, long reserved);
  /** How the host lays the control out; 0 (the host's default). */
  virtual long getOrientation();
  /** The host's display group of the control; 0 (none). */
  virtual long getDisplayGroup();
  /** Whether the host lists the control; true. */
  virtual bool isVisibleToHost();
  /** Writes the display text of `value` cut to `maxChars` characters, and a zero; the base writes the number. */
  virtual void getValueString(char* text, long maxChars, std::int32_t value);
  /** Whether the host may automate the control; true. */
  virtual bool isAutomatable();

  /** The current value, as the library keeps it. Any thread. */
  std::int32_t value() const { return value_.load(std::memory_order_relaxed); }
  /** Stores a value (the library's own handling and the host's writes). Any thread. */
  void storeValue(std::int32_t value) { value_.store(value, std::memory_order_relaxed); }

  /** The names text given at construction. */
  const std::string& names() const { return names_; }

 private:
  long id_;
  std::string names_;
  std::int32_t defaultValue_ = kInitialValue;
  std::atomic<std::int32_t> value_{kInitialValue};
};

/**
 * An on/off control: off is -2147483648, on is 2147483647; any value above 0
 * counts as on. Its texts are its own or "On" and "Off".
 */
class CPluginControl_OnOff : public CPluginControl {
 public:
  /**
   * `defaultOn` gives the default; `automatable` is its answer to
   * isAutomatable; `offText` and `onText` (null: "Off" and "On") its texts.
   */
  CPluginControl_OnOff(long id, const char* names, bool defaultOn, bool automatable, const char* offText = nullptr,
                       const char* onText = nullptr);

  static constexpr std::int32_t kOff = kControlValueMin;
  static constexpr std::int32_t kOn = kControlValueMax;

  long getNumSteps() override;
  /** "On"/"Off" (its own texts, ignoring case), "1"/"0"; anything else is off. */
  std::int32_t convertStringToValue(const char* text) override;
  bool acceptsCharacter(long character) override;
  void getValueString(char* text, long maxChars, std::int32_t value) override;
  bool isAutomatable() override;

 private:
  bool automatable_;
  std::string offText_;
  std::string onText_;
};
