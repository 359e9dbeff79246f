#include <gtest/gtest.h>

#include <atomic>
#include <limits>

#include "widgets/base/FrameIndex.h"
#include "widgets/base/HvBoundValue.h"

namespace {

TEST(FrameIndexTest, ClampsWhileStillAFloat) {
  constexpr float kNan = std::numeric_limits<float>::quiet_NaN();
  constexpr float kInf = std::numeric_limits<float>::infinity();
  struct Case {
    float value;
    int frames;
    int index;
  };
  const Case cases[] = {
      {0.0f, 10, 0},   {3.99f, 10, 3},  {9.0f, 10, 9},  {9.5f, 10, 9}, {1e30f, 10, 9}, {kInf, 10, 9},
      {-0.5f, 10, 0},  {-1e30f, 10, 0}, {-kInf, 10, 0}, {kNan, 10, 0}, {5.0f, 1, 0},   {5.0f, 0, 0},
      {5.0f, -3, 0},   {126.9f, 127, 126},
  };
  for (const Case& c : cases) EXPECT_EQ(clampFrameIndex(c.value, c.frames), c.index) << c.value << " of " << c.frames;
}

TEST(BoundValueTest, ReadsWhatItIsBoundTo) {
  HvBoundValue unbound;
  EXPECT_FALSE(unbound.isBound());
  EXPECT_EQ(unbound.read(), 0.0f);
  EXPECT_EQ(unbound.read(-1.0f), -1.0f);

  std::atomic<float> shared{0.25f};
  HvBoundValue fromEngine(&shared);
  EXPECT_TRUE(fromEngine.isBound());
  EXPECT_EQ(fromEngine.read(), 0.25f);
  shared.store(0.75f);
  EXPECT_EQ(fromEngine.read(), 0.75f);

  float own = 3.0f;
  fromEngine.bind(&own);
  EXPECT_EQ(fromEngine.read(), 3.0f);
  own = 4.0f;
  EXPECT_EQ(fromEngine.read(), 4.0f);
  fromEngine.bind(static_cast<const std::atomic<float>*>(nullptr));
  EXPECT_FALSE(fromEngine.isBound());
  fromEngine.bind(&shared);
  fromEngine.unbind();
  EXPECT_EQ(fromEngine.read(2.0f), 2.0f);
}

}  // namespace
