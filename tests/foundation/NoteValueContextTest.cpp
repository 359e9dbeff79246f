#include <gtest/gtest.h>

#include "foundation/HvSystemInfo.h"
#include "foundation/NoteValueList.h"
#include "foundation/NoteValueTables.h"

namespace {

class NoteValuesFromTheContext : public testing::Test {
 protected:
  void SetUp() override {
    system.setTickLength(32);
    system.setSampleRate(44100.0f);
    system.setTempo(120.0);
  }
  HvSystemInfo system{4, nullptr, nullptr};
};

TEST_F(NoteValuesFromTheContext, ReadSamplesPerQuarterFromTheContext) {
  EXPECT_EQ(noteValueList(12)->samplesForValue(&system, 1.0f), 88200u);
  EXPECT_EQ(noteValueList(12)->samplesAt(&system, 3), noteValueList(12)->samplesAt(22050.0f, 3));
  EXPECT_EQ(masterSamples(&system, 2), 44100.0);
  EXPECT_EQ(syncedSamples(0, &system, 0.0f), 44100);

  system.setTempo(60.0);
  EXPECT_EQ(noteValueList(12)->samplesForValue(&system, 1.0f), 176400u);
}

TEST_F(NoteValuesFromTheContext, FreeTimeUsesTheContextsRate) {
  system.setSampleRate(48000.0f);
  EXPECT_EQ(syncedSamples(2, &system, 0.5f), 24000);
  EXPECT_EQ(syncedSamples(2, &system, 0.0f), 48000);
}

TEST_F(NoteValuesFromTheContext, NoContextGivesNoSamples) {
  const HvSystemInfo* none = nullptr;
  EXPECT_EQ(noteValueList(12)->samplesForValue(none, 1.0f), 0u);
  EXPECT_EQ(noteValueList(12)->samplesAt(none, 3), 0);
  EXPECT_EQ(masterSamples(none, 2), 0.0);
  EXPECT_EQ(syncedSamples(2, none, 0.5f), 0);
}

}  // namespace
