#pragma once
// The registration list of the catalog: each family of effects adds its
// entries from a file of its own, in the order they are listed, so families
// join the catalog without touching each other's files. effectCatalog()
// calls these in the order declared here.

#include <vector>

#include "effects/catalog/EffectEntry.h"

/** The plug-in's own delay (BuiltinEntries.cpp). */
void addBuiltinEntries(std::vector<EffectEntry>& entries);
/** The delays of the time-based effects (DelayEntries.cpp). */
void addDelayEntries(std::vector<EffectEntry>& entries);
/** Flangers, choruses and phasers (ModulationEntries.cpp). */
void addModulationEntries(std::vector<EffectEntry>& entries);
/** Reverbs, the spring reverb among them (ReverbEntries.cpp). */
void addReverbEntries(std::vector<EffectEntry>& entries);
/** Loopers, reversers, the repeater, the beat stretcher, tape and vinyl effects (LooperEntries.cpp). */
void addLooperEntries(std::vector<EffectEntry>& entries);
/** The filter bank and the filters beside it (FilterBankEntries.cpp). */
void addFilterBankEntries(std::vector<EffectEntry>& entries);
