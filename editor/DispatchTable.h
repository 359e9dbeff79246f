#pragma once
// The rows of the control dispatch: for every tag that has one, how the
// control's value becomes what the plug-in receives and where it goes.
// Pure data, any thread.

#include <cstddef>

/** How a row passes a control's value on. */
enum class DispatchRule {
  automated,  ///< v x scale through setParameterAutomated (the host records it)
  parameter,  ///< v x scale through setParameter
  mouseArea,  ///< the area's six values into the plug-in's record first, then v through setParameter
  command,    ///< the editor's own command
};

/** One row: the tag, its rule and the factor an automated or parameter row multiplies by. */
struct DispatchRow {
  long tag;
  DispatchRule rule;
  double scale = 1.0;
};

/**
 * The factors of the scaled rows: a two-state button, three states, menus of
 * 6, 10, 34 and 130 entries. They are the decimals themselves and the
 * product is rounded to a 32-bit float once (3 entries of six give the float
 * nearest 0.50003001; with the factor rounded first it would be one step above).
 */
inline constexpr double kTwoStateScale = 0.5;
inline constexpr double kThreeStateScale = 0.33333334;
inline constexpr double kSixEntryScale = 0.16667667;    // 1/6 + 0.00001
inline constexpr double kTenEntryScale = 0.10001;       // 1/10 + 0.00001
inline constexpr double kScaleMenuScale = 0.029421765;  // 1/34 + 0.00001
inline constexpr double kTargetMenuScale = 0.0077023078;  // 1/130 + 0.00001

/** The row of `tag`, or null when the tag takes the default (its value unchanged to setParameter). */
const DispatchRow* findDispatchRow(long tag);

/** Every row, in tag order, and their number (240). */
const DispatchRow* dispatchRows();
std::size_t dispatchRowCount();
