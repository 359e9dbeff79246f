#include "plugin/scales/ScaleTables.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstring>
#include <string>
#include <vector>

#include "tests/plugin/scales/ScaleReference.h"

namespace {

using testing_support::kScaleMenuTexts;
using testing_support::referenceScaleNote;

template <class Table>
void expectRowsFollowTheScales(const Table& table, int span) {
  constexpr int kLength = Table::kRowLength;
  for (int s = 0; s < kScaleCount; ++s) {
    const int n = scaleDefinitions[static_cast<size_t>(s)].noteCount;
    const float* row = table.entries.data() + kLength * s;
    EXPECT_EQ(row[Table::kRootColumn], 0.0f) << "scale " << s;
    for (int k = -span; k <= span; ++k) {
      const int column = Table::kRootColumn + k;
      EXPECT_EQ(row[column], static_cast<float>(referenceScaleNote(s, k))) << "scale " << s << " k " << k;
      if (k > -span) {
        EXPECT_LT(row[column - 1], row[column]) << "scale " << s << " k " << k;
      }
      if (k + n <= span) {
        EXPECT_EQ(row[column + n], row[column] + 12.0f) << "scale " << s << " k " << k;
      }
    }
  }
}

TEST(ScaleTables, TheStepTableHoldsDegreesMinus24To24OfEveryScale) {
  EXPECT_EQ(ScaleStepTable::kElementCount, 1666);
  EXPECT_EQ(scaleStepTable.elementCount, 1666);
  EXPECT_EQ(ScaleStepTable::kRootColumn, 24);
  expectRowsFollowTheScales(scaleStepTable, 24);
}

TEST(ScaleTables, TheRollTableHoldsDegreesMinus27To27OfEveryScale) {
  EXPECT_EQ(ScaleRollTable::kElementCount, 1870);
  EXPECT_EQ(scaleRollTable.elementCount, 1870);
  EXPECT_EQ(ScaleRollTable::kRootColumn, 27);
  expectRowsFollowTheScales(scaleRollTable, 27);
}

TEST(ScaleTables, BothTablesAgreeWhereTheirSpansMeet) {
  for (int s = 0; s < kScaleCount; ++s) {
    for (int k = -24; k <= 24; ++k) {
      EXPECT_EQ(scaleRollTable.entries[static_cast<size_t>(55 * s + 27 + k)],
                scaleStepTable.entries[static_cast<size_t>(49 * s + 24 + k)])
          << "scale " << s << " k " << k;
    }
  }
}

TEST(ScaleTables, KnownRowsOfTheStepTable) {
  const float* chromatic = scaleStepTable.entries.data();
  for (int i = 0; i < 49; ++i) EXPECT_EQ(chromatic[i], static_cast<float>(i - 24));

  const float* major = scaleStepTable.entries.data() + 49;
  EXPECT_EQ(std::vector<float>(major, major + 4), (std::vector<float>{-41, -39, -37, -36}));
  EXPECT_EQ(std::vector<float>(major + 24, major + 32), (std::vector<float>{0, 2, 4, 5, 7, 9, 11, 12}));
  EXPECT_EQ(major[48], 41.0f);
  EXPECT_EQ(major[24 - 1], -1.0f);
  EXPECT_EQ(major[24 - 7], -12.0f);

  const float* majorPentatonic = scaleStepTable.entries.data() + 49 * 11;
  EXPECT_EQ(majorPentatonic[0], -58.0f);
  EXPECT_EQ(majorPentatonic[48], 57.0f);
}

TEST(ScaleTables, TheEntryRuleFloorsBelowTheRoot) {
  EXPECT_EQ(scaleEntry(1, -1), -1);   // one octave down plus 11
  EXPECT_EQ(scaleEntry(1, -24), -41);
  EXPECT_EQ(scaleEntry(11, -24), -58);
  EXPECT_EQ(scaleEntry(0, -2147483648LL), -2147483648LL);
  EXPECT_EQ(scaleEntry(11, 2147483647LL), 12LL * (2147483647LL / 5) + 4);  // r = 2, no overflow
}

TEST(ScaleTables, TheDefinitionsKeepTheMenuTexts) {
  ASSERT_EQ(kScaleMenuTexts.size(), static_cast<size_t>(kScaleCount));
  for (int s = 0; s < kScaleCount; ++s) {
    EXPECT_STREQ(scaleDefinitions[static_cast<size_t>(s)].menuText, kScaleMenuTexts[static_cast<size_t>(s)]) << s;
  }
  EXPECT_STREQ(scaleDefinitions.front().menuText, "Chromatic ");
  EXPECT_STREQ(scaleDefinitions.back().menuText, "Spanish 8 tone");
}

TEST(ScaleTables, TheNameTableHoldsTheMenuTextsWithoutTrailingBlanks) {
  for (int s = 0; s < kScaleCount; ++s) {
    std::string expected = kScaleMenuTexts[static_cast<size_t>(s)];
    expected.erase(expected.find_last_not_of(' ') + 1);
    const auto& entry = scaleNameTable[static_cast<size_t>(s)];
    EXPECT_EQ(std::string(entry.data()), expected) << s;
    // Zero-terminated and zero-padded to the end of its 18 bytes.
    EXPECT_TRUE(std::all_of(entry.begin() + static_cast<long>(expected.size()), entry.end(),
                            [](char c) { return c == '\0'; }))
        << s;
  }
  EXPECT_EQ(sizeof(scaleNameTable), 34u * 18u);
  EXPECT_STREQ(scaleNameTable[25].data(), "Hngarian Minor");
}

TEST(ScaleTables, TheDegreeTableHoldsTheFirst13NotesOfEveryScale) {
  for (int s = 0; s < kScaleCount; ++s) {
    for (int k = 0; k < kScaleDegreeCount; ++k) {
      EXPECT_EQ(scaleDegreeTable[static_cast<size_t>(s)][static_cast<size_t>(k)], referenceScaleNote(s, k))
          << "scale " << s << " k " << k;
    }
    EXPECT_GE(scaleDegreeTable[static_cast<size_t>(s)].back(), 12) << s;
  }
  EXPECT_EQ(scaleDegreeTable[1], (std::array<int32_t, 13>{0, 2, 4, 5, 7, 9, 11, 12, 14, 16, 17, 19, 21}));
  EXPECT_EQ(scaleDegreeTable[11], (std::array<int32_t, 13>{0, 2, 4, 7, 9, 12, 14, 16, 19, 21, 24, 26, 28}));
  EXPECT_EQ(scaleDegreeTable[0].back(), 12);
}

}  // namespace
