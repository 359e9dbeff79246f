// The note-value functions in the form that takes the plug-in's context:
// they read its samples per quarter note (and, for free times, its rate).

#include "foundation/HvSystemInfo.h"
#include "foundation/NoteValueList.h"
#include "foundation/NoteValueTables.h"

int NoteValueList::samplesAt(const HvSystemInfo* system, int i) const {
  return system != nullptr ? samplesAt(system->samplesPerBeat, i) : 0;
}

unsigned int NoteValueList::samplesForValue(const HvSystemInfo* system, float v) const {
  return system != nullptr ? samplesForValue(system->samplesPerBeat, v) : 0u;
}

double masterSamples(const HvSystemInfo* system, int i) {
  return system != nullptr ? masterSamples(system->samplesPerBeat, i) : 0.0;
}

int syncedSamples(int mode, const HvSystemInfo* system, float v) {
  return system != nullptr ? syncedSamples(mode, system->samplesPerBeat, system->sampleRate, v) : 0;
}
