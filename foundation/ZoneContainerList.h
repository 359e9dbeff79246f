#pragma once
// The process-wide list of zone handler containers and the container
// clipboard (the container last given `copyZones`). Both are built on first
// use and live until the process ends; every call takes the list's lock, so
// they belong to the user-interface side, never the audio thread.

#include <vector>

class HvZoneHandlerInterface;

/** Appends `container` (its zone interface) to the list. */
void joinZoneContainerList(HvZoneHandlerInterface* container);
/** Erases `container` from the list and clears the clipboard when it names it. */
void leaveZoneContainerList(HvZoneHandlerInterface* container);
/** A copy of the list, in construction order. */
std::vector<HvZoneHandlerInterface*> zoneContainers();
/** Makes `container` the container clipboard. */
void setZoneContainerClipboard(HvZoneHandlerInterface* container);
/** The container clipboard, or null (also once the container it named is gone). */
HvZoneHandlerInterface* zoneContainerClipboard();
