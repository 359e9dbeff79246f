#pragma once
// One entry of the effect catalog: what a program needs to know to build,
// drive, test and measure one effect class without knowing the class: its
// key and names, how to construct it, which process operations it has,
// whether it follows the tempo, its options, its recipes (settings written as
// pelkor-fx run options), how long its tail lasts and the sox effect to
// measure it against. Entries are built once and only read.

#include <memory>
#include <string>
#include <vector>

#include "effects/base/EffectForms.h"

class HvEffect;
class HvSystemInfo;
class NoteValueSplit;

/** The process operations an effect implements (an override that does nothing counts as absent). */
enum ProcessOperationFlags : unsigned {
  kProcessFull = 1u << 0,   ///< process
  kProcessWet = 1u << 1,    ///< processWet
  kProcessFrame = 1u << 2,  ///< processFrame
};

/** Builds the class on `context`; `table` is passed on to forms 2 and 3 and ignored by form 1. May throw std::bad_alloc. */
using EffectFactory = std::unique_ptr<HvEffect> (*)(int id, HvSystemInfo* context, const NoteValueSplit* table);

/** An option the effect's setOption understands: `which`, its values lowest..highest and what they mean. */
struct EffectOption {
  int which = 0;
  int lowest = 0;
  int highest = 0;
  std::string text;  ///< e.g. "0 free running, 1 note values"
};

/**
 * A named set of settings in pelkor-fx's run options ("--set Feedback=0.3
 * --mix 0.5"), split at spaces: every entry has "active" and "idle", and
 * "feedback at 1" where it has a feedback. Effects that hold their material
 * until told (loopers) also have "release": timed actions ("--at 0:Gate=0"),
 * their times counted from the end of the tail test's burst, that let the
 * active recipe ring out. A parameter whose name holds a space is set by its
 * index.
 */
struct EffectRecipe {
  std::string name;
  std::string options;
};

/** The sox effect that does the nearest thing, with its arguments for the active recipe. */
struct SoxEffect {
  std::string effect;     ///< e.g. "echo"
  std::string arguments;  ///< e.g. "0.8 0.88 1125 0.297"
  bool counterpart = false;  ///< true: it does the same job (the 1.5× cost goal applies); false: only the nearest
};

/** The catalog's record of one effect class. */
struct EffectEntry {
  std::string key;          ///< the class name, unique ("HvDelay16")
  std::string name;         ///< the class's name literal, as getName answers ("Delay16")
  std::string description;  ///< one line for `pelkor-fx list`
  ConstructorForm form = ConstructorForm::contextOnly;
  EffectFactory create = nullptr;
  unsigned processOperations = kProcessFull;  ///< ProcessOperationFlags
  bool tempoListener = false;  ///< enters itself in the context's tempo-listener list
  std::vector<EffectOption> options;
  /** Parameters the class leaves with the base's name, "no name set" (the tape-stop's trigger). */
  std::vector<int> unnamedParameters;
  std::vector<EffectRecipe> recipes;
  /** Seconds after a 0.5 s burst (counted from its "release", for effects that hold) by which the active recipe's output is below −120 dBFS. */
  double tailSeconds = 1.0;
  SoxEffect sox;
};

/** The factory of a class built as (id, context). */
template <class Effect>
std::unique_ptr<HvEffect> createFromContext(int id, HvSystemInfo* context, const NoteValueSplit*) {
  return std::make_unique<Effect>(id, context);
}

/** The factory of a class built as (id, context, table), forms 2 and 3. */
template <class Effect>
std::unique_ptr<HvEffect> createWithTable(int id, HvSystemInfo* context, const NoteValueSplit* table) {
  return std::make_unique<Effect>(id, context, table);
}
