#pragma once
// Stand-in for the current user's registry hive, as far as the system uses
// it: the maker's keys "Software\Halvardsoft\<sub>", each one text file
// "<sub>.settings" in the settings folder, holding strings and 32-bit values.
//
// Every change re-reads the file under an advisory lock and renames a
// complete new file over it, so processes sharing the store never lose each
// other's values and a failed write keeps the old file. Reads take no lock:
// they always see one whole file. A key handle caches nothing.

#include <cstddef>
#include <cstdint>
#include <string>

namespace win {

using LONG = int32_t;
using DWORD = uint32_t;

/** Value types. */
inline constexpr DWORD REG_SZ = 1;     ///< text; its size counts the terminator
inline constexpr DWORD REG_DWORD = 4;  ///< 32-bit number, 4 bytes in native order

/** Results of the registry calls. */
inline constexpr LONG ERROR_SUCCESS = 0;
inline constexpr LONG ERROR_FILE_NOT_FOUND = 2;    ///< no such value
inline constexpr LONG ERROR_PATH_NOT_FOUND = 3;    ///< no settings folder can be found (no HOME)
inline constexpr LONG ERROR_ACCESS_DENIED = 5;     ///< outside the maker's key, or the file cannot be opened
inline constexpr LONG ERROR_INVALID_HANDLE = 6;
inline constexpr LONG ERROR_WRITE_FAULT = 29;      ///< the new file could not be written; the old one stays
inline constexpr LONG ERROR_INVALID_PARAMETER = 87;
inline constexpr LONG ERROR_FILE_TOO_LARGE = 223;  ///< the key's file is beyond kMaxSettingsFileBytes
inline constexpr LONG ERROR_MORE_DATA = 234;       ///< the caller's buffer is too small

/** Settings files larger than this are not read (nor rewritten). */
inline constexpr std::size_t kMaxSettingsFileBytes = 16u << 20;

/** An open key. */
struct SettingsKey;
using HKEY = SettingsKey*;

/** The folder of the store: $PELKOR_CONFIG_DIR, else $XDG_CONFIG_HOME/Halvardsoft, else ~/.config/Halvardsoft; empty when there is no home. */
std::string settingsFolder();

/**
 * Opens the key `path` of the current user ("Software\Halvardsoft\<sub>",
 * the first two parts in any case), creating it when it does not exist.
 * A sub-key that is empty or holds '/', '\' or ".." is refused with
 * ERROR_INVALID_PARAMETER, any other path with ERROR_ACCESS_DENIED.
 * `*result` is the open key, or null on failure. Any thread.
 */
LONG RegCreateKeyEx(const char* path, HKEY* result);

/** Closes a key opened by RegCreateKeyEx. */
LONG RegCloseKey(HKEY key);

/**
 * Reads the value `name` (null: the unnamed value). `type` (optional) gets
 * its type. With `data` null, `*size` (optional) gets the bytes it needs;
 * otherwise `*size` holds the buffer's capacity and gets the bytes copied, or
 * the bytes needed with ERROR_MORE_DATA. A missing value: ERROR_FILE_NOT_FOUND.
 */
LONG RegQueryValueEx(HKEY key, const char* name, DWORD* type, uint8_t* data, DWORD* size);

/**
 * Sets the value `name`, replacing one of any type under that name (names
 * compare regardless of ASCII case; the new spelling is kept). REG_SZ takes
 * the bytes of `data` up to `size` or its first NUL; REG_DWORD takes 4 bytes.
 * Other types: ERROR_INVALID_PARAMETER.
 */
LONG RegSetValueEx(HKEY key, const char* name, DWORD type, const uint8_t* data, DWORD size);

/** Deletes the value `name`; ERROR_FILE_NOT_FOUND when there is none. */
LONG RegDeleteValue(HKEY key, const char* name);

}  // namespace win
