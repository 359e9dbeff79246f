#pragma once
// Button rows: a sequencer lane whose steps are multi-state buttons, each
// counting 0..max (the pitch-lock and mute lanes are on/off, max 1). The
// button-row view steps a cell with `cycleStepUp` and `cycleStepDown`; the
// parameter entry writes single steps with `setStepNormalised`.

#include <cstdint>

#include "widgets/lanes/HvStepLine.h"

/**
 * A button line. Values are whole numbers 0..max stored as floats; reading a
 * record sets `max` to the record's (whole) max. Called on
 * the user-interface side (views, parameter entry) except `copyPlayRow`,
 * which the audio side calls.
 */
class HvBtnLine : public HvStepLine {
 public:
  /** `steps` × `rows` zeros (sizes below 1 taken as 1), max 1, id 0; registered with `system` unless `unregistered`. */
  HvBtnLine(HvSystemInfo* system, int steps, int rows, bool unregistered);

  /**
   * The lane command clear. With `alternate` 0 every value of every row becomes
   * `defaultValue`; otherwise the current row alternates 1 − default, default,
   * 1 − default, … from its first step.
   */
  void init() override;
  /** Step i of the current row up one state; at or above `max` it wraps to 0. Nothing for i outside the row. */
  void cycleStepUp(int i);
  /** Step i of the current row down one state; at or below 0 it wraps to `max`. Nothing for i outside the row. */
  void cycleStepDown(int i);
  /** Step `step` of the current row := trunc(max · v + 0.5) (v 0..1 gives 0..max); nothing for a step outside 0..steps−1. */
  void setStepNormalised(int step, float v);

  /** Non-zero: `init` writes the alternating pattern into the current row. */
  int32_t alternate = 0;

 protected:
  int rotateLeftWholeEnd() const override { return getSteps(); }
  float randomValue(float r) const override;
  void takeRecordMax(int32_t recordMax) override;
  HvCopyHelper& copyStore() const override;
  HvCopyHelper& laneStore() const override;
  HvStepLine* newLineOfSameShape() const override;
};
