#include "foundation/ZoneContainerList.h"

#include "foundation/ObjectRegistry.h"

namespace {

// Never destroyed: containers cloned into the zone store leave it while the
// store is torn down at exit, whichever order the statics go in.
ObjectRegistry<HvZoneHandlerInterface>& containerList() {
  static auto* instance = new ObjectRegistry<HvZoneHandlerInterface>();
  return *instance;
}

}  // namespace

void joinZoneContainerList(HvZoneHandlerInterface* container) { containerList().join(container); }
void leaveZoneContainerList(HvZoneHandlerInterface* container) { containerList().leave(container); }
std::vector<HvZoneHandlerInterface*> zoneContainers() { return containerList().members(); }
void setZoneContainerClipboard(HvZoneHandlerInterface* container) { containerList().setClipboard(container); }
HvZoneHandlerInterface* zoneContainerClipboard() { return containerList().clipboard(); }
