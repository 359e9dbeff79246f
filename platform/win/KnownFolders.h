#pragma once
// Stand-in for the operating system's well-known folders.
//
// The programs folder is the XDG data home; desktop and documents come from
// the XDG user directories ($XDG_CONFIG_HOME/user-dirs.dirs, XDG_DESKTOP_DIR
// and XDG_DOCUMENTS_DIR),
// else $HOME/Desktop and $HOME/Documents; the temporary folder is $TMPDIR,
// else /tmp; the file system has one root and one drive, "/".

#include <string>
#include <vector>

namespace win {

/** The user's desktop folder, without a trailing "/". Any thread; reads the environment each call. */
std::string desktopPath();

/** The user's documents folder, without a trailing "/". Any thread; reads the environment each call. */
std::string documentsPath();

/**
 * The folder programs are installed in (the system's program-files folder):
 * $XDG_DATA_HOME when it is absolute, else $HOME/.local/share; without a
 * trailing "/". Any thread; reads the environment each call.
 */
std::string programsPath();

/** The temporary folder with a trailing "/" (as the system's temp-path call gives it). */
std::string temporaryPath();

/** The root of the file system, "/". */
std::string rootPath();

/** The machine's drives: the one root "/". */
std::vector<std::string> logicalDrives();

/** The user's home folder: $HOME, else the account's home, else "/". */
std::string homePath();

/**
 * The value of `key` (such as "XDG_DESKTOP_DIR") in the text of a
 * user-dirs.dirs file: "$HOME/..." relative to `home`, or an absolute path;
 * empty when the key is missing or its value is neither.
 */
std::string parseUserDirsValue(const std::string& fileText, const std::string& key, const std::string& home);

}  // namespace win
