#include "plugin/playback/PitchBendPlayback.h"

#include "plugin/playback/StepNoteRules.h"
#include "plugin/values/StepValueNodes.h"

int PitchBendPlayback::curveRowOf(float v) { return clampIndex(bendRowSelect(v), kBendCurveCount); }

bool PitchBendPlayback::run(const PitchBendInputs& in, BendCurveSource& curves) {
  if (in.newStep && (in.bendValue > 0.0f || in.randomBend)) {
    token = token == 1.0f ? 0.5f : 1.0f;
    curveRow = curveRowOf(in.bendValue);
    // The bend spans the step's gate (without the gate multiplier); a bend
    // that starts while another runs goes on from where that one stands.
    const float gate = clampValue(in.gate, kShortestGate, 1.0f);
    increment = kCurvePoints / gate * in.stepsPerTick;
    bending = true;
  }
  if (bending) {
    position += increment;
    if (!(position < kCurvePoints)) {  // NaN too
      position = 0.0;
      bending = false;
    }
  }
  curve = bending ? curves.bendCurvePoint(curveRow, clampIndex(position, static_cast<int>(kCurvePoints))) : 0.0f;
  bendValue = kRest + kRest * curve;
  if (bendValue > 127.0f) bendValue = 127.0f;

  // Eight updates per quarter note, counted afresh from each bend start.
  updateCounter.run(in.eighthsPerTick, 8.0f, token);
  if (updateSeen_.changed(static_cast<float>(truncToInt(updateCounter.value)))) {
    midiBend = bendValue;
    voiceOffset = 2.0f * curve;
  }
  return midiSeen_.changed(static_cast<float>(truncToInt(midiBend)));
}
