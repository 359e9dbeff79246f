// The catalog entries of the delays of the time-based effects.
//
// Their "active" recipes put the mix at 1 (the delayed signal alone, where
// the class's mix allows) with a moderate feedback; "idle" sets the mix to
// 0; "feedback at 1" turns the feedback to its top.

#include "effects/catalog/CatalogFamilies.h"
#include "effects/time/HvDelay.h"
#include "effects/time/HvDoubleDelay.h"
#include "effects/time/HvFilterDelayTaln.h"
#include "effects/time/HvLevelDelay.h"
#include "effects/time/HvPitchDelay.h"
#include "effects/time/HvTonalDelay.h"

namespace {

EffectEntry stereoDelayEntry() {
  EffectEntry entry;
  entry.key = "HvDelay";
  entry.name = "Delay";
  entry.description = "stereo delay of up to a bar whose time glides like tape, with high-pass and cross-feed";
  entry.form = ConstructorForm::contextOnly;
  entry.create = createFromContext<HvDelay>;
  entry.processOperations = kProcessFull | kProcessWet;
  entry.tempoListener = true;
  entry.options = {{0, 0, 2, "time mode: 0 free fraction of the bar, 1 note lengths, 2 pitch"},
                   {-1, 0, 1, "glide: 0 the time jumps, 1 it glides"}};
  // Delay 0.1 is a tenth of the bar: 8,819 samples (0.2 s) at 120 BPM.
  const std::string time = "--set Delay=0.1 --set Width=0.3 --set Cutoff=0.2 ";
  entry.recipes = {
      {"active", time + "--set Feedback=0.3 --mix 1"},
      {"idle", time + "--set Feedback=0.3 --mix 0"},
      {"feedback at 1", time + "--set Feedback=1 --mix 1"},
  };
  // Each echo is 0.294 of the one before, every 0.2 s: twelve echoes take a
  // full-scale burst below −120 dBFS, after the head has glided to the time.
  entry.tailSeconds = 4.0;
  entry.sox = {"echo", "1 1 200 0.294", true};
  return entry;
}

EffectEntry tonalDelayEntry() {
  EffectEntry entry;
  entry.key = "HvTonalDelay";
  entry.name = "Delay";
  entry.description = "stereo delay tuned to the period of a MIDI note: a gliding comb with high-pass and clipper";
  entry.form = ConstructorForm::contextOnly;
  entry.create = createFromContext<HvTonalDelay>;
  entry.processOperations = kProcessFull;
  entry.options = {{-1, 0, 1, "glide: 0 the note jumps, 1 it glides"}};
  // Delay 0.5 is MIDI note 63 (311 Hz), a period of 141 samples at 44.1 kHz.
  const std::string note = "--set Delay=0.5 --set Width=0.2 --set Cutoff=0.3 --set Level=1 ";
  entry.recipes = {
      {"active", note + "--set Feedback=0.5 --mix 1"},
      {"idle", note + "--set Feedback=0.5 --mix 0"},
      {"feedback at 1", note + "--set Feedback=1 --mix 1"},
  };
  // A loop gain of 0.485 every 3.2 ms: the comb rings out within a tenth of a second.
  entry.tailSeconds = 1.0;
  entry.sox = {"echo", "1 1 3.2 0.485", true};
  return entry;
}

EffectEntry doubleDelayEntry() {
  EffectEntry entry;
  entry.key = "HvDoubleDelay";
  entry.name = "Doubledelay";
  entry.description = "stereo delay of two beat divisions, the left a little longer, each line feeding itself";
  entry.form = ConstructorForm::withTable;
  entry.create = createWithTable<HvDoubleDelay>;
  entry.tempoListener = true;
  // The default times: a sixteenth of a beat on the right (31 ms at 120 BPM),
  // an eighth and 32 samples on the left (63 ms).
  entry.recipes = {
      {"active", "--set Feedback=0.5 --mix 1"},
      {"idle", "--set Feedback=0.5 --mix 0"},
      {"feedback at 1", "--set Feedback=1 --mix 1"},
  };
  // A loop gain of 0.4 every 31 and 63 ms: below −120 dBFS within a second.
  entry.tailSeconds = 2.0;
  entry.sox = {"echo", "1 1 31.25 0.4 63.2 0.4", true};
  return entry;
}

EffectEntry levelDelayEntry() {
  EffectEntry entry;
  entry.key = "HvLevelDelay";
  entry.name = "Talndelay";
  entry.description = "stereo delay of one beat division with feedback, cross-feed and saturation into both lines";
  entry.form = ConstructorForm::withTable;
  entry.create = createWithTable<HvLevelDelay>;
  entry.tempoListener = true;
  // Time_Le 0.4 is half a beat (0.25 s at 120 BPM); the dry input passes at full level.
  const std::string time = "--set Time_Le=0.4 --set diff=0.5 --set dry=1 ";
  entry.recipes = {
      {"active", time + "--set Feedbac=0.5 --mix 1"},
      {"idle", time + "--set Feedbac=0.5 --mix 0"},
      {"feedback at 1", time + "--set Feedbac=1 --set diff=1 --mix 1"},
  };
  // Each line keeps 0.395 of itself and hears 0.095 of the other every quarter second.
  entry.tailSeconds = 6.0;
  entry.sox = {"echo", "1 1 250 0.49", true};
  return entry;
}

EffectEntry pitchDelayEntry() {
  EffectEntry entry;
  entry.key = "HvPitchDelay";
  entry.name = "Delay16";
  entry.description = "pitch shifter of two windowed grains drifting through an eighth-beat line, with filtered feedback";
  entry.form = ConstructorForm::withTable;
  entry.create = createWithTable<HvPitchDelay>;
  entry.tempoListener = true;
  // Delay_Left 0.736842 is a ratio of 1.5, a fifth up; the triangle window.
  const std::string shift = "--set Delay_Left=0.736842 --set Delay_Right=0.8 ";
  entry.recipes = {
      {"active", shift + "--set Feedback=0.3 --mix 1"},
      {"idle", shift + "--set Feedback=0.3 --mix 0"},
      {"feedback at 1", shift + "--set Feedback=1 --mix 1"},
  };
  // The feedback keeps 0.29 of each grain (62.5 ms at 120 BPM): gone within a second.
  entry.tailSeconds = 2.0;
  // A grain delay has no sox counterpart; the nearest is its pitch shift.
  entry.sox = {"pitch", "702", false};
  return entry;
}

EffectEntry filterDelayEntry() {
  EffectEntry entry;
  entry.key = "HvFilterDelayTaln";
  entry.name = "filterdelay";
  entry.description = "tempo-synced stereo delay through a resonant filter blended from low-pass towards high-pass";
  entry.form = ConstructorForm::withTable;
  entry.create = createWithTable<HvFilterDelayTaln>;
  // The default Size, without a table, is 2/3 of a beat: 1/3 s at 120 BPM.
  entry.recipes = {
      {"active", "--set Feedback=0.5 --mix 1"},
      {"idle", "--set Feedback=0.5 --mix 0"},
      {"feedback at 1", "--set Feedback=1 --mix 1"},
  };
  // Each repeat keeps 0.45 of the last, every third of a second.
  entry.tailSeconds = 8.0;
  entry.sox = {"echo", "1 1 333.3 0.45", true};
  return entry;
}

}  // namespace

void addDelayEntries(std::vector<EffectEntry>& entries) {
  entries.push_back(stereoDelayEntry());
  entries.push_back(tonalDelayEntry());
  entries.push_back(doubleDelayEntry());
  entries.push_back(levelDelayEntry());
  entries.push_back(pitchDelayEntry());
  entries.push_back(filterDelayEntry());
}
