#include "apps/pelkor-host/ControlNames.h"

#include <algorithm>
#include <charconv>
#include <numeric>
#include <utility>

namespace pelkor_host {

namespace {

char lower(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }

bool sameText(const std::string& a, const std::string& b) {
  return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) { return lower(x) == lower(y); });
}

bool startsWith(const std::string& name, const std::string& start) {
  return start.size() <= name.size() && sameText(name.substr(0, start.size()), start);
}

std::size_t editDistance(const std::string& a, const std::string& b) {
  std::vector<std::size_t> row(b.size() + 1);
  std::iota(row.begin(), row.end(), 0);
  for (std::size_t i = 1; i <= a.size(); ++i) {
    std::size_t diagonal = row[0];
    row[0] = i;
    for (std::size_t j = 1; j <= b.size(); ++j) {
      const std::size_t above = row[j];
      row[j] = std::min({row[j] + 1, row[j - 1] + 1, diagonal + (lower(a[i - 1]) == lower(b[j - 1]) ? 0 : 1)});
      diagonal = above;
    }
  }
  return row[b.size()];
}

std::string listed(const std::vector<std::string>& names) {
  std::string text;
  for (const std::string& name : names) text += (text.empty() ? "" : ", ") + name;
  return text;
}

}  // namespace

ControlMatch findControl(const std::vector<std::string>& names, const std::string& typed) {
  const long count = static_cast<long>(names.size());
  long number = 0;
  const char* end = typed.data() + typed.size();
  const auto [stop, error] = std::from_chars(typed.data(), end, number);
  if (!typed.empty() && error == std::errc{} && stop == end) {
    if (number >= 1 && number <= count) return {number, {}};
    return {0, "no control " + typed + " (1 to " + std::to_string(count) + ")"};
  }

  std::vector<long> exact;
  std::vector<long> started;
  for (long c = 1; c <= count; ++c) {
    const std::string& name = names[static_cast<std::size_t>(c - 1)];
    if (sameText(name, typed)) exact.push_back(c);
    if (!typed.empty() && startsWith(name, typed)) started.push_back(c);
  }
  const std::vector<long>& candidates = exact.empty() ? started : exact;
  if (candidates.size() == 1) return {candidates.front(), {}};
  if (candidates.size() > 1) {
    std::vector<std::string> meant;
    for (long c : candidates) meant.push_back(names[static_cast<std::size_t>(c - 1)] + " (" + std::to_string(c) + ")");
    return {0, "'" + typed + "' is ambiguous: " + listed(meant)};
  }

  std::vector<std::pair<std::size_t, long>> distances;
  for (long c = 1; c <= count; ++c) distances.emplace_back(editDistance(typed, names[static_cast<std::size_t>(c - 1)]), c);
  std::stable_sort(distances.begin(), distances.end(),
                   [](const auto& a, const auto& b) { return a.first < b.first; });
  std::vector<std::string> nearest;
  for (std::size_t i = 0; i < distances.size() && i < 3; ++i) nearest.push_back(names[static_cast<std::size_t>(distances[i].second - 1)]);
  return {0, "no control '" + typed + "'; nearest: " + listed(nearest)};
}

}  // namespace pelkor_host
