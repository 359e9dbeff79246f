// The catalog entries of the reverbs.

#include "effects/catalog/CatalogFamilies.h"
#include "effects/time/HvReverb.h"

namespace {

// sox's reverb is a Freeverb tank too: the nearest settings to the active
// recipe (reverberance, HF damping, room scale, stereo depth, pre-delay, wet gain).
const SoxEffect kCombReverbSox{"reverb", "50 0 100 100 0 0", true};

EffectEntry combReverbEntry(const char* key, const char* description, EffectFactory create, unsigned operations) {
  EffectEntry entry;
  entry.key = key;
  entry.name = "Reverb";
  entry.description = description;
  entry.form = ConstructorForm::contextOnly;
  entry.create = create;
  entry.processOperations = operations;
  entry.recipes = {
      {"active", "--mix 0.5"},
      {"idle", "--mix 0"},
      {"feedback at 1", "--set Size=1 --mix 0.5"},
  };
  // Undamped combs at feedback 0.84 lose about 1.5 dB per pass of some
  // 35 ms: a full-scale burst is below −120 dBFS after about 2.6 s.
  entry.tailSeconds = 4.0;
  entry.sox = kCombReverbSox;
  return entry;
}

}  // namespace

void addReverbEntries(std::vector<EffectEntry>& entries) {
  entries.push_back(combReverbEntry("HvReverb",
                                    "Freeverb-style stereo reverb of eight combs and four all-passes per channel, "
                                    "linear mix, idles at mix 0",
                                    createFromContext<HvReverb>, kProcessFull | kProcessWet | kProcessFrame));
  entries.push_back(combReverbEntry("HvReverb2",
                                    "the comb and all-pass reverb with a Dry level and gliding wet, width and dry "
                                    "gains",
                                    createFromContext<HvReverb2>, kProcessFull | kProcessFrame));
}
