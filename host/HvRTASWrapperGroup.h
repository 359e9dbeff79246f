#pragma once
// The plug-in's effect group: who made it, what it is called, and its two
// effect types, stereo ('HvSt') first and mono ('HvMo'), whose procedures
// create one process per inserted instance. The module's factory
// createProcessGroup (ModuleEntry.h) makes it when the host opens the module.

#include "platform/rtas/CEffectGroup.h"

class CEffectProcess;

class HvRTASWrapperGroup : public CEffectGroupMIDI {
 public:
  /** Manufacturer "Halvardsoft" 'HaSo', product names "Pelkor\nPelkor\nPelk" and number 67073, group code 14. */
  HvRTASWrapperGroup();
  ~HvRTASWrapperGroup() override;

  /** Adds the stereo, then the mono type. */
  void createEffectTypes() override;
};

/** The stereo type's procedure: a new stereo process, or null when none can be made. */
CEffectProcess* createStereoProcess();
/** The mono type's procedure. */
CEffectProcess* createMonoProcess();
