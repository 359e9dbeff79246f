// The catalog entries of the flangers, choruses and phasers.

#include "effects/catalog/CatalogFamilies.h"
#include "effects/time/HvChorus.h"
#include "effects/time/HvChorusTaln.h"
#include "effects/time/HvChorusTaln2.h"
#include "effects/time/HvChorusX.h"
#include "effects/time/HvFlanger.h"
#include "effects/time/HvFlangerTaln.h"
#include "effects/time/HvPhaser.h"
#include "effects/time/HvPhaser2.h"
#include "effects/time/HvShepherdPhaser.h"

namespace {

const EffectOption kRateModeOption{0, 0, 1, "Rate: 0 free running, 1 note values"};

// sox's own effects of the same kind, with settings near the active recipes.
const SoxEffect kSoxFlanger{"flanger", "0 2 50 71 0.5", true};
const SoxEffect kSoxChorus{"chorus", "0.7 0.9 55 0.4 0.25 2 -t", true};
const SoxEffect kSoxChorusTwoVoices{"chorus", "0.6 0.9 50 0.4 0.25 2 -t 60 0.32 0.4 1.3 -s", true};
const SoxEffect kSoxPhaser{"phaser", "0.8 0.74 3 0.4 0.5 -t", true};

EffectEntry entry(const char* key, const char* name, const char* description, ConstructorForm form,
                  EffectFactory create, unsigned operations, bool tempoListener) {
  EffectEntry e;
  e.key = key;
  e.name = name;
  e.description = description;
  e.form = form;
  e.create = create;
  e.processOperations = operations;
  e.tempoListener = tempoListener;
  return e;
}

}  // namespace

void addModulationEntries(std::vector<EffectEntry>& entries) {
  EffectEntry flanger =
      entry("HvFlanger", "Flanger", "stereo 256-sample feedback comb, its tap swept by a free or synced LFO",
            ConstructorForm::contextOnly, createFromContext<HvFlanger>, kProcessFull | kProcessWet, false);
  flanger.options = {kRateModeOption};
  flanger.recipes = {
      {"active", "--option 0=1 --set Rate=0.5 --mix 0.5"},
      {"idle", "--mix 0"},
      {"feedback at 1", "--set Rate=0.3 --set Feedback=1 --mix 0.5"},
  };
  // Each tail time is about three times what the active recipe takes to
  // fall below −120 dBFS after a burst at 44.1 kHz.
  flanger.tailSeconds = 0.5;
  flanger.sox = kSoxFlanger;
  entries.push_back(std::move(flanger));

  EffectEntry chorus =
      entry("HvChorus", "Chorus", "stereo chorus reading 512-sample lines at an LFO-swept delay (four LFO shapes)",
            ConstructorForm::contextOnly, createFromContext<HvChorus>, kProcessFull | kProcessWet, false);
  chorus.options = {kRateModeOption};
  // "Lfo Type" (index 2) holds a space: set by its index.
  chorus.recipes = {
      {"active", "--option 0=1 --set Rate=0.6 --set Depth=0.5 --set 2=0.3 --set Width=0.5 --mix 0.5"},
      {"idle", "--mix 0"},
  };
  chorus.tailSeconds = 0.1;
  chorus.sox = kSoxChorus;
  entries.push_back(std::move(chorus));

  EffectEntry phaser =
      entry("HvPhaser", "Phaser", "stereo phaser of 1 to 7 all-pass stages with feedback, free or synced sweep",
            ConstructorForm::withDefaultTable, createWithTable<HvPhaser>, kProcessFull | kProcessWet, true);
  phaser.options = {kRateModeOption};
  phaser.recipes = {
      {"active", "--option 0=1 --set Rate=0.4 --mix 1"},
      {"idle", "--mix 0"},
      {"feedback at 1", "--set Rate=0.3 --set Feedback=1 --mix 1"},
  };
  phaser.tailSeconds = 0.2;
  phaser.sox = kSoxPhaser;
  entries.push_back(std::move(phaser));

  EffectEntry flangerTaln =
      entry("HvFlangerTaln", "flanger", "interpolating stereo flanger on one-second lines, triangle sweep",
            ConstructorForm::contextOnly, createFromContext<HvFlangerTaln>, kProcessFull, false);
  flangerTaln.recipes = {
      {"active", "--mix 0.5"},
      {"idle", "--mix 0"},
      {"feedback at 1", "--set dpth=1 --mix 0.5"},
  };
  flangerTaln.tailSeconds = 0.5;
  flangerTaln.sox = kSoxFlanger;
  entries.push_back(std::move(flangerTaln));

  EffectEntry chorusTaln = entry("HvChorusTaln", "chorus",
                                 "stereo chorus of two taps per channel with feedback, tempo-synced triangle sweep",
                                 ConstructorForm::contextOnly, createFromContext<HvChorusTaln>, kProcessFull, true);
  chorusTaln.recipes = {
      {"active", "--mix 0.5"},
      {"idle", "--mix 0"},
      {"feedback at 1", "--set feed=1 --mix 0.5"},
  };
  chorusTaln.tailSeconds = 0.5;
  chorusTaln.sox = kSoxChorusTwoVoices;
  entries.push_back(std::move(chorusTaln));

  EffectEntry chorusTaln2 =
      entry("HvChorusTaln2", "hv_ct2", "stereo cascade chorus, two lines per channel, sine sweep at a note length",
            ConstructorForm::withTable, createWithTable<HvChorusTaln2>, kProcessFull, true);
  chorusTaln2.recipes = {
      {"active", "--set depth=0.3 --set feed=0.3 --mix 0.5"},
      {"idle", "--mix 0"},
      {"feedback at 1", "--set feed=1 --mix 0.5"},
  };
  chorusTaln2.tailSeconds = 0.25;
  chorusTaln2.sox = kSoxChorusTwoVoices;
  entries.push_back(std::move(chorusTaln2));

  EffectEntry chorusX =
      entry("HvChorusX", "HvChorusX", "four-tap chorus of the left input spread to stereo, narrowed by ster",
            ConstructorForm::withTable, createWithTable<HvChorusX>, kProcessFull, false);
  chorusX.recipes = {
      {"active", "--mix 0.5"},
      {"idle", "--mix 0"},
  };
  chorusX.tailSeconds = 0.1;
  chorusX.sox = kSoxChorusTwoVoices;
  entries.push_back(std::move(chorusX));

  EffectEntry chorusXStereo =
      entry("HvChorusXStereo", "HvChorusXStereo", "four-tap chorus, two taps per channel, channels kept apart",
            ConstructorForm::withTable, createWithTable<HvChorusXStereo>, kProcessFull, false);
  chorusXStereo.recipes = {
      {"active", "--mix 0.5"},
      {"idle", "--mix 0"},
  };
  chorusXStereo.tailSeconds = 0.1;
  chorusXStereo.sox = kSoxChorusTwoVoices;
  entries.push_back(std::move(chorusXStereo));

  EffectEntry phaser2 =
      entry("HvPhaser2", "HvPhaser2", "mono phaser of eight all-pass sections swept in pitch, fixed feedback",
            ConstructorForm::withTable, createWithTable<HvPhaser2>, kProcessFull, false);
  phaser2.recipes = {
      {"active", "--mix 1"},
      {"idle", "--mix 0"},
  };
  phaser2.tailSeconds = 0.25;
  phaser2.sox = kSoxPhaser;
  entries.push_back(std::move(phaser2));

  EffectEntry shepherd =
      entry("HvShepherdPhaser", "HvShepherdPhaser_", "mono barber-pole phaser: a frequency shifter in a feedback loop",
            ConstructorForm::withTable, createWithTable<HvShepherdPhaser>, kProcessFull, false);
  shepherd.recipes = {
      {"active", "--mix 1"},
      {"idle", "--mix 0"},
  };
  shepherd.tailSeconds = 1.0;
  // sox has no frequency shifter: its phaser is the nearest.
  shepherd.sox = {kSoxPhaser.effect, kSoxPhaser.arguments, false};
  entries.push_back(std::move(shepherd));
}
