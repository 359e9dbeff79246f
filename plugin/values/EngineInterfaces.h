#pragma once
// The narrow interfaces through which the engine core reaches the rest of the
// plug-in object: its parameter entry and the whole-network operations of the
// derived values. The plug-in object implements them; tests put recording
// stand-ins in their place.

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
