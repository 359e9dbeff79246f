// The catalog entries of the filter bank and the filters beside it.

#include "effects/catalog/CatalogFamilies.h"
#include "effects/filterbank/HvFUMFilter.h"

void addFilterBankEntries(std::vector<EffectEntry>& entries) {
  EffectEntry filter;
  filter.key = "HvFUMFilter";
  filter.name = "filter";
  filter.description =
      "filter bank of twenty networks: state-variable stages read from two breakpoint grids, combs, sample and hold";
  filter.form = ConstructorForm::withTable;
  filter.create = createWithTable<HvFUMFilter>;
  filter.processOperations = kProcessFull;
  filter.tempoListener = false;
  // "cut" must move from its default for the filter to follow it; the
  // defaults select single type 1, two high-pass stages at full resonance.
  // The comb (type 6) holds the only feedback, −res^0.84.
  filter.recipes = {
      {"active", "--set cut=0.5 --mix 1"},
      {"idle", "--mix 0"},
      {"feedback at 1", "--set res=1 --set ft10=0.6 --set cut=0.5 --mix 0.5"},
  };
  // The second stage rings at a Q of about 8 near 2.5 kHz: gone in a few
  // milliseconds.
  filter.tailSeconds = 0.5;
  filter.sox = {"highpass", "-2 2636 7.7q", true};
  entries.push_back(std::move(filter));
}
