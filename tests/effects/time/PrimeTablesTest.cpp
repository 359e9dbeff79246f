// The shared prime tables: their ends and first entries, that every entry
// of the index table names the largest prime not above its length, and the
// lookup of a length, stray lengths included.

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "effects/time/PrimeTables.h"

namespace {

bool isPrime(int n) {
  if (n < 2) return false;
  for (int d = 2; d * d <= n; ++d) {
    if (n % d == 0) return false;
  }
  return true;
}

TEST(PrimeTables, HoldThePrimesTo44101AndTheirIndices) {
  const PrimeTables& tables = sharedPrimeTables();
  EXPECT_EQ(tables.primeCount, 4590);
  EXPECT_EQ(tables.primeIndexCount, 44100);
  EXPECT_EQ(tables.primeTable[0], 2.0f);
  EXPECT_EQ(tables.primeTable[1], 3.0f);
  EXPECT_EQ(tables.primeTable[4588], 44089.0f);
  EXPECT_EQ(tables.primeTable[4589], 44101.0f);
  const float firstIndices[] = {0, 0, 0, 1, 1, 2, 2, 3, 3, 3, 3, 4};
  for (int n = 0; n < 12; ++n) EXPECT_EQ(tables.primeIndexTable[static_cast<std::size_t>(n)], firstIndices[n]) << n;
  EXPECT_EQ(tables.primeIndexTable[44099], 4588.0f);

  // Every prime in order, and every length's entry naming the largest prime at or below it.
  int k = 0;
  for (int n = 2; n <= 44101; ++n) {
    if (isPrime(n)) {
      ASSERT_EQ(tables.primeTable[static_cast<std::size_t>(k++)], static_cast<float>(n)) << n;
    }
  }
  EXPECT_EQ(k, 4590);
  for (int n = 2; n < 44100; ++n) {
    const float entry = tables.primeIndexTable[static_cast<std::size_t>(n)];
    ASSERT_NE(entry, 4589.0f) << n;
    const int prime = static_cast<int>(tables.primeTable[static_cast<std::size_t>(entry)]);
    ASSERT_LE(prime, n);
    ASSERT_GT(static_cast<int>(tables.primeTable[static_cast<std::size_t>(entry) + 1]), n);
  }
}

TEST(PrimeTables, TheLargestPrimeAtMostALengthStaysInsideBothTables) {
  struct Case {
    float length;
    float prime;
  };
  const Case cases[] = {{0.0f, 2.0f},        {1.99f, 2.0f},          {3.5f, 3.0f},
                        {577.54f, 577.0f},   {1107.74f, 1103.0f},    {417.91f, 409.0f},
                        {44099.9f, 44089.0f}, {1e9f, 44089.0f},       {-5.0f, 2.0f},
                        {std::nanf(""), 2.0f}, {std::numeric_limits<float>::infinity(), 44089.0f},
                        {-std::numeric_limits<float>::infinity(), 2.0f}};
  for (const Case& c : cases) EXPECT_EQ(largestPrimeAtMost(c.length), c.prime) << c.length;
  EXPECT_EQ(primeIndexAtMost(1107.74f), 184);  // 1103 is the 185th prime
}

}  // namespace
