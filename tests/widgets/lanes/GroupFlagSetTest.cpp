#include <gtest/gtest.h>

#include "widgets/lanes/GroupFlagSet.h"

namespace {

TEST(GroupFlagSet, NewSetIsClear) {
  GroupFlagSet set;
  for (int i = 0; i < 4; ++i) EXPECT_EQ(set.word(i), 0u);
  for (int n = 0; n < 128; ++n) EXPECT_FALSE(set.testFlag(n));
}

TEST(GroupFlagSet, GroupNumberPicksWordAndBit) {
  struct Case {
    int n;
    int word;
    uint32_t bit;
  };
  const Case cases[] = {{0, 0, 1u}, {31, 0, 0x80000000u}, {32, 1, 1u}, {33, 1, 2u},
                        {64, 2, 1u}, {96, 3, 1u}, {127, 3, 0x80000000u}};
  for (const Case& c : cases) {
    GroupFlagSet set;
    set.setFlag(c.n);
    for (int i = 0; i < 4; ++i) EXPECT_EQ(set.word(i), i == c.word ? c.bit : 0u) << c.n;
    EXPECT_TRUE(set.testFlag(c.n));
    set.clearFlag(c.n);
    EXPECT_FALSE(set.testFlag(c.n));
    EXPECT_EQ(set.word(c.word), 0u);
  }
}

TEST(GroupFlagSet, Flag33IsNotFlag1) {
  GroupFlagSet set;
  set.setFlag(33);
  EXPECT_TRUE(set.testFlag(33));
  EXPECT_FALSE(set.testFlag(1));
}

TEST(GroupFlagSet, NumbersOutsideTheSetChangeNothingAndTestFalse) {
  GroupFlagSet set;
  set.setFlag(5);
  for (int n : {128, 129, 1000, -1, -32}) {
    set.setFlag(n);
    set.setFlagState(n, true);
    EXPECT_FALSE(set.testFlag(n)) << n;
    set.clearFlag(n);
  }
  EXPECT_EQ(set.word(0), 1u << 5);
  for (int i = 1; i < 4; ++i) EXPECT_EQ(set.word(i), 0u);
}

TEST(GroupFlagSet, SetFlagStateAndClearAll) {
  GroupFlagSet set;
  set.setFlagState(70, true);
  set.setFlagState(3, true);
  EXPECT_TRUE(set.testFlag(70));
  set.setFlagState(70, false);
  EXPECT_FALSE(set.testFlag(70));
  EXPECT_TRUE(set.testFlag(3));
  set.setFlag(127);
  set.clearAll();
  for (int i = 0; i < 4; ++i) EXPECT_EQ(set.word(i), 0u);
}

TEST(GroupFlagSet, OneWordFormsActOnTheFirstWord) {
  GroupFlagSet set;
  set.setFirstWordFlag(33);
  EXPECT_EQ(set.word(0), 2u);
  EXPECT_EQ(set.word(1), 0u);
  EXPECT_TRUE(set.testFirstWordFlag(1));
  EXPECT_TRUE(set.testFirstWordFlag(33));
  EXPECT_FALSE(set.testFlag(33));
  set.clearFirstWordFlag(1);
  EXPECT_EQ(set.word(0), 0u);
  set.setFlag(40);
  set.setFirstWord(0xF0u);
  EXPECT_EQ(set.word(0), 0xF0u);
  EXPECT_TRUE(set.testFlag(40));
  set.setFirstWordFlag(-1);
  EXPECT_FALSE(set.testFirstWordFlag(-1));
  EXPECT_EQ(set.word(0), 0xF0u);
}

TEST(GroupFlagSet, CopiesAreIndependentValues) {
  GroupFlagSet page;
  page.setFlag(20);
  page.setFlag(100);
  GroupFlagSet visible(page);
  EXPECT_TRUE(visible.testFlag(20));
  EXPECT_TRUE(visible.testFlag(100));
  visible.clearFlag(20);
  EXPECT_TRUE(page.testFlag(20));
  GroupFlagSet other;
  other = page;
  EXPECT_EQ(other.word(3), page.word(3));
}

}  // namespace
