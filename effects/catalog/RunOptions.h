#pragma once
// The settings of one run of an effect, as pelkor-fx's run options write
// them and as the catalog's recipes are written: options, sync mode, note-
// value table, parameter values (by printed name or index), timed actions,
// tempo, mix, tail, block length and process operation. Parsing checks what
// needs no effect; EffectRig checks the rest against the effect it builds.

#include <optional>
#include <string>
#include <vector>

#include "effects/base/BlockRunner.h"
#include "effects/catalog/EffectEntry.h"
#include "foundation/HvSystemInfo.h"

class NoteValueSplit;

/** The note-value table handed to the constructor. */
enum class TableChoice { none, bar, whole, half };

/** The global table of `choice`; null for none. */
const NoteValueSplit* noteValueTableFor(TableChoice choice);

/** A parameter value as written: NAME (the printed name or the index) and the value, 0..1. */
struct ParameterSetting {
  std::string name;
  float value = 0.0f;
};

/** An option value: setOption(which, value). */
struct OptionSetting {
  int which = 0;
  int value = 0;
};

/** An action at a time: a parameter value, a tempo, start or stop. */
struct TimedAction {
  enum class Kind { parameter, tempo, start, stop };
  double seconds = 0.0;
  Kind kind = Kind::parameter;
  ParameterSetting setting;  ///< for parameter
  double bpm = 120.0;        ///< for tempo
};

/** Lowest tempo a run accepts, in BPM (the context's own floor). */
inline constexpr double kLowestRunTempo = HvSystemInfo::kLowestTempo;
/** The tempo a run must stay below, in BPM (the context takes none from it on). */
inline constexpr double kRunTempoCeiling = HvSystemInfo::kTempoCeiling;
/** Longest block a run accepts, in frames. */
inline constexpr int kLongestRunBlock = 1 << 20;
/** Longest tail, and latest timed action, a run accepts, in seconds. */
inline constexpr double kLongestRunSeconds = 86400.0;

/** Everything one run sets, in the order it is applied; defaults as a plain run. */
struct RunOptions {
  std::vector<OptionSetting> options;       ///< --option WHICH=VALUE, in order
  std::optional<int> syncMode;              ///< --sync 0..3
  std::optional<TableChoice> table;         ///< --table; none when not given
  std::vector<ParameterSetting> sets;       ///< --set NAME=VALUE, in order
  std::vector<TimedAction> timed;           ///< --at, in order
  double tempo = 120.0;                     ///< --tempo, 45 to below 500
  std::optional<float> mix = 0.5f;          ///< --mix V, or none to skip setMix
  double tailSeconds = 0.0;                 ///< --tail
  std::optional<int> blockFrames;           ///< --block; the tick length when not given
  ProcessOperation process = ProcessOperation::full;  ///< --process
  bool quiet = false;                       ///< --quiet
};

/** Parses run options (everything after IN and OUT), appending to `options`; "" or the usage error. */
std::string parseRunOptions(const std::vector<std::string>& arguments, RunOptions& options);

/** A recipe's options split at spaces. */
std::vector<std::string> recipeArguments(const EffectRecipe& recipe);

/** Replaces each "--recipe NAME" in `arguments` by that recipe's options; "" or the usage error. */
std::string expandRecipes(const EffectEntry& entry, std::vector<std::string>& arguments);

/** The settings of `recipe` of `entry`, parsed; a recipe that does not parse is a fault of the catalog (std::logic_error). */
RunOptions recipeOptions(const EffectEntry& entry, const std::string& recipe);
