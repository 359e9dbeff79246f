#pragma once
// Gate and trigger parameters act only when their value changes: a change to
// exactly 0 stops the effect, any other change starts or re-arms it, the
// same value again does nothing. NaN counts as 0. The owning effect's thread.

#include "effects/base/HeldValues.h"

/** What a trigger value asks of its effect. */
enum class TriggerAction { none, stop, start };

/** The last value a trigger parameter saw. */
struct TriggerValue {
  /** Starts from `initial` (the value that counts as already seen). */
  explicit TriggerValue(float initial = 0.0f) : last(nanAsZero(initial)) {}

  /** The action for a newly received `value`: none when it equals the last one seen. */
  TriggerAction receive(float value) {
    const float seen = nanAsZero(value);
    if (seen == last) return TriggerAction::none;
    last = seen;
    return seen == 0.0f ? TriggerAction::stop : TriggerAction::start;
  }

  float last;
};

/**
 * Lets `trigger` take `value` and acts on what it asks: `stop` for a change
 * to 0, `start` for any other change, nothing for the same value again.
 */
template <typename Stop, typename Start>
void followTrigger(TriggerValue& trigger, float value, Stop stop, Start start) {
  switch (trigger.receive(value)) {
    case TriggerAction::stop:
      stop();
      break;
    case TriggerAction::start:
      start();
      break;
    case TriggerAction::none:
      break;
  }
}
