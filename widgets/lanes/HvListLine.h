#pragma once
// List rows: a sequencer lane whose steps each hold the index of a choice
// from a list (octave, chord, pitch-bend shape, roll figure, pattern number).
// The list-row view picks choices through its menu and steps them with
// `cycleStepUp`/`cycleStepDown`; the parameter entry writes single steps with
// `setStepNormalised`.

#include <cstdint>

#include "widgets/lanes/HvStepLine.h"

/**
 * A list line. `max` is the number of choices; values are 0..max−1 stored as
 * floats (`varyChoices` keeps fractions). Called on the user-interface side
 * except `copyPlayRow` (audio side) and `randomize` (also the engine's random lane).
 */
class HvListLine : public HvStepLine {
 public:
  /** `steps` × `rows` zeros (sizes below 1 taken as 1), max 1, id 0; registered with `system` unless `unregistered`. */
  HvListLine(HvSystemInfo* system, int steps, int rows, bool unregistered);

  /** The lane command clear: every value of the current row becomes `defaultValue`. */
  void init() override;
  /** Step i of the current row + 1; a result of `max` or more becomes 0. Nothing for i outside the row. */
  void cycleStepUp(int i);
  /** Step i of the current row − 1; a value of 0 or less becomes max − 1. Nothing for i outside the row. */
  void cycleStepDown(int i);
  /** `cycleStepUp` on steps from..to−1 (clamped to the row); answers the end reached. Nothing when from >= to. */
  int stepUp(int from, int to);
  /** `cycleStepDown` on steps from..to−1 (clamped to the row); answers the end reached. Nothing when from >= to. */
  int stepDown(int from, int to);
  /** Step `step` of the current row := trunc((max − 1) · v + 0.5), a choice for v in 0..1; nothing for a step outside 0..steps−1. */
  void setStepNormalised(int step, float v);

 protected:
  // A whole-lane rotation to the left (an end of 0) leaves the list line's
  // last step in place: its long-standing behaviour, kept on purpose. The
  // engine's commands always pass an explicit end.
  int rotateLeftWholeEnd() const override { return getSteps() - 1; }
  float randomValue(float r) const override;
  /** The line keeps its own number of choices; the record's is dropped. */
  void takeRecordMax(int32_t) override {}
  HvCopyHelper& copyStore() const override;
  HvCopyHelper& laneStore() const override;
  HvStepLine* newLineOfSameShape() const override;
};
