#pragma once
// The extension a save dialog's answer gets: the file type's own, added when
// the user typed a name without it, never twice. Any thread.

#include <string>
#include <string_view>

/** True when `path` ends in "." and `extension`, in any letter case (ASCII). */
bool hasFileExtension(std::string_view path, std::string_view extension);

/**
 * `path` with "." and `extension` appended unless it ends in them already
 * (any case); a `path` that ends in "." gets only `extension`. An empty
 * `extension` or `path` is answered unchanged.
 */
std::string withFileExtension(std::string_view path, std::string_view extension);
