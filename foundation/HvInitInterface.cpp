#include "foundation/HvInitInterface.h"

#include "foundation/HvSystemInfo.h"

HvInitInterface::HvInitInterface(int id, bool unregistered) : id(id), unregistered(unregistered) {}

HvInitInterface::~HvInitInterface() { unregister(); }

void HvInitInterface::copy(int, int) {}
void HvInitInterface::paste(int, int) {}
void HvInitInterface::rotateLeft(int, int) {}
void HvInitInterface::rotateRight(int, int) {}

void HvInitInterface::registerWith(HvSystemInfo* system) {
  if (unregistered || system == nullptr || registeredWith != nullptr) return;
  system->addLane(this);
  registeredWith = system;
}

void HvInitInterface::unregister() {
  if (registeredWith == nullptr) return;
  registeredWith->removeLane(this);
  registeredWith = nullptr;
}

void HvInitInterface::takeKeysFrom(const HvInitInterface& lane) {
  id = lane.id;
  laneKey = lane.laneKey;
  copyKey = lane.copyKey;
}
