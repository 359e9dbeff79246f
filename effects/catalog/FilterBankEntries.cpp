// The catalog entries of the filter bank and the filters beside it.

#include "effects/catalog/CatalogFamilies.h"

void addFilterBankEntries(std::vector<EffectEntry>& /*entries*/) {}
