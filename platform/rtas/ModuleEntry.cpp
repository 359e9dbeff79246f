#include "platform/rtas/ModuleEntry.h"

#include <algorithm>

#include "platform/rtas/CEffectGroup.h"
#include "platform/rtas/CProcess.h"

namespace {

struct ModuleState {
  int opens = 0;
  CProcessGroupInterface* group = nullptr;
  std::vector<CEffectProcess*> processes;
};

ModuleState& module() {
  static ModuleState state;
  return state;
}

std::vector<void (*)()>& exitWork() {
  static std::vector<void (*)()> work;
  return work;
}

void deleteEverything() {
  ModuleState& m = module();
  // Newest first, as a host ends its instances before the module goes.
  while (!m.processes.empty()) {
    CEffectProcess* process = m.processes.back();
    m.processes.pop_back();
    delete process;
  }
  delete m.group;
  m.group = nullptr;
  m.opens = 0;
}

}  // namespace

RtasResult NewPlugIn() {
  ModuleState& m = module();
  if (m.group != nullptr) return kRtasNoError;
  try {
    m.group = createProcessGroup();
  } catch (...) {
    m.group = nullptr;
  }
  return m.group != nullptr ? kRtasNoError : kRtasErrorNoGroup;
}

RtasResult WinPlugInOpen(long code) {
  if (code != kPlugInOpenCode) return kRtasErrorBadArgument;
  ModuleState& m = module();
  if (m.opens == 0) {
    const RtasResult result = NewPlugIn();
    if (result != kRtasNoError) return result;
  }
  ++m.opens;
  return kRtasNoError;
}

RtasResult WinPlugInClose() {
  ModuleState& m = module();
  if (m.opens == 0) return kRtasErrorNotOpen;
  if (--m.opens == 0) deleteEverything();
  return kRtasNoError;
}

int moduleOpenCount() { return module().opens; }

CProcessGroupInterface* moduleProcessGroup() { return module().group; }

win::HINSTANCE moduleInstance() {
  // The stand-in's module handle: any fixed non-null value does.
  return win::handleFromNumber<win::HINSTANCE>(0x400000);
}

std::vector<CEffectProcess*> moduleProcesses() { return module().processes; }

RtasResult deleteModuleProcess(CEffectProcess* process) {
  std::vector<CEffectProcess*>& processes = module().processes;
  const auto it = std::find(processes.begin(), processes.end(), process);
  if (process == nullptr || it == processes.end()) return kRtasErrorBadArgument;
  processes.erase(it);
  delete process;
  return kRtasNoError;
}

void adoptModuleProcess(CEffectProcess* process) {
  if (process != nullptr) module().processes.push_back(process);
}

void moduleExit() {
  deleteEverything();
  const std::vector<void (*)()> work = exitWork();
  for (auto it = work.rbegin(); it != work.rend(); ++it) (*it)();
}

ModuleExitWork::ModuleExitWork(void (*work)()) : work_(work) {
  if (work_ != nullptr) exitWork().push_back(work_);
}

ModuleExitWork::~ModuleExitWork() {
  std::vector<void (*)()>& work = exitWork();
  const auto it = std::find(work.begin(), work.end(), work_);
  if (it != work.end()) work.erase(it);
}
