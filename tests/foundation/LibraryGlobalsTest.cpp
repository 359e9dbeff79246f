#include <gtest/gtest.h>

#include <cstdlib>
#include <vector>

#include "foundation/LibraryGlobals.h"
#include "foundation/LibraryRandom.h"
#include "tests/support/ScriptedInteraction.h"

namespace {

TEST(LibraryGlobals, DefaultsBeforeInitialisation) {
  // The globals are the process's: checked in a new run of this program that
  // runs this test alone, so that no earlier test has initialised them.
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  EXPECT_EXIT(
      {
        const bool defaults =
            getProductName() == "undefined" && getProductVersion() == "0.0.0.0" && getChunkFormatVersion() == 0;
        std::exit(defaults ? 0 : 1);
      },
      testing::ExitedWithCode(0), "");
}

TEST(LibraryGlobals, InitialisationTakesTheProductRecord) {
  testing_support::ScriptedInteraction ui;
  const ProductInfo info{"1.0.0.000", 4, "Pelkor"};
  initGuiLibrary(&info, 1, 1);
  EXPECT_EQ(getProductName(), "Pelkor");
  EXPECT_EQ(getProductVersion(), "1.0.0.000");
  EXPECT_EQ(getChunkFormatVersion(), 4);
  EXPECT_TRUE(ui.boxes.empty());
}

TEST(LibraryGlobals, VersionMismatchesAreReported) {
  testing_support::ScriptedInteraction ui;
  const ProductInfo info{"1.0.0.000", 4, "Pelkor"};
  initGuiLibrary(&info, 2, 1);
  initGuiLibrary(&info, 1, 3);
  ASSERT_EQ(ui.boxes.size(), 2u);
  EXPECT_EQ(ui.boxes[0].text, "compiled lib version does not match!");
  EXPECT_EQ(ui.boxes[1].text, "vstgui mismatch compiled 1 , init 3  ");
  EXPECT_EQ(ui.boxes[1].title, "Pelkor");
}

TEST(LibraryGlobals, SquareTableAndSlope) {
  initSquareWaveTable();
  const float* table = plainSquareWaveTable();
  const float* slope = plainSquareSlopeTable();
  EXPECT_EQ(table[0], 1.0f);
  EXPECT_EQ(table[511], 1.0f);
  EXPECT_EQ(table[512], -1.0f);
  EXPECT_EQ(table[1024], table[0]);
  for (int i = 0; i < 1024; ++i) {
    const float expected = i == 511 ? -2.0f : (i == 1023 ? 2.0f : 0.0f);
    EXPECT_EQ(slope[i], expected) << "slope " << i;
  }
}

struct Entry {
  int id;
};

TEST(LibraryGlobals, EntryAndValueLookups) {
  Entry a{3}, b{7}, c{7};
  const std::vector<Entry*> list{&a, nullptr, &b, &c};
  EXPECT_EQ(findEntryById(list, 7), &b);
  EXPECT_EQ(findEntryById(list, 5), nullptr);

  RegisteredValueList object{10012, {4, 9}};
  const std::vector<RegisteredValueList*> objects{&object};
  EXPECT_TRUE(objectListContains(objects, 12, 9));
  EXPECT_FALSE(objectListContains(objects, 12, 5));
  EXPECT_FALSE(objectListContains(objects, 13, 9));
}

TEST(LibraryRandom, ParkMillerSequenceFromSeedOne) {
  setRandomSeed(1);
  EXPECT_NEAR(randomUnit(0), 0.5000039, 1e-7);
  EXPECT_EQ(getRandomSeed(), 16807);
  randomUnit(0);
  EXPECT_EQ(getRandomSeed(), 282475249);
  randomBipolar();
  EXPECT_EQ(getRandomSeed(), 1622647863);
  randomBipolar();
  EXPECT_EQ(getRandomSeed(), -1199696159);
}

TEST(LibraryRandom, LocalStepsMatchTheSharedGeneratorWithoutTouchingIt) {
  setRandomSeed(645637);
  int32_t local = 645637;
  std::vector<float> drawn;
  for (int i = 0; i < 5; ++i) drawn.push_back(randomUnitStep(local, i));
  EXPECT_EQ(getRandomSeed(), 645637);
  for (int i = 0; i < 5; ++i) EXPECT_EQ(randomUnit(i), drawn[i]) << i;
  EXPECT_EQ(getRandomSeed(), local);
}

TEST(LibraryRandom, ZeroSeedStaysZeroWithoutAddend) {
  setRandomSeed(0);
  EXPECT_EQ(randomBipolar(), 0.0f);
  EXPECT_EQ(getRandomSeed(), 0);
  randomUnit(5);
  EXPECT_NE(getRandomSeed(), 0);
}

TEST(LibraryRandom, FifteenBitGeneratorIsDeterministic) {
  librarySrand(1);
  EXPECT_EQ(libraryRand(), 41);
  EXPECT_EQ(libraryRand(), 18467);
  EXPECT_EQ(libraryRand(), 6334);
  librarySrand(1234);
  const int first = libraryRand();
  for (int i = 0; i < 1000; ++i) {
    const int value = libraryRand();
    ASSERT_GE(value, 0);
    ASSERT_LE(value, 32767);
  }
  librarySrand(1234);
  EXPECT_EQ(libraryRand(), first);
}

}  // namespace
