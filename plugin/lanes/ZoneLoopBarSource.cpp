#include "plugin/lanes/ZoneLoopBarSource.h"

bool ZoneLoopBarSource::readLoopBar(int group, int pattern, float& firstStep, float& lastStep) {
  if (group < 0 || group >= kLoopBarGroupCount) return false;
  HvFloatZoneContainer* container = containers[static_cast<size_t>(group)];
  if (container == nullptr) return false;
  container->setEditIndex(pattern);
  container->setCurrentIndex(pattern);
  const HvFloatZoneHandler* handler = container->currentHandler();
  if (handler == nullptr) return false;
  firstStep = handler->lowKeys[0].load(std::memory_order_relaxed);
  lastStep = handler->highKeys[0].load(std::memory_order_relaxed);
  return true;
}
