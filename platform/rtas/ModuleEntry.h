#pragma once
// The module's entry points as the host reaches them. The host opens the
// module with WinPlugInOpen (kPlugInOpenCode): the first open runs NewPlugIn,
// which calls the module's factory createProcessGroup and keeps the group it
// answers; the host then asks the group for its types. WinPlugInClose
// counts the opens down; the last close deletes every process still alive
// and the group. When the module is unloaded, moduleExit closes what is
// still open and runs the module's exit work (what its static destructors
// do), newest first.
//
// All of this runs on the host's set-up path, one call at a time.

#include <vector>

#include "platform/rtas/RtasTypes.h"
#include "platform/win/WinTypes.h"

class CProcessGroupInterface;
class CEffectProcess;

/** The module's factory: the plug-in's adapter defines it. A new group, or null when it cannot be made. */
CProcessGroupInterface* createProcessGroup();

/** The argument a host opens the module with (the letter I). */
inline constexpr long kPlugInOpenCode = 73;

/** Opens the module; the first open creates the group (kRtasErrorNoGroup when the factory answers null or throws). */
RtasResult WinPlugInOpen(long code);
/** Closes one open (kRtasErrorNotOpen when none is left); the last deletes the processes and the group. */
RtasResult WinPlugInClose();
/** Creates the module's group through createProcessGroup; the first open calls it. */
RtasResult NewPlugIn();

/** Opens not yet closed. */
int moduleOpenCount();
/** The module's group, null while the module is closed. */
CProcessGroupInterface* moduleProcessGroup();
/** The module's instance handle (as the module's own code passes it to the system). */
win::HINSTANCE moduleInstance();

/** The processes alive, oldest first (created through a type's createProcess). */
std::vector<CEffectProcess*> moduleProcesses();
/** The library deletes a process of the module (the instance ends); kRtasErrorBadArgument for one it does not know. */
RtasResult deleteModuleProcess(CEffectProcess* process);
/** Records a new process as the module's (CProcessType::createProcess does this). */
void adoptModuleProcess(CEffectProcess* process);

/** Unloads the module: closes every open, then runs the exit work. */
void moduleExit();

/**
 * One piece of the module's exit work, registered for the object's lifetime
 * (make it a global of the module). The work runs at every moduleExit and
 * must leave its state as at module start, since the same image can be
 * loaded again.
 */
class ModuleExitWork {
 public:
  explicit ModuleExitWork(void (*work)());
  ~ModuleExitWork();
  ModuleExitWork(const ModuleExitWork&) = delete;
  ModuleExitWork& operator=(const ModuleExitWork&) = delete;

 private:
  void (*work_)();
};
