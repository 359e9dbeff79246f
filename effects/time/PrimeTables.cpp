#include "effects/time/PrimeTables.h"

#include "effects/base/HeldValues.h"

namespace {

// The sieve runs to 44,101, the first prime above the last length, so the
// prime table ends one prime beyond what any length selects.
constexpr int32_t kSieveEnd = 44101;

struct SievedTables : PrimeTables {
  SievedTables() {
    std::array<bool, kSieveEnd + 1> composite{};
    int32_t count = 0;
    int32_t index = 0;
    for (int32_t n = 2; n <= kSieveEnd; ++n) {
      if (composite[static_cast<std::size_t>(n)]) continue;
      primeTable[static_cast<std::size_t>(count++)] = static_cast<float>(n);
      for (int64_t multiple = int64_t{n} * n; multiple <= kSieveEnd; multiple += n) {
        composite[static_cast<std::size_t>(multiple)] = true;
      }
    }
    // n = 0 and 1 have no prime below them and share entry 0 with n = 2.
    for (int32_t n = 0; n < kIndexCount; ++n) {
      if (n >= 2 && !composite[static_cast<std::size_t>(n)]) index = n == 2 ? 0 : index + 1;
      primeIndexTable[static_cast<std::size_t>(n)] = static_cast<float>(index);
    }
  }
};

}  // namespace

const PrimeTables& sharedPrimeTables() {
  static const SievedTables tables;
  return tables;
}

int32_t primeIndexAtMost(float length, const PrimeTables& tables) {
  const int32_t n = heldIndex(static_cast<double>(length), tables.primeIndexCount);
  return heldIndex(static_cast<double>(tables.primeIndexTable[static_cast<std::size_t>(n)]), tables.primeCount);
}

float largestPrimeAtMost(float length, const PrimeTables& tables) {
  return tables.primeTable[static_cast<std::size_t>(primeIndexAtMost(length, tables))];
}
