#include "foundation/LibraryRandom.h"

#include <atomic>

namespace {

std::atomic<uint32_t> rand15State{1};
std::atomic<int32_t> randomSeed{645637};

constexpr double kSeedScale = 4.656612873077393e-10;  // 1 / (2^31 - 1)

}  // namespace

int libraryRand() {
  uint32_t state = rand15State.load(std::memory_order_relaxed);
  uint32_t next = 0;
  do {
    next = state * 214013u + 2531011u;
  } while (!rand15State.compare_exchange_weak(state, next, std::memory_order_relaxed));
  return static_cast<int>((next >> 16) & 0x7FFFu);
}

void librarySrand(uint32_t seed) { rand15State.store(seed, std::memory_order_relaxed); }

int32_t parkMillerStep(int32_t seed) {
  // The product is taken modulo 2^32 as a signed word (unsigned arithmetic
  // avoids signed overflow); the remainder keeps the sign of that word.
  const auto product = static_cast<int32_t>(static_cast<uint32_t>(seed) * 16807u);
  return product % 2147483647;
}

float parkMillerBipolar(int32_t seed) { return static_cast<float>(seed * kSeedScale); }

float randomUnitStep(int32_t& seed, int add) {
  const auto base = static_cast<int32_t>(static_cast<uint32_t>(seed) + static_cast<uint32_t>(add));
  seed = parkMillerStep(base);
  return static_cast<float>(0.5 + 0.5 * seed * kSeedScale);
}

float randomUnit(int add) {
  int32_t seed = randomSeed.load(std::memory_order_relaxed);
  const float value = randomUnitStep(seed, add);
  randomSeed.store(seed, std::memory_order_relaxed);
  return value;
}

float randomBipolar() {
  const int32_t seed = parkMillerStep(randomSeed.load(std::memory_order_relaxed));
  randomSeed.store(seed, std::memory_order_relaxed);
  return parkMillerBipolar(seed);
}

int32_t getRandomSeed() { return randomSeed.load(std::memory_order_relaxed); }

void setRandomSeed(int32_t seed) { randomSeed.store(seed, std::memory_order_relaxed); }
