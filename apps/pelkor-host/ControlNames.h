#pragma once
// Finds a host control by what a person types for it: its number as params
// lists it, or its name regardless of ASCII case, or the start of a name
// that only one control has.

#include <string>
#include <vector>

namespace pelkor_host {

/** The control a text names, or why it names none. */
struct ControlMatch {
  long control = 0;     ///< 1-based; 0 when none
  std::string failure;  ///< "no control 'X'; nearest: A, B, C" or "'X' is ambiguous: A, B"
};

/**
 * Resolves `typed` among `names` (names[i] is control i + 1): a whole number
 * 1 to names.size(), a name equal regardless of case, or a unique start of
 * one. An unknown text lists the three nearest names (by edit distance), an
 * ambiguous one the names it could mean.
 */
ControlMatch findControl(const std::vector<std::string>& names, const std::string& typed);

}  // namespace pelkor_host
