// The catalog entries of the flangers, choruses and phasers.

#include "effects/catalog/CatalogFamilies.h"

void addModulationEntries(std::vector<EffectEntry>& /*entries*/) {}
