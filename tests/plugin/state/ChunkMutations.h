#pragma once
// Seeded random damage to chunk images for the readers' mutation tests: bit
// flips, small and large words, cuts, inserted and removed words.

#include <cstddef>
#include <cstdint>
#include <random>
#include <vector>

namespace testing_support {

/** One to four changes to `words`; half of the time the header's total is made to match the new length, so that a reader gets past it. */
inline std::vector<uint32_t> mutateWords(std::vector<uint32_t> words, std::mt19937& random) {
  std::uniform_int_distribution<int> kind(0, 5);
  const int changes = 1 + static_cast<int>(random() % 4);
  for (int k = 0; k < changes && !words.empty(); ++k) {
    const size_t at = random() % words.size();
    switch (kind(random)) {
      case 0: words[at] ^= 1u << (random() % 32); break;
      case 1: words[at] = static_cast<uint32_t>(static_cast<int32_t>(random() % 300) - 6); break;
      case 2: words[at] = static_cast<uint32_t>(random()); break;
      case 3: words.resize(at); break;
      case 4: words.insert(words.begin() + static_cast<std::ptrdiff_t>(at), static_cast<uint32_t>(random() % 8)); break;
      default: words.erase(words.begin() + static_cast<std::ptrdiff_t>(at)); break;
    }
  }
  if (words.size() >= 5 && (random() & 1) != 0) words[0] = static_cast<uint32_t>(words.size());
  return words;
}

}  // namespace testing_support
