#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "foundation/ChordAnalyse.h"

namespace {

struct ChordCase {
  std::vector<unsigned> notes;
  int root;
  std::string rootName;
  std::string typeName;
};

void PrintTo(const ChordCase& c, std::ostream* out) {
  for (unsigned note : c.notes) *out << note << ' ';
  *out << c.rootName << ' ' << c.typeName;
}

class ChordAnalyseCases : public testing::TestWithParam<ChordCase> {};

TEST_P(ChordAnalyseCases, NamesRootAndType) {
  const ChordCase& c = GetParam();
  ChordAnalyse analyser;
  int root = -1;
  for (unsigned note : c.notes) root = analyser.addNote(note);
  EXPECT_EQ(root, c.root);
  EXPECT_EQ(analyser.root, c.root);
  EXPECT_EQ(analyser.rootValue, static_cast<float>(c.root));
  EXPECT_EQ(analyser.rootName(), c.rootName);
  EXPECT_EQ(analyser.typeName(), c.typeName);
  EXPECT_EQ(analyser.typeValue, static_cast<float>(analyser.type));
}

INSTANTIATE_TEST_SUITE_P(
    Chords, ChordAnalyseCases,
    testing::Values(ChordCase{{60, 64, 67}, 0, "C", "Dur"},
                    ChordCase{{64, 67, 72}, 0, "C", "Dur"},   // same pitch classes, other voicing
                    ChordCase{{57, 60, 64}, 9, "A", "Moll"},
                    ChordCase{{71}, 11, "H", "Dur"},          // a single note counts as major
                    ChordCase{{0, 1}, 0, "C", "?"},           // not recognised: root is the lowest class
                    ChordCase{{64, 69, 72}, 9, "A", "Moll"},  // A minor from E, A, C
                    ChordCase{{60, 63, 66, 69}, 0, "C", "Min-"},
                    ChordCase{{61, 65, 68, 72}, 1, "C#", "Maj"},  // C# major seventh, third inversion
                    ChordCase{{62, 65, 69, 72}, 2, "D", "Min"},   // D minor seventh
                    ChordCase{{60, 64, 68}, 0, "C", "Dur+"}));

TEST(ChordAnalyse, ResetAndEmptyMaskKnowNoChord) {
  ChordAnalyse analyser;
  EXPECT_STREQ(analyser.rootName(), "?");
  EXPECT_STREQ(analyser.typeName(), "?");

  analyser.addNote(60);
  analyser.addNote(64);
  EXPECT_EQ(analyser.reset(), 0);
  EXPECT_EQ(analyser.pitchMask, 0);
  EXPECT_EQ(analyser.root, ChordAnalyse::kNoRoot);
  EXPECT_EQ(analyser.type, ChordAnalyse::kNoType);
  EXPECT_EQ(analyser.rootValue, 12.0f);
  EXPECT_EQ(analyser.typeValue, 11.0f);
  EXPECT_STREQ(analyser.rootName(), "?");
  EXPECT_STREQ(analyser.typeName(), "?");

  // Analysing nothing names no chord (not a "C#" from running off the mask).
  EXPECT_EQ(analyser.analyse(), 12);
  EXPECT_STREQ(analyser.rootName(), "?");
  EXPECT_STREQ(analyser.typeName(), "?");
}

TEST(ChordAnalyse, MaskOnlyGrows) {
  ChordAnalyse analyser;
  analyser.addNote(60);
  analyser.addNote(64);
  analyser.addNote(67);
  analyser.addNote(60 + 12);  // an octave adds nothing new
  EXPECT_STREQ(analyser.typeName(), "Dur");
  analyser.addNote(62);
  EXPECT_EQ(analyser.pitchMask, (1 << 0) | (1 << 2) | (1 << 4) | (1 << 7));
  EXPECT_STREQ(analyser.typeName(), "?");
}

TEST(ChordAnalyse, TypeNamesIncludeThoseWithoutPattern) {
  const char* expected[] = {"Dur", "Moll", "Dur+", "Min-", "Maj", "Min", "Maj7", "Min7", "k6Plus", "k6Minus", "k9", "?"};
  for (int type = 0; type < 12; ++type) EXPECT_STREQ(ChordAnalyse::chordTypeName(type), expected[type]);
  EXPECT_STREQ(ChordAnalyse::chordTypeName(12), "?");
  EXPECT_STREQ(ChordAnalyse::chordTypeName(-1), "?");
  EXPECT_STREQ(noteNames[11], "H");
  EXPECT_STREQ(noteNames[12], "?");
}

}  // namespace
