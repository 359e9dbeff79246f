#pragma once
// Taking a path apart: its file name, base name and the folder holding it.
// "/" is the only separator (a backslash or a colon is an ordinary character).

#include <string>

/** The text after the last "/"; the whole path when it has none. */
std::string fileNameOfPath(const std::string& path);

/** fileNameOfPath cut at its last "." (the extension and the dot gone); unchanged when it has no dot. */
std::string baseNameOfPath(const std::string& path);

/** The name between the last two "/", that is the folder holding the last element ("/d/a/b/file.hve" gives "b", "/d/a/b/" too); the whole path when it has fewer than two. */
std::string folderNameOfPath(const std::string& path);

/** The user's temporary folder with a trailing "/". */
std::string tempFolder();
