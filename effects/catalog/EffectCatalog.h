#pragma once
// The effect catalog: one entry per effect class of the library, for the
// runner pelkor-fx, the tests that run over every effect and the
// benchmarks. Built on first use (which allocates), then only read.

#include <string_view>
#include <vector>

#include "effects/catalog/EffectEntry.h"

/** Every entry, family by family in the order of CatalogFamilies.h. */
const std::vector<EffectEntry>& effectCatalog();

/** The entry with `key`, or null. */
const EffectEntry* findEffectEntry(std::string_view key);

/** The recipe `name` of `entry`, or null. */
const EffectRecipe* findRecipe(const EffectEntry& entry, std::string_view name);
