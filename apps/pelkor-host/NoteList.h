#pragma once
// Note lists of the command line: names such as "E1", "C#3", "Db3" (C3 is
// key 60) or MIDI numbers 0 to 127, separated by spaces or commas.

#include <optional>
#include <string>
#include <vector>

namespace pelkor_host {

/** The key of one note name or number; nothing when it is none or lies outside 0 to 127. */
std::optional<int> parseNote(const std::string& text);

/** The keys of a list, in order; nothing when an entry is no note or the list is empty. */
std::optional<std::vector<int>> parseNoteList(const std::string& text);

}  // namespace pelkor_host
