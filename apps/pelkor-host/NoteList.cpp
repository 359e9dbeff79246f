#include "apps/pelkor-host/NoteList.h"

#include <cctype>
#include <charconv>

namespace pelkor_host {

namespace {

std::optional<int> parseInteger(const std::string& text) {
  int value = 0;
  const char* end = text.data() + text.size();
  const auto [stop, error] = std::from_chars(text.data(), end, value);
  if (error != std::errc{} || stop != end) return std::nullopt;
  return value;
}

}  // namespace

std::optional<int> parseNote(const std::string& text) {
  if (text.empty()) return std::nullopt;
  std::optional<int> key;
  if (std::isdigit(static_cast<unsigned char>(text[0])) != 0) {
    key = parseInteger(text);
  } else {
    static constexpr int kPitchClass[] = {9, 11, 0, 2, 4, 5, 7};  // A to G
    const int letter = std::toupper(static_cast<unsigned char>(text[0]));
    if (letter < 'A' || letter > 'G') return std::nullopt;
    int pitch = kPitchClass[letter - 'A'];
    std::size_t at = 1;
    if (at < text.size() && text[at] == '#') {
      ++pitch;
      ++at;
    } else if (at < text.size() && text[at] == 'b') {
      --pitch;
      ++at;
    }
    const std::optional<int> octave = parseInteger(text.substr(at));
    if (!octave || *octave < -2 || *octave > 8) return std::nullopt;
    key = (*octave + 2) * 12 + pitch;  // C3 = 60
  }
  if (!key || *key < 0 || *key > 127) return std::nullopt;
  return key;
}

std::optional<std::vector<int>> parseNoteList(const std::string& text) {
  std::vector<int> keys;
  std::string entry;
  auto flush = [&]() {
    if (entry.empty()) return true;
    const std::optional<int> key = parseNote(entry);
    entry.clear();
    if (!key) return false;
    keys.push_back(*key);
    return true;
  };
  for (char c : text) {
    if (c == ' ' || c == ',' || c == '\t') {
      if (!flush()) return std::nullopt;
    } else {
      entry += c;
    }
  }
  if (!flush() || keys.empty()) return std::nullopt;
  return keys;
}

}  // namespace pelkor_host
