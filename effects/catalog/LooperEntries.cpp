// The catalog entries of the loopers, reversers, repeater, beat stretcher, tape-stop and vinyl effects.
//
// Their "active" recipes put the mix at 1 and open the gate (or trigger, or
// start) after one block; "idle" leaves it shut. Effects that hold their
// material have a "release" that lets the tail test hear them ring out.

#include "effects/catalog/CatalogFamilies.h"
#include "effects/time/HvBeatStretcher.h"
#include "effects/time/HvLoop.h"
#include "effects/time/HvLooperX.h"
#include "effects/time/HvLooperX2.h"
#include "effects/time/HvRepeater.h"
#include "effects/time/HvReverseDelay.h"
#include "effects/time/HvReverserX.h"
#include "effects/time/HvScratchLooper.h"
#include "effects/time/HvTapeFingerX.h"
#include "effects/time/HvVinyl.h"

namespace {

// Opens the gate (a parameter setting follows) at the start of the second 200-frame block at 44.1 kHz.
const std::string kAfterOneBlock = "--at 0.0045:";

// What the four loopers share: a gated capture that holds until the gate closes, measured against sox's repeat.
EffectEntry looperEntry(const char* key, const char* name, const char* description) {
  EffectEntry entry;
  entry.key = key;
  entry.name = name;
  entry.description = description;
  entry.form = ConstructorForm::withDefaultTable;
  entry.tempoListener = true;
  // Closing the gate ends the playback at once; the input passes on its own.
  entry.tailSeconds = 0.5;
  entry.sox = {"repeat", "1", false};
  return entry;
}

EffectEntry loopEntry() {
  EffectEntry entry =
      looperEntry("HvLoop", "Looper", "loops the input after its start (or the two bars before it) at a signed speed");
  entry.form = ConstructorForm::contextOnly;
  entry.create = createFromContext<HvLoop>;
  entry.tempoListener = false;
  entry.options = {{0, 0, 2, "size: 0 free, 1 note lengths, 2 pitched"}};
  // Size 0.5 picks "1/8 T" among the note lengths. It has no gate and no stop: a new start over the
  // silence after the burst is its release.
  const std::string loop = "--option 0=1 --set Size=0.5 --set Direction=1 --set XFade=0";
  entry.recipes = {
      {"active", loop + " --mix 1 " + kAfterOneBlock + "start"},
      {"idle", loop + " --mix 0"},
      {"release", "--at 0:start"},
  };
  return entry;
}

EffectEntry looperXEntry() {
  EffectEntry entry = looperEntry("HvLooperX", "Looper",
                                  "loops a tempo-synced length from its gate through a speed-dependent low-pass");
  entry.create = createWithTable<HvLooperX>;
  // Size 0.6 picks "1\8".
  const std::string loop = "--set Size=0.6 --set Direction=1 --set XFade=0.2 --set Decay=1 --mix 1";
  entry.recipes = {
      {"active", loop + " " + kAfterOneBlock + "Gate=1"},
      {"idle", loop},
      {"release", "--at 0:Gate=0"},
  };
  return entry;
}

EffectEntry looperX2Entry() {
  EffectEntry entry = looperEntry("HvLooperX2", "Looper",
                                  "turns its gate into a train of repeats of the next bar, each faster and shorter");
  entry.create = createWithTable<HvLooperX2>;
  const std::string loop = "--set Size=0.6 --set Env=0.5 --set S.Chng=0.4 --set P.Chng=0.6 --mix 1";
  entry.recipes = {
      {"active", loop + " " + kAfterOneBlock + "Gate=1"},
      {"idle", loop},
      {"release", "--at 0:Gate=0"},
  };
  return entry;
}

EffectEntry scratchEntry() {
  EffectEntry entry = looperEntry("HvScratchLooper", "ScratchLooper",
                                  "scratches the last two beats back and forth from its gate, like a hand on a record");
  entry.create = createWithTable<HvScratchLooper>;
  // The spins and slopes have spaces in their names: set by index.
  const std::string scratch = "--set Size=1 --set 1=0.5 --set 2=0.5 --set 3=0.5 --set 4=0.5 --mix 1";
  entry.recipes = {
      {"active", scratch + " " + kAfterOneBlock + "Gate=1"},
      {"idle", scratch},
      {"release", "--at 0:Gate=0"},
  };
  return entry;
}

EffectEntry reverserEntry(const char* key, EffectFactory create, const char* description) {
  EffectEntry entry;
  entry.key = key;
  entry.name = "Reverser";
  entry.description = description;
  entry.form = ConstructorForm::withDefaultTable;
  entry.create = create;
  entry.tempoListener = true;
  // Size 0.87 picks "1\2": segments of two beats.
  entry.recipes = {
      {"active", "--set Size=0.87 --set XFade=0.2 --set dec=1 --mix 1 " + kAfterOneBlock + "trig=1"},
      {"idle", "--set Size=0.87 --set XFade=0.2 --set dec=1 --mix 1"},
  };
  // The segment that holds the burst's end plays it back within a second;
  // the next one reverses the silence after it.
  entry.tailSeconds = 3.0;
  entry.sox = {"reverse", "", false};
  return entry;
}

EffectEntry tapeStopEntry() {
  EffectEntry entry;
  entry.key = "HvTapeFingerX";
  entry.name = "Tapefinger";
  entry.description = "records the input onto a tape that a hand brings to a stop over a tempo-synced time";
  entry.form = ConstructorForm::withDefaultTable;
  entry.create = createWithTable<HvTapeFingerX>;
  entry.tempoListener = true;
  entry.options = {{0, 0, 1, "0 the dry share after the stop, 1 the whole input"}};
  entry.unnamedParameters = {2};
  // Time 0 is the longest value, a bar: the tape stops over two seconds. The trigger has no name.
  entry.recipes = {
      {"active", "--option 0=1 --set Time=0 --set Slope=0.5 --mix 1 " + kAfterOneBlock + "2=1"},
      {"idle", "--option 0=1 --set Time=0 --set Slope=0.5 --mix 0"},
  };
  // The stop ends two seconds after it began; then the input passes alone.
  entry.tailSeconds = 2.5;
  entry.sox = {"speed", "0.5", false};
  return entry;
}

EffectEntry vinylEntry() {
  EffectEntry entry;
  entry.key = "HvVinyl";
  entry.name = "vinyl";
  entry.description = "the pitch wobble of a warped record: a delay swinging under a tempo-synced, shaped sine";
  entry.form = ConstructorForm::withDefaultTable;
  entry.create = createWithTable<HvVinyl>;
  entry.tempoListener = true;
  // A wobble of one bar (0.5 Hz at 120 BPM) swinging up to 30 ms, as the chorus below does.
  entry.recipes = {
      {"active", "--set speed=0 --set size=0.1714 --set slope=0.2 --set g=0 --mix 1 " + kAfterOneBlock + "g=1"},
      {"idle", "--set speed=0 --set size=0.1714 --set slope=0.2 --set g=0 --mix 0"},
  };
  entry.tailSeconds = 1.0;
  entry.sox = {"chorus", "0.7 0.9 20 0.9 0.5 10 -s", true};
  return entry;
}

EffectEntry repeaterEntry() {
  EffectEntry entry;
  entry.key = "HvRepeater";
  entry.name = "HvRepeater";
  entry.description = "captures a tempo-synced slice at its gate and adds it back pass after pass, each quieter";
  entry.form = ConstructorForm::withDefaultTable;
  entry.create = createWithTable<HvRepeater>;
  entry.tempoListener = true;
  // Size 0.4 picks "1\8": sixteen passes of a quarter of a second after the slice.
  const std::string slice = "--set Size=0.4 --set Repeats=1 --set Dry=1 --mix 1 ";
  entry.recipes = {
      {"active", slice + "--set Feedback=0.5 " + kAfterOneBlock + "Gate=1"},
      {"idle", slice + "--set Feedback=0.5"},
      {"feedback at 1", slice + "--set Feedback=1 " + kAfterOneBlock + "Gate=1"},
  };
  // The passes end 4.25 s after the gate opened; then the input passes alone.
  entry.tailSeconds = 4.5;
  entry.sox = {"repeat", "1", false};
  return entry;
}

EffectEntry stretcherEntry() {
  EffectEntry entry;
  entry.key = "HvBeatStretcher";
  entry.name = "Stretcher";
  entry.description = "slows the music down from its gate without changing its pitch, in cross-faded grains";
  entry.form = ConstructorForm::withDefaultTable;
  entry.create = createWithTable<HvBeatStretcher>;
  entry.tempoListener = true;
  const std::string grains = "--set Amount=0.5 --set Grainsize=0.5 --set XFade=0.2 --mix 1";
  entry.recipes = {
      {"active", grains + " " + kAfterOneBlock + "Gate=1"},
      {"idle", grains},
      {"release", "--at 0:Gate=0"},
  };
  // It loops its two bars until the gate closes; then the input passes alone.
  entry.tailSeconds = 0.5;
  entry.sox = {"tempo", "0.5", false};
  return entry;
}

EffectEntry reverseDelayEntry() {
  EffectEntry entry;
  entry.key = "HvReverseDelay";
  entry.name = "HvEffect unspecified";  // the class keeps the base's name, and its parameter the base's
  entry.description = "plays each segment of a share of four beats backwards, one segment late";
  entry.form = ConstructorForm::contextOnly;
  entry.create = createFromContext<HvReverseDelay>;
  entry.tempoListener = true;
  entry.unnamedParameters = {0};
  // Segments of a beat; it needs no gate.
  entry.recipes = {
      {"active", "--set 0=0.25 --mix 1"},
      {"idle", "--set 0=0.25 --mix 0"},
  };
  // The burst comes back reversed one segment after it was recorded, then the stores play the silence.
  entry.tailSeconds = 2.0;
  entry.sox = {"reverse", "", false};
  return entry;
}

}  // namespace

void addLooperEntries(std::vector<EffectEntry>& entries) {
  entries.push_back(loopEntry());
  entries.push_back(looperXEntry());
  entries.push_back(looperX2Entry());
  entries.push_back(scratchEntry());
  entries.push_back(reverserEntry("HvReverserX", createWithTable<HvReverserX>,
                                  "plays the newest input backwards in tempo-synced segments, its level falling"));
  entries.push_back(reverserEntry("HvReverserX2", createWithTable<HvReverserX2>,
                                  "captures a tempo-synced segment, then plays each one backwards from full level"));
  entries.push_back(reverseDelayEntry());
  entries.push_back(repeaterEntry());
  entries.push_back(stretcherEntry());
  entries.push_back(tapeStopEntry());
  entries.push_back(vinylEntry());
}
