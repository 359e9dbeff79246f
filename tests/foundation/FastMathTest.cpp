#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <limits>
#include <memory>
#include <vector>

#include "foundation/FastSine.h"
#include "foundation/HvAligned.h"
#include "foundation/PowInt.h"

namespace {

TEST(PowInt, WholePowersIncludingNegativeAndZero) {
  struct Case {
    double x;
    int n;
    double expected;
  };
  const Case cases[] = {{2.0, -3, 0.125}, {2.0, 0, 1.0}, {0.0, 0, 1.0}, {-7.5, 0, 1.0}, {3.0, 1, 3.0},
                        {2.0, 10, 1024.0}, {-2.0, 3, -8.0}, {10.0, -2, 0.01}, {0.5, -4, 16.0}};
  for (const Case& c : cases) EXPECT_DOUBLE_EQ(powInt(c.x, c.n), c.expected) << c.x << "^" << c.n;
  EXPECT_EQ(powInt(0.0, -1), std::numeric_limits<double>::infinity());
  // The most negative exponent has no positive int; its magnitude still works.
  EXPECT_EQ(powInt(1.0, std::numeric_limits<int>::min()), 1.0);
  EXPECT_EQ(powInt(2.0, std::numeric_limits<int>::min()), 0.0);
}

TEST(PowInt, SemitoneRatioOfAnOctaveIsTwo) {
  EXPECT_NEAR(powInt(1.0594630943592953, 12), 2.0, 1e-12);
  EXPECT_NEAR(powInt(0.9438743126816934, 12), 0.5, 1e-12);
}

TEST(FastSine, PositiveFormMatchesTheSineOverHalfACycle) {
  const float pi = 3.14159265f;
  EXPECT_EQ(fastSinPositive(0.0f), 0.0f);
  EXPECT_NEAR(fastSinPositive(pi / 2), 1.0f, 1e-6f);
  EXPECT_NEAR(fastSinPositive(pi), 0.0f, 1e-6f);
  float worst = 0;
  for (int i = 0; i <= 1000; ++i) {
    const float x = pi * static_cast<float>(i) / 1000.0f;
    worst = std::max(worst, std::fabs(fastSinPositive(x) - std::sin(x)));
    // Over 0..pi the two forms are the same arithmetic.
    EXPECT_EQ(fastSinPositive(x), fastSin(x)) << x;
  }
  EXPECT_LT(worst, 0.0011f);
}

struct Derived : HvAligned {
  virtual ~Derived() = default;
  char payload[5] = {};
};

bool on32(const void* p) { return reinterpret_cast<std::uintptr_t>(p) % 32 == 0; }

TEST(HvAligned, EveryAllocationOfADerivedClassSitsOn32Bytes) {
  EXPECT_EQ(alignof(Derived), 32u);
  for (int i = 0; i < 16; ++i) {
    auto single = std::make_unique<Derived>();
    EXPECT_TRUE(on32(single.get()));
    auto array = std::make_unique<Derived[]>(3);
    for (int k = 0; k < 3; ++k) EXPECT_TRUE(on32(&array[k]));
  }
  std::vector<Derived> many(7);
  for (const Derived& d : many) EXPECT_TRUE(on32(&d));
  struct Holder {
    char c;
    Derived member;
  };
  Holder holder;
  EXPECT_TRUE(on32(&holder.member));
}

}  // namespace
