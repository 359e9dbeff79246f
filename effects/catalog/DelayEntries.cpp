// The catalog entries of the delays of the time-based effects.

#include "effects/catalog/CatalogFamilies.h"

void addDelayEntries(std::vector<EffectEntry>& /*entries*/) {}
