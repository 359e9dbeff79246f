#include "effects/catalog/EffectCatalog.h"

#include "effects/catalog/CatalogFamilies.h"

const std::vector<EffectEntry>& effectCatalog() {
  static const std::vector<EffectEntry> entries = [] {
    std::vector<EffectEntry> all;
    addBuiltinEntries(all);
    addDelayEntries(all);
    addModulationEntries(all);
    addReverbEntries(all);
    addLooperEntries(all);
    addFilterBankEntries(all);
    return all;
  }();
  return entries;
}

const EffectEntry* findEffectEntry(std::string_view key) {
  for (const EffectEntry& entry : effectCatalog()) {
    if (entry.key == key) return &entry;
  }
  return nullptr;
}

const EffectRecipe* findRecipe(const EffectEntry& entry, std::string_view name) {
  for (const EffectRecipe& recipe : entry.recipes) {
    if (recipe.name == name) return &recipe;
  }
  return nullptr;
}
