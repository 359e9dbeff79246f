#pragma once
// The prime tables of the reverbs that snap their delay lengths to primes:
// the primes from 2 to 44,101 and, for every length n below 44,100, the
// index of the largest prime not above n. Built once by a sieve on first
// use (thread-safe), read-only afterwards; the network reverb reads the
// shared tables, the spring reverb keeps a copy of its own. Any thread.

#include <array>
#include <cstdint>

/** The two tables and their counts, in the order the reverbs keep them. */
struct PrimeTables {
  static constexpr int32_t kIndexCount = 44100;  ///< entries of primeIndexTable: lengths 0..44,099
  static constexpr int32_t kPrimeCount = 4590;   ///< entries of primeTable: the primes 2..44,101

  /** Entry n: the index in primeTable of the largest prime ≤ n; 0 for n below 2. */
  std::array<float, kIndexCount> primeIndexTable{};
  int32_t primeIndexCount = kIndexCount;
  /** Entry k: the (k + 1)-th prime, as a float. */
  std::array<float, kPrimeCount> primeTable{};
  int32_t primeCount = kPrimeCount;
};

/** The tables every reverb shares, built on the first call. */
const PrimeTables& sharedPrimeTables();

/**
 * The index in primeTable of the largest prime ≤ `length` (truncated toward
 * zero): the first of the two reads. The length is held into 0..44,099
 * (NaN as 0), so the read never leaves the table.
 */
int32_t primeIndexAtMost(float length, const PrimeTables& tables = sharedPrimeTables());

/** The largest prime ≤ `length` (2 below 3), both reads, the length held as primeIndexAtMost holds it. */
float largestPrimeAtMost(float length, const PrimeTables& tables = sharedPrimeTables());
