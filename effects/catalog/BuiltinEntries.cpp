// The catalog entry of the plug-in's own delay.

#include "effects/builtin/HvDelay16.h"
#include "effects/catalog/CatalogFamilies.h"

void addBuiltinEntries(std::vector<EffectEntry>& entries) {
  EffectEntry delay;
  delay.key = "HvDelay16";
  delay.name = "Delay16";
  delay.description = "stereo delay of 1 to 16 sixteenths per channel with soft-clipped feedback";
  delay.form = ConstructorForm::withTable;
  delay.create = createWithTable<HvDelay16>;
  delay.processOperations = kProcessFull;
  delay.tempoListener = true;
  delay.recipes = {
      {"active", "--set Feedback=0.3 --mix 0.5"},
      {"idle", "--mix 0"},
      {"feedback at 1", "--set Feedback=1 --mix 0.5"},
  };
  // Nine sixteenths at 120 BPM are 1.125 s; each echo is 0.297 of the one
  // before, so a full-scale burst is below −120 dBFS after about twelve.
  delay.tailSeconds = 15.0;
  delay.sox = {"echo", "0.8 0.88 1125 0.297", true};
  entries.push_back(std::move(delay));
}
