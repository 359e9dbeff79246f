#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <type_traits>
#include <vector>

#include "foundation/ChordAnalyse.h"
#include "foundation/ChordTones.h"
#include "foundation/HvSystemInfo.h"

namespace {

TEST(ChordTones, SnapsIntoTheBandAboveTheNotesOctave) {
  struct Case {
    unsigned note, root, type, expected;
  };
  for (const Case& c : {Case{61, 0, 0, 60}, Case{71, 0, 0, 72}, Case{61, 7, 0, 74}, Case{60, 0, 0, 60},
                        Case{63, 0, 1, 63}, Case{66, 0, 3, 66}, Case{70, 0, 4, 71}, Case{0, 0, 9, 0},
                        Case{5, 9, 1, 16}}) {
    EXPECT_EQ(snapToChordTone(c.note, c.root, c.type), c.expected) << c.note << ' ' << c.root << ' ' << c.type;
  }
}

TEST(ChordTones, TypesWithoutARowLeaveTheNote) {
  for (unsigned type : {10u, 11u, 200u}) {
    EXPECT_EQ(snapToChordTone(61, 0, type), 61u) << type;
    EXPECT_EQ(snapToChordTone(0, 11, type), 0u) << type;
  }
}

TEST(ChordTones, EveryRowMovesUpwardOntoItsOwnChordTones) {
  const std::vector<std::vector<int>> tones = {{0, 4, 7},  {0, 3, 7},  {0, 4, 8},  {0, 3, 6, 9},  {0, 4, 7, 11},
                                               {0, 3, 7, 10}, {0, 4, 7, 10}, {0, 3, 7, 11}, {0, 4, 7, 9}, {0, 3, 7, 8}};
  for (unsigned type = 0; type < kChordToneTypeCount; ++type) {
    const auto& row = chordToneTable[type];
    EXPECT_EQ(row[0], 0) << type;
    EXPECT_TRUE(std::is_sorted(row.begin(), row.end())) << type;
    for (unsigned interval = 0; interval < 12; ++interval) {
      const int tone = row[interval];
      const bool chordTone = tone == 12 || std::find(tones[type].begin(), tones[type].end(), tone) != tones[type].end();
      EXPECT_TRUE(chordTone) << type << ' ' << interval;
      // A tone of the chord stays where it is; the one exception of the table
      // is "Min7", whose seventh (11) moves to the octave.
      const bool min7Seventh = type == 7 && interval == 11;
      if (!min7Seventh &&
          std::find(tones[type].begin(), tones[type].end(), static_cast<int>(interval)) != tones[type].end()) {
        EXPECT_EQ(tone, static_cast<int>(interval)) << type;
      }
    }
  }
  EXPECT_EQ(snapToChordTone(71, 0, 7), 72u);
  EXPECT_EQ(snapToChordTone(71, 0, 4), 71u);
}

TEST(ChordAnalyseSnap, LeavesNotesAloneWithoutAChord) {
  ChordAnalyse analyser;
  for (unsigned note : {0u, 61u, 127u}) EXPECT_EQ(analyser.snapToChord(note), note);
  analyser.addNote(60);
  analyser.addNote(64);
  analyser.reset();
  for (unsigned note : {0u, 61u, 127u}) EXPECT_EQ(analyser.snapToChord(note), note);

  // An unrecognised set of notes has a root but type 11: still no chord.
  analyser.addNote(0);
  analyser.addNote(1);
  EXPECT_EQ(analyser.snapToChord(61), 61u);
}

TEST(ChordAnalyseSnap, FollowsTheRecognisedChord) {
  for (const std::vector<unsigned>& notes : {std::vector<unsigned>{60, 64, 67}, std::vector<unsigned>{57, 60, 64},
                                             std::vector<unsigned>{62, 65, 69, 72}}) {
    ChordAnalyse analyser;
    for (unsigned note : notes) analyser.addNote(note);
    ASSERT_LT(analyser.type, kChordToneTypeCount);
    for (unsigned note = 0; note < 128; ++note) {
      EXPECT_EQ(analyser.snapToChord(note), snapToChordTone(note, analyser.root, analyser.type)) << note;
    }
  }
  ChordAnalyse aMinor;
  for (unsigned note : {57u, 60u, 64u}) aMinor.addNote(note);
  // D, a fourth above A, goes to the fifth E in the band from A = 69 up.
  EXPECT_EQ(aMinor.snapToChord(62), 76u);
}

TEST(ChordAnalyseSnap, TheK9TypeWithoutRowLeavesTheNote) {
  ChordAnalyse analyser;
  analyser.root = 0;
  analyser.type = 10;
  EXPECT_EQ(analyser.snapToChord(61), 61u);
}

// Counts destructions, to show that deleting through a ChordAnalyse pointer
// reaches the whole object.
struct CountedAnalyser : ChordAnalyse {
  explicit CountedAnalyser(int* destroyed) : destroyed(destroyed) {}
  ~CountedAnalyser() override { ++*destroyed; }
  int* destroyed;
};

TEST(ChordAnalyseLifetime, DeletingThroughTheBaseFreesTheWholeObject) {
  static_assert(std::has_virtual_destructor_v<ChordAnalyse>);
  int destroyed = 0;
  ChordAnalyse* analyser = new CountedAnalyser(&destroyed);
  analyser->addNote(60);
  delete analyser;  // AddressSanitizer reports a size mismatch or a leak if this goes wrong
  EXPECT_EQ(destroyed, 1);

  auto plain = std::make_unique<ChordAnalyse>();
  plain->addNote(64);
  plain.reset();
}

TEST(ChordAnalyseLifetime, TheContextHoldsItsAnalyserByValue) {
  // A member, not a pointer: the context destroys it exactly once with itself
  // and never frees it separately.
  static_assert(std::is_same_v<decltype(HvSystemInfo::chordAnalyser), ChordAnalyse>);
  auto system = std::make_unique<HvSystemInfo>(4, nullptr, nullptr);
  system->chordAnalyser.addNote(60);
  system->chordAnalyser.addNote(64);
  system->chordAnalyser.addNote(67);
  EXPECT_EQ(system->chordAnalyser.snapToChord(61), 60u);
  system.reset();  // clean under AddressSanitizer: no double destruction, no stray free
}

}  // namespace
