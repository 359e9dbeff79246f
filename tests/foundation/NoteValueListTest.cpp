#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <limits>
#include <string>
#include <vector>

#include "foundation/NoteValueList.h"
#include "foundation/NoteValueTables.h"

namespace {

constexpr float kNaN = std::numeric_limits<float>::quiet_NaN();

std::vector<std::string> namesOf(const NoteValueList& list) {
  std::vector<std::string> names;
  for (int i = 0; i < list.count(); ++i) names.emplace_back(list.nameAt(i));
  return names;
}

NoteValueList sixteenEntries() {
  NoteValueList list(16);
  for (int i = 0; i < 16; ++i) list.setEntry(i, 0.25 * i, std::string("e").append(std::to_string(i)).c_str());
  return list;
}

TEST(NoteValueList, EntriesAreWholeNotesTimesFour) {
  NoteValueList list(2);
  EXPECT_EQ(list.count(), 2);
  EXPECT_EQ(list.countFloat(), 2.0f);
  EXPECT_EQ(list.inverseCount(), 0.5f);
  list.setEntry(0, 0.0, "Off");
  list.setEntry(1, 0.375, "a name that is far too long");
  list.setEntry(2, 9.0, "outside");  // changes nothing
  EXPECT_EQ(list.entries()[1].length, 1.5);
  EXPECT_STREQ(list.nameAt(1), "a name that is ");
  EXPECT_EQ(list.wholeNotesAt(1), 0.375f);
  EXPECT_EQ(list.samplesAt(22050.0f, 1), 33075);
  EXPECT_EQ(list.samplesAt(22050.0f, 0), 0);  // "Off" has no length
  EXPECT_EQ(list.samplesForValue(22050.0f, 0.0f), 0u);
  EXPECT_STREQ(list.nameAt(7), "a name that is ");  // clamped
  EXPECT_STREQ(list.nameAt(-1), "Off");
}

TEST(NoteValueList, ValuePicksTheNearestEntry) {
  const NoteValueList list = sixteenEntries();
  struct Case {
    float v;
    int index;
  };
  for (const Case& c : {Case{0.0f, 0}, Case{1.0f, 15}, Case{0.5f, 8}, Case{0.03f, 0}, Case{0.04f, 1},
                        Case{-0.5f, 0}, Case{1.7f, 15}, Case{kNaN, 0},
                        Case{std::numeric_limits<float>::infinity(), 15},
                        Case{-std::numeric_limits<float>::infinity(), 0}}) {
    EXPECT_EQ(list.indexForValue(c.v), c.index) << c.v;
    EXPECT_STREQ(list.nameForValue(c.v), list.nameAt(c.index)) << c.v;
  }
  EXPECT_EQ(list.samplesForValue(1000.0f, 0.5f), 8000u);  // entry 8: 2 quarters
}

TEST(NoteValueList, SampleCountsStayInRange) {
  const NoteValueList list = sixteenEntries();
  EXPECT_EQ(list.samplesForValue(-5.0f, 1.0f), 0u);
  EXPECT_EQ(list.samplesForValue(kNaN, 1.0f), 0u);
  EXPECT_EQ(list.samplesForValue(3e38f, 1.0f), std::numeric_limits<unsigned int>::max());
  EXPECT_EQ(list.samplesAt(3e38f, 15), std::numeric_limits<int>::max());

  const NoteValueList empty(0);
  EXPECT_EQ(empty.indexForValue(0.7f), 0);
  EXPECT_STREQ(empty.nameForValue(0.7f), "");
  EXPECT_EQ(empty.samplesForValue(1000.0f, 0.7f), 0u);
  EXPECT_EQ(empty.inverseCount(), 0.0f);
}

TEST(NoteValueTables, MasterTable) {
  EXPECT_STREQ(masterName(0), "OFF");
  EXPECT_STREQ(masterName(1), "1\\1");
  EXPECT_STREQ(masterName(16), "1\\128T");
  EXPECT_STREQ(masterName(24), "1\\128P");
  EXPECT_STREQ(masterName(99), "1\\128P");
  EXPECT_EQ(masterWholeNotes(9), 0.666666);
  EXPECT_EQ(masterTable()[17], 1.5);
  EXPECT_EQ(masterSamples(22050.0f, 2), 44100.0);
  EXPECT_EQ(findMasterIndex(0.25), 0);  // a quarter note finds "OFF" first
  EXPECT_EQ(findMasterIndex(0.3), -1);
  EXPECT_EQ(masterKindOf(8), NoteValueKind::straight);
  EXPECT_EQ(masterKindOf(9), NoteValueKind::triplet);
  EXPECT_EQ(masterKindOf(17), NoteValueKind::dotted);
  EXPECT_EQ(masterKindOf(-1), NoteValueKind::none);
}

TEST(NoteValueTables, ChoiceIndexConversions) {
  EXPECT_EQ(choiceIndexForValue(1.0f, 25), 24);
  EXPECT_EQ(choiceIndexForValue(0.5f, 4), 1);  // int(1.98)
  EXPECT_EQ(choiceIndexForValue(1.0f, 8), 7);
  EXPECT_EQ(choiceIndexForValue(kNaN, 8), 0);
  EXPECT_EQ(choiceIndexForValue(5.0f, 8), 7);
  EXPECT_EQ(choiceIndexForValue(-1.0f, 8), 0);
  EXPECT_FLOAT_EQ(valueForChoiceIndex(5, 25), 0.2f);
  EXPECT_EQ(valueForChoiceIndex(3, 4), 0.75f);
  EXPECT_EQ(valueForChoiceIndex(3, 8), 0.375f);
}

TEST(NoteValueTables, TheTwelveLists) {
  const int counts[] = {16, 16, 10, 7, 14, 8, 15, 10, 19, 22, 21, 9};
  for (int n = 1; n <= 12; ++n) {
    ASSERT_NE(noteValueList(n), nullptr) << n;
    EXPECT_EQ(noteValueList(n)->count(), counts[n - 1]) << n;
  }
  EXPECT_EQ(noteValueList(0), nullptr);
  EXPECT_EQ(noteValueList(13), nullptr);

  EXPECT_EQ(namesOf(*noteValueList(1)),
            (std::vector<std::string>{"Off", "4 bars", "3 bars", "2 bars", "1.5 bars", "bar", "3//4 bar", "1//2 bar",
                                      "3//8", "1\\4", "3//16", "1//8", "3//32", "1//16", "3//64", "1//32"}));
  EXPECT_EQ(noteValueList(1)->entries()[1].length, 16.0);
  EXPECT_EQ(noteValueList(1)->entries()[8].length, 1.5);
  EXPECT_EQ(noteValueList(2)->entries()[1].length, 2.666664);
  EXPECT_EQ(noteValueList(2)->entries()[15].length, 0.00520833333 * 4);
  EXPECT_EQ(namesOf(*noteValueList(4)),
            (std::vector<std::string>{"1\\2", "1\\4", "1\\8", "1\\16", "1\\32", "1\\64", "1\\128"}));
  EXPECT_EQ(namesOf(*noteValueList(5)).back(), "1\\128T");
  EXPECT_EQ(namesOf(*noteValueList(8)),
            (std::vector<std::string>{"Off", "2 bars", "bar", "1\\2", "1\\4", "1\\8", "1\\16", "1\\32", "1\\64",
                                      "1\\128"}));
  const std::vector<std::string> list9 = namesOf(*noteValueList(9));
  EXPECT_EQ(std::vector<std::string>(list9.begin(), list9.begin() + 6),
            (std::vector<std::string>{"Off", "2 bars", "1.5 bars", "bar", "0.75 bar", "1\\2"}));
  const std::vector<std::string> list10 = namesOf(*noteValueList(10));
  EXPECT_EQ(std::vector<std::string>(list10.begin(), list10.begin() + 7),
            (std::vector<std::string>{"Off", "1\\2P", "1\\2", "1\\2T", "1\\4P", "1\\4", "1\\4T"}));
  EXPECT_EQ(noteValueList(10)->entries()[1].length, 3.0);
  EXPECT_EQ(noteValueList(10)->entries()[19].length, 0.046875);  // "1\128P"
  EXPECT_EQ(namesOf(*noteValueList(11)), std::vector<std::string>(list10.begin() + 1, list10.end()));
  EXPECT_EQ(namesOf(*noteValueList(12)), (std::vector<std::string>{"1//16", "2//16", "3//16", "4//16", "6//16",
                                                                    "8//16", "10//16", "12//16", "16//16"}));
  EXPECT_EQ(noteValueList(12)->entries()[6].length, 2.5);
}

TEST(NoteValueTables, EdgeCasesOfTheLists) {
  EXPECT_EQ(noteValueList(12)->samplesForValue(22050.0f, 1.0f), 88200u);
  EXPECT_EQ(noteValueList(1)->samplesForValue(22050.0f, 0.0f), 0u);  // "Off"
  for (int n = 1; n <= 12; ++n) {
    const NoteValueList& list = *noteValueList(n);
    for (float v : {kNaN, -1.0f, 2.0f, 1e30f}) {
      const int index = list.indexForValue(v);
      EXPECT_GE(index, 0);
      EXPECT_LT(index, list.count());
    }
  }
}

TEST(NoteValueTables, SplitListsGiveTheDerivedTables) {
  using Names = std::vector<std::string>;
  struct Case {
    const NoteValueSplit* split;
    Names straight, withTriplets, withDotted;
  };
  const Names barStraight{"bar", "1//2 bar", "1\\4", "1//8", "1//16", "1//32"};
  const Names wholeStraight{"bar", "1\\2", "1\\4", "1\\8", "1\\16", "1\\32", "1\\64", "1\\128"};
  const Names halfStraight{"1\\2", "1\\4", "1\\8", "1\\16", "1\\32"};
  const Case cases[] = {
      {&barNoteTable(), barStraight, barStraight,
       {"1.5 bars", "bar", "3//4 bar", "1//2 bar", "3//8", "1\\4", "3//16", "1//8", "3//32", "1//16", "3//64",
        "1//32"}},
      {&wholeNoteTable(), wholeStraight, namesOf(*noteValueList(2)), wholeStraight},
      {&halfNoteTable(), halfStraight, namesOf(*noteValueList(3)), halfStraight},
  };
  for (int n = 0; n < 3; ++n) {
    const Case& c = cases[n];
    EXPECT_EQ(c.split, noteValueSplit(n + 1));
    EXPECT_EQ(c.split->source, noteValueList(n + 1));
    EXPECT_EQ(namesOf(*c.split->straight), c.straight) << n;
    EXPECT_EQ(namesOf(*c.split->withTriplets), c.withTriplets) << n;
    EXPECT_EQ(namesOf(*c.split->withDotted), c.withDotted) << n;
    EXPECT_EQ((*c.split)[kSyncAll], c.split->source);
    EXPECT_EQ((*c.split)[kSyncWithDotted], c.split->withDotted.get());
    EXPECT_EQ((*c.split)[7], c.split->withDotted.get());  // a stray mode still answers a list
    EXPECT_EQ((*c.split)[-1], c.split->source);
  }
  EXPECT_EQ(barNoteTable().withDotted->entries()[0].length, 6.0);
  EXPECT_EQ(noteValueSplit(4), nullptr);
}

TEST(NoteValueTables, SingleAndDoublePrecisionSplitAlike) {
  for (int n = 1; n <= 3; ++n) {
    const NoteValueList& list = *noteValueList(n);
    for (int i = 0; i < list.count(); ++i) {
      const float single = static_cast<float>(list.entries()[i].length) * 0.25f;
      int singleMatch = -1;
      for (int m = 0; m < kMasterNoteValueCount && singleMatch < 0; ++m) {
        if (static_cast<float>(masterTable()[m]) == single) singleMatch = m;
      }
      EXPECT_EQ(masterKindOf(singleMatch), masterKindOf(findMasterIndex(list.entries()[i].length * 0.25)))
          << "list " << n << " entry " << i;
    }
  }
}

TEST(NoteValueTables, SyncedSamplesAndTexts) {
  EXPECT_EQ(syncedSamples(0, 22050.0f, 44100.0f, 0.0f), 44100);     // list 4: "1\2"
  EXPECT_EQ(syncedSamples(1, 22050.0f, 44100.0f, 1.0f), 459);  // list 11: "1\128T", 0.0208 quarters
  EXPECT_EQ(syncedSamples(2, 22050.0f, 44100.0f, 0.0f), 44100);
  EXPECT_EQ(syncedSamples(2, 22050.0f, 44100.0f, 0.5f), 22050);
  EXPECT_EQ(syncedSamples(2, 22050.0f, 44100.0f, kNaN), 44100);
  EXPECT_EQ(syncedSamples(2, 22050.0f, 44100.0f, 3.0f), 0);
  EXPECT_EQ(syncedSamples(5, 22050.0f, 44100.0f, 0.5f), 0);

  EXPECT_STREQ(syncedText(0, 0.0f), "1\\2");
  EXPECT_STREQ(syncedText(1, 0.0f), "1\\2P");
  EXPECT_STREQ(syncedText(2, 0.0f), "1.00 s");
  EXPECT_STREQ(syncedText(2, 0.5f), "500 ms");
  EXPECT_STREQ(syncedText(2, 0.995f), " 5 ms");
  EXPECT_STREQ(syncedText(9, 0.3f), ".");
  EXPECT_STREQ(syncedText(-1, 0.3f), ".");
}

}  // namespace
