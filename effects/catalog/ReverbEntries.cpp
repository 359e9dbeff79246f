// The catalog entries of the reverbs.

#include "effects/catalog/CatalogFamilies.h"
#include "effects/springreverb/HvSpringTime.h"
#include "effects/time/HvReverb.h"
#include "effects/time/RevOstroweEco.h"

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

EffectEntry networkReverbEntry(const char* key, const char* description, EffectFactory create, bool gated) {
  const std::string open = gated ? "--set Input=1 " : "";
  EffectEntry entry;
  entry.key = key;
  entry.name = "Reverb HQ";
  entry.description = description;
  entry.form = ConstructorForm::withTable;
  entry.create = create;
  entry.processOperations = kProcessFull;
  // "Reverb Time" holds a space: it is set by its index.
  entry.recipes = {
      {"active", open + "--mix 0.5"},
      {"idle", gated ? "--set Input=0 --mix 0" : "--mix 0"},
      {"feedback at 1", open + "--set 1=1 --set Reflectivity=1 --mix 0.5"},
  };
  entry.tailSeconds = 8.0;
  entry.sox = {"reverb", "50 50 100 100 0 0", true};
  return entry;
}

EffectEntry springEntry() {
  EffectEntry entry;
  entry.key = "HvSpringTime";
  entry.name = "springtime";
  entry.description =
      "mono spring reverb: three prime-length all-pass sections and a delay in a loop, 128 dispersion stages "
      "(the chirp), low and high cut; right output silent";
  entry.form = ConstructorForm::withTable;
  entry.create = createWithTable<HvSpringTime>;
  entry.processOperations = kProcessFull;
  entry.recipes = {
      {"active", "--mix 0.5"},
      {"idle", "--mix 0"},
      {"feedback at 1", "--set decay=1 --mix 0.5"},
  };
  // The loop gain is set for one pass of the first section's line (1,103
  // samples at the defaults) while a pass runs through all four lines (some
  // 2,800): the tail falls about 7 dB a second, below −120 dBFS after some
  // 12.7 s.
  entry.tailSeconds = 14.0;
  // sox has no spring: its reverb, small and mono, is the nearest.
  entry.sox = {"reverb", "50 50 30 0 0 0", false};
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
  entries.push_back(networkReverbEntry("RevOstroweEco",
                                      "room reverb of an eight-lane feedback delay network with prime line lengths; "
                                      "room size, decay time and reflectivity, gliding mix",
                                      createWithTable<RevOstroweEco>, false));
  entries.push_back(networkReverbEntry("RevOstroweEcoShot",
                                       "the network room reverb with an input gate (the tail rings on when it "
                                       "closes) and an immediate dry/wet blend",
                                       createWithTable<RevOstroweEcoShot>, true));
  entries.push_back(springEntry());
}
