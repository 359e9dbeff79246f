#pragma once
// The narrow interfaces through which the engine core reaches the rest of the
// plug-in object: its parameter entry, the built-in delay, the synthesizer's
// saw oscillators and the whole-network operations of the derived values.
// The plug-in object implements them (or adapts its members to them); tests
// put recording stand-ins in their place.

/** The plug-in's parameter entry and its stored values. */
class ParameterSink {
 public:
  /**
   * Stores the normalised `value` (0..1) of internal parameter `index` and
   * runs what depends on it; indices outside 0..585 are ignored. Any thread;
   * takes no lock.
   */
  virtual void setParameter(int index, float value) = 0;

  /** The normalised value last stored for `index` (0 for an index without one). */
  virtual float storedValue(int index) const = 0;

 protected:
  ~ParameterSink() = default;
};

/** What the rate set-up does to the built-in delay. */
class DelayControl {
 public:
  /** Clears the delay's lines and glides. */
  virtual void reset() = 0;
  /** Re-derives the delay's times from the context; `tempoChange` is false at a rate set-up, true after a tempo change. */
  virtual void sampleRateChanged(bool tempoChange) = 0;
  /** Starts the delay after a reset. */
  virtual void start() = 0;

 protected:
  ~DelayControl() = default;
};

/** The synthesizer's saw oscillators, as far as the rate set-up sets them. */
class SawRestartSchedule {
 public:
  /**
   * Every saw oscillator of both banks gets `countdown` and `interval`
   * (samples to and between automatic restarts) and `startPhase` (a fraction
   * of pi). Off the audio thread, or between ticks on it.
   */
  virtual void setSawRestartSchedule(float countdown, float interval, float startPhase) = 0;

 protected:
  ~SawRestartSchedule() = default;
};

/** The two whole-network operations of the derived values that the set-up runs last. */
class WholeNetworkOperations {
 public:
  /** Recomputes every value that depends on the held notes and the key settings. */
  virtual void recomputeAll() = 0;
  /** Re-derives the play-dependent values after a change of the play state. */
  virtual void transportChanged() = 0;

 protected:
  ~WholeNetworkOperations() = default;
};
