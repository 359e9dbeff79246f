#pragma once
// What the synthesizer's voice update needs of the built-in delay.

/**
 * The delay's per-tick smoothing of its glided values, driven from the end
 * of the synthesizer's voice update. The delay implements it; tests put a
 * recording stand-in in its place.
 */
class DelaySmoothing {
 public:
  /** Advances the delay's glides by one control tick; audio thread, once per tick while the synthesizer is on. */
  virtual void smoothParameters() = 0;

 protected:
  ~DelaySmoothing() = default;
};
