// Settings files through the settings store: the text form read and written
// again, and the store's own read and rewrite of a key's file. The text form
// is stable (parse(format(parse(x))) = parse(x)); the store answers every
// value as the text form reads it; a change rewrites the file keeping every
// other line, and the file it writes is in the text form's own spelling.

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>
#include <vector>

#include "platform/win/Registry.h"
#include "platform/win/SettingsText.h"
#include "tests/fuzz/support/FuzzSupport.h"

namespace {

using fuzz_support::require;

constexpr const char* kKeyPath = "Software\\Halvardsoft\\FuzzSettings";
constexpr const char* kProbeName = "fuzz probe";
/** Values looked up through the store: each lookup reads the whole file again. */
constexpr std::size_t kValuesAsked = 8;

bool sameLine(const win::SettingsLine& a, const win::SettingsLine& b) {
  if (a.value.has_value() != b.value.has_value()) return false;
  if (!a.value) return a.raw == b.raw;
  return a.value->name == b.value->name && a.value->type == b.value->type && a.value->text == b.value->text &&
         a.value->number == b.value->number;
}

bool sameLines(const std::vector<win::SettingsLine>& a, const std::vector<win::SettingsLine>& b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i) {
    if (!sameLine(a[i], b[i])) return false;
  }
  return true;
}

/** The bytes the store answers for `value`, as RegQueryValueEx hands them out. */
std::string storedBytes(const win::SettingsValue& value) {
  if (value.type == win::REG_SZ) return value.text + '\0';
  std::string bytes(4, '\0');
  std::memcpy(bytes.data(), &value.number, 4);
  return bytes;
}

/** The first value named `name` (ASCII case ignored), as the store finds it. */
const win::SettingsValue* firstNamed(const std::vector<win::SettingsLine>& lines, std::string_view name) {
  for (const win::SettingsLine& line : lines) {
    if (line.value && win::sameValueName(line.value->name, name)) return &*line.value;
  }
  return nullptr;
}

void checkStoreAnswers(win::HKEY key, const std::vector<win::SettingsLine>& lines) {
  std::size_t asked = 0;
  for (const win::SettingsLine& line : lines) {
    if (!line.value || asked++ == kValuesAsked) continue;
    const win::SettingsValue* first = firstNamed(lines, line.value->name);
    const std::string expected = storedBytes(*first);
    std::string bytes(expected.size() + 1, '?');
    win::DWORD type = 0;
    auto size = static_cast<win::DWORD>(bytes.size());
    // No value name holds a NUL (the text form refuses one), so it passes as a C string.
    require(win::RegQueryValueEx(key, line.value->name.c_str(), &type, reinterpret_cast<uint8_t*>(bytes.data()),
                                 &size) == win::ERROR_SUCCESS,
            "the store finds every value the text form reads");
    bytes.resize(size);
    require(type == first->type && bytes == expected, "the store answers the first value of a name");
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
  static const std::string file = win::settingsFolder() + "/FuzzSettings.settings";
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  const std::vector<win::SettingsLine> lines = win::parseSettingsText(text);
  const std::string formatted = win::formatSettingsText(lines);
  require(sameLines(win::parseSettingsText(formatted), lines), "parse(format(parse(x))) = parse(x)");
  require(win::formatSettingsText(win::parseSettingsText(formatted)) == formatted, "the written form is stable");

  require(fuzz_support::writeBytes(file, data, size), "the input is written as a key's file");
  win::HKEY key = nullptr;
  require(win::RegCreateKeyEx(kKeyPath, &key) == win::ERROR_SUCCESS, "the key opens");
  checkStoreAnswers(key, lines);

  // A change: the probe takes its place (the first line of its name, or a
  // new last line), every other line stays as the text form read it.
  const uint32_t probe = static_cast<uint32_t>(size);
  require(win::RegSetValueEx(key, kProbeName, win::REG_DWORD, reinterpret_cast<const uint8_t*>(&probe), 4) ==
              win::ERROR_SUCCESS,
          "a value is set");
  win::RegCloseKey(key);
  const fuzz_support::Bytes written = fuzz_support::readBytes(file);
  const std::string rewritten(written.begin(), written.end());
  const std::vector<win::SettingsLine> after = win::parseSettingsText(rewritten);
  require(win::formatSettingsText(after) == rewritten, "the store writes the text form's own spelling");
  std::vector<win::SettingsLine> expected;
  bool placed = false;
  for (const win::SettingsLine& line : lines) {
    if (line.value && win::sameValueName(line.value->name, kProbeName)) {
      if (placed) continue;
      placed = true;
      expected.push_back(win::SettingsLine{win::SettingsValue{kProbeName, win::REG_DWORD, {}, probe}, {}});
      continue;
    }
    expected.push_back(line);
  }
  if (!placed) expected.push_back(win::SettingsLine{win::SettingsValue{kProbeName, win::REG_DWORD, {}, probe}, {}});
  require(sameLines(after, expected), "a change keeps every other line");
  return 0;
}
