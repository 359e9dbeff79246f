#pragma once
// The text form of one settings file (one registry key): one typed value per
// line,
//
//   dword "name" 4294967295
//   sz "name" "text"
//
// with names and texts quoted and escaped (\\ \" \n \r \t and \xHH for the
// other control bytes), so every byte but NUL survives a round trip and a
// user can still read and edit the file. Lines that do not parse are kept as
// they are, so a hand-written note or a value type of a later version is not
// lost when the file is rewritten.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace win {

/** One typed value of a key. */
struct SettingsValue {
  std::string name;
  uint32_t type = 0;     ///< REG_SZ or REG_DWORD (Registry.h)
  std::string text;      ///< REG_SZ: the text without its terminator (never holds a NUL)
  uint32_t number = 0;   ///< REG_DWORD: the value
};

/** One line of a settings file: a value, or a line that did not parse (kept verbatim). */
struct SettingsLine {
  std::optional<SettingsValue> value;
  std::string raw;
};

/** Splits a file's bytes into lines and parses each; a final line without a newline counts too. */
std::vector<SettingsLine> parseSettingsText(std::string_view text);

/** The file's bytes for `lines`, each ended by a newline. */
std::string formatSettingsText(const std::vector<SettingsLine>& lines);

/** Parses one line (without its newline); nothing when it is not a well-formed value. */
std::optional<SettingsValue> parseSettingsLine(std::string_view line);

/** The line (without its newline) that stores `value`. */
std::string formatSettingsLine(const SettingsValue& value);

/** Value names compare regardless of ASCII case, as the registry's do; other bytes compare exactly. */
bool sameValueName(std::string_view a, std::string_view b);

}  // namespace win
