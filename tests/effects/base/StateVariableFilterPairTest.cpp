// Two state-variable filters run side by side give, bit for bit, what the
// two give one after the other: outputs and the states put back, for equal
// and unequal set-ups and the cases that fall back to one at a time.

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>

#include "effects/base/StateVariableFilterPair.h"

namespace {

struct FilterSetUp {
  bool highPass;
  double f;
  double damping;
};

struct PairCase {
  const char* what;
  FilterSetUp left;
  FilterSetUp right;
};

void setUp(StateVariableFilter& filter, const FilterSetUp& s) {
  filter.f = s.f;
  filter.damping = s.damping;
  filter.output = s.highPass ? &filter.high : &filter.low;
  filter.low = 0.01;
  filter.band = -0.02;
  filter.high = 0.03;
}

bool sameBits(double a, double b) { return std::memcmp(&a, &b, sizeof a) == 0; }

TEST(StateVariableFilterPair, MatchesTheFiltersOneAfterTheOther) {
  const PairCase cases[] = {
      {"equal low-passes", {false, 0.3, 0.7}, {false, 0.3, 0.7}},
      {"equal high-passes", {true, 0.05, 0.2}, {true, 0.05, 0.2}},
      {"unequal coefficients", {false, 0.9, 0.0}, {false, 0.001, 1.9}},
      {"one low, one high", {false, 0.3, 0.7}, {true, 0.3, 0.7}},
      {"left at f 0", {true, 0.0, 0.5}, {true, 0.4, 0.5}},
      {"right at f 0", {false, 0.4, 0.5}, {false, 0.0, 0.5}},
  };
  for (const PairCase& c : cases) {
    StateVariableFilter oneLeft, oneRight, pairLeft, pairRight;
    setUp(oneLeft, c.left);
    setUp(pairLeft, c.left);
    setUp(oneRight, c.right);
    setUp(pairRight, c.right);
    uint32_t seed = 12345;
    auto noise = [&seed] {
      seed = seed * 1664525u + 1013904223u;
      return static_cast<float>(static_cast<int32_t>(seed) / 2147483648.0);
    };
    bool same = true;
    for (int block = 0; block < 5; ++block) {
      StateVariableFilterPair pair(pairLeft, pairRight);
      for (int n = 0; n < 300; ++n) {
        // Loud, quiet and tiny inputs, so that the offsets matter too.
        const float scale = n < 100 ? 4.0f : (n < 200 ? 1e-3f : 1e-30f);
        const float inLeft = noise() * scale;
        const float inRight = noise() * scale;
        const DoublePair both = pair.tick(DoublePair{inLeft, inRight});
        same = same && sameBits(both[0], static_cast<double>(oneLeft.tick(inLeft))) &&
               sameBits(both[1], static_cast<double>(oneRight.tick(inRight)));
      }
    }
    EXPECT_TRUE(same) << c.what;
    for (auto [one, paired] : {std::pair{&oneLeft, &pairLeft}, std::pair{&oneRight, &pairRight}}) {
      EXPECT_TRUE(sameBits(one->low, paired->low) && sameBits(one->band, paired->band) &&
                  sameBits(one->high, paired->high))
          << c.what;
    }
  }
}

}  // namespace
