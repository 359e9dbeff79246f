// The catalog entries of the reverbs.

#include "effects/catalog/CatalogFamilies.h"

void addReverbEntries(std::vector<EffectEntry>& /*entries*/) {}
