#pragma once
// Parameter objects of the engine library: a float holder and a MIDI-learnable
// parameter that registers with the object collecting such parameters.

class HvMidiRemotableParameter;

/**
 * A float parameter value, 0.0 after construction. Callers that write the
 * value directly may hold its address. Not thread-safe: one writer.
 */
class HvParameter {
 public:
  HvParameter() = default;
  virtual ~HvParameter() = default;

  /** Stores `newValue` (any float, in the parameter's own units). */
  virtual void setValue(float newValue);
  /** The stored value. */
  virtual float getValue() const;
  /** The address of the stored value; valid as long as the parameter lives. */
  virtual float* getValuePointer();

 protected:
  float value = 0.0f;
};

/**
 * The object that collects MIDI-learnable parameters: it is told of each one
 * when it is built and when it goes, and holds the one armed for MIDI learn.
 */
class HvMidiRemotableOwner {
 public:
  virtual ~HvMidiRemotableOwner() = default;

  /** A parameter built with this owner; called from its constructor. */
  virtual void registerParameter(HvMidiRemotableParameter* parameter) = 0;
  /** A parameter of this owner going away; called from its destructor. */
  virtual void removeParameter(HvMidiRemotableParameter* parameter) = 0;

  /** Arms `parameter` for MIDI learn (null disarms). Answers `parameter`. */
  HvMidiRemotableParameter* setLearnTarget(HvMidiRemotableParameter* parameter);
  /** The parameter armed for MIDI learn, null when none. */
  HvMidiRemotableParameter* learnTarget() const { return armed; }

 private:
  HvMidiRemotableParameter* armed = nullptr;
};

/**
 * A parameter that MIDI learn can bind to a controller, with its range.
 * It belongs to its owner's list from construction to destruction; it cannot
 * be copied (a copy would be registered twice).
 */
class HvMidiRemotableParameter : public HvParameter {
 public:
  /** Value 0.0, range 0.0..1.0, no controller; registers with `owner` unless it is null. */
  explicit HvMidiRemotableParameter(HvMidiRemotableOwner* owner);
  /** Disarms itself if armed, then removes itself from its owner (when there is one). */
  ~HvMidiRemotableParameter() override;

  HvMidiRemotableParameter(const HvMidiRemotableParameter&) = delete;
  HvMidiRemotableParameter& operator=(const HvMidiRemotableParameter&) = delete;

  /** Makes this parameter the owner's MIDI-learn target; nothing without an owner. */
  void armForLearn();
  /** Unbinds the controller: controller number −1. */
  void clearController();

  /** The owner given at construction, may be null. */
  HvMidiRemotableOwner* getOwner() const { return owner; }

  float minimum = 0.0f;       ///< lower end of the value range
  float maximum = 1.0f;       ///< upper end of the value range
  int controllerNumber = -1;  ///< the bound MIDI controller 0..127, −1 = not assigned

 private:
  HvMidiRemotableOwner* const owner;
};
