#pragma once
// The commands of pelkor-fx: each prints what it shows to standard output,
// its one error line to standard error, and answers the exit status (0 done,
// 1 failure at run time, 2 usage).

#include "apps/pelkor-fx/CommandLine.h"

namespace pelkor_fx {

inline constexpr int kExitFailure = 1;
inline constexpr int kExitUsage = 2;

/** Key, name, parameter count and description of every catalog entry. */
int listEffects();
/** The parameters, options and recipes of the line's effect. */
int showParameters(const CommandLine& line);
/** Runs IN through the line's effect into OUT. */
int runEffect(const CommandLine& line);
/** Reads IN and writes OUT as run does, through no effect. */
int copyAudio(const CommandLine& line);

}  // namespace pelkor_fx
