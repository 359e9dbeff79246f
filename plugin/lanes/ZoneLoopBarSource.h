#pragma once
// The loop bars as the plug-in keeps them: one zone container per step
// group, one handler per pattern, the loop being zone 0 of the handler.

#include <array>

#include "foundation/HvZoneHandlerContainer.h"
#include "plugin/lanes/LoopBars.h"

/**
 * Reads the groups' loop bars from their zone containers (not owned; a null
 * entry is a group without a loop bar). Audio thread: it sets the
 * container's edit and current index to the pattern and reads the current
 * handler's tables directly, without the handler's busy flag.
 */
class ZoneLoopBarSource : public LoopBarSource {
 public:
  /** Zone 0's low and high key of `pattern`'s handler of `group`'s container; false without a container or handler. */
  bool readLoopBar(int group, int pattern, float& firstStep, float& lastStep) override;

  /** The containers by group (kPitchGroup .. modulation track 8). */
  std::array<HvFloatZoneContainer*, kLoopBarGroupCount> containers{};
};
