// The catalog entries of the loopers, reversers, repeater, beat stretcher, tape-stop and vinyl effects.

#include "effects/catalog/CatalogFamilies.h"

void addLooperEntries(std::vector<EffectEntry>& /*entries*/) {}
