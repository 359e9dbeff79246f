#include "plugin/scales/ScaleLookups.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>

#include "plugin/scales/ScaleTables.h"
#include "tests/plugin/scales/ScaleReference.h"
#include "tests/support/AllocationCounter.h"

namespace {

using testing_support::referencePitchClasses;
using testing_support::referenceScaleNote;

constexpr float kNaN = std::numeric_limits<float>::quiet_NaN();
constexpr float kInfinity = std::numeric_limits<float>::infinity();
constexpr int kMajor = 1;
constexpr int kMajorPentatonic = 11;
constexpr int kWholeTone = 17;
constexpr float kNoShift = 12.0f;  // the routed transpositions' "no transposition"

// ---- what the parameters select ---------------------------------------------

TEST(ScaleSelection, MapsTheScaleValueToAScaleAndItsRowStarts) {
  struct Case {
    float value;
    int32_t scale;
  };
  const Case cases[] = {{0.0f, 0},         {0.023364352f, 0}, {0.97091824f, 33}, {1.0f, 33}, {1.5f, 33},
                        {-0.2f, 0},        {kNaN, 0},         {-kInfinity, 0},   {kInfinity, 33},
                        {0.5f, 17}};
  for (const Case& c : cases) {
    const ScaleSelection selection = scaleSelectionForValue(c.value);
    EXPECT_EQ(selection.scale, c.scale) << c.value;
    EXPECT_EQ(selection.stepRowStart, 49.0f * c.scale) << c.value;
    EXPECT_EQ(selection.rollRowStart, 55.0f * c.scale) << c.value;
  }
  EXPECT_EQ(scaleSelectionForValue(0.97091824f).stepRowStart, 1617.0f);
  // The editor's menu sends entry i as i · 0.029421765.
  for (int entry = 0; entry < kScaleCount; ++entry) {
    EXPECT_EQ(scaleSelectionForValue(static_cast<float>(entry) * 0.029421765f).scale, entry);
  }
}

TEST(ScaleSelection, MapsTheRootKeyValueToANoteFrom36To84) {
  EXPECT_EQ(rootNoteForValue(0.0f), 36);
  EXPECT_EQ(rootNoteForValue(0.5f), 60);
  EXPECT_EQ(rootNoteForValue(1.0f), 84);
  EXPECT_EQ(rootNoteForValue(0.99f), 84);  // trunc(48.51)
  EXPECT_EQ(rootNoteForValue(0.02f), 36);  // trunc(0.98)
  EXPECT_EQ(rootNoteForValue(3.0f), 84);
  EXPECT_EQ(rootNoteForValue(-1.0f), 36);
  EXPECT_EQ(rootNoteForValue(kNaN), 36);
}

// ---- the step note -----------------------------------------------------------

float laneOffset(int scale, float laneValue) {
  return scaleStepOffset(scale, scaleDegreePosition(laneValue, false, kNoShift));
}

TEST(ScaleStepNote, LaneValuesCountScaleNotesFromTheRoot) {
  for (int s = 0; s < kScaleCount; ++s) EXPECT_EQ(laneOffset(s, 0.0f), 0.0f) << s;
  EXPECT_EQ(scaleDegreePosition(0.0f, false, kNoShift), 24.0f);
  EXPECT_EQ(laneOffset(kMajor, 12.0f), 21.0f);
  EXPECT_EQ(laneOffset(kWholeTone, 12.0f), 24.0f);
  EXPECT_EQ(laneOffset(kMajorPentatonic, 12.0f), 28.0f);
  EXPECT_EQ(laneOffset(kMajor, -12.0f), -20.0f);
  EXPECT_EQ(laneOffset(kMajorPentatonic, -12.0f), -29.0f);
}

TEST(ScaleStepNote, RootAndTranspositionsPlaceTheNote) {
  // The output octave shift of −12 cancels the 12 that stands for no key.
  const auto note = [](bool locked, float degreeShift, float semitoneShift) {
    const float position = scaleDegreePosition(2.0f, locked, degreeShift);
    return stepBaseNote(60.0f, locked, semitoneShift) + scaleStepOffset(kMajor, position) - 12.0f;
  };
  EXPECT_EQ(note(false, kNoShift, kNoShift), 64.0f);  // Major, root 60, lane 2, no key
  EXPECT_EQ(note(false, kNoShift, 14.0f), 66.0f);     // key 74 in semitones
  EXPECT_EQ(note(false, 14.0f, kNoShift), 67.0f);     // key 74 in scale degrees
  EXPECT_EQ(note(true, 14.0f, 14.0f), 64.0f);         // a locked step ignores both
  EXPECT_EQ(stepBaseNote(60.0f, false, kNaN), 72.0f);
  EXPECT_EQ(scaleDegreePosition(kNaN, false, kNaN), 24.0f);
}

TEST(ScaleStepNote, PositionsInsideTheRowReadTheTable) {
  for (int s = 0; s < kScaleCount; ++s) {
    for (int p = 0; p < 49; ++p) {
      EXPECT_EQ(scaleStepOffset(s, static_cast<float>(p)), scaleStepTable.entries[static_cast<size_t>(49 * s + p)]);
      // Fractions truncate after the row start is added.
      EXPECT_EQ(scaleStepOffset(s, static_cast<float>(p) + 0.75f),
                scaleStepTable.entries[static_cast<size_t>(49 * s + p)]);
    }
  }
}

TEST(ScaleStepNote, PositionsBeyondTheRowFollowTheScale) {
  // A degree transposition of more than 12 degrees leaves the row: the note
  // stays in its scale instead of reading a neighbouring row.
  for (int s = 0; s < kScaleCount; ++s) {
    for (int p = -40; p <= 90; ++p) {
      EXPECT_EQ(scaleStepOffset(s, static_cast<float>(p)), static_cast<float>(referenceScaleNote(s, p - 24)))
          << "scale " << s << " position " << p;
    }
  }
  EXPECT_EQ(scaleStepOffset(kMajor, -1.0f), -43.0f);  // not row 0's last element, 24
  EXPECT_EQ(scaleStepOffset(kMajor, 49.0f), 43.0f);   // not row 2's first element
}

TEST(ScaleStepNote, HoldsTheScaleAndSurvivesAnyPosition) {
  EXPECT_EQ(scaleStepOffset(-3, 30.0f), 6.0f);   // scale 0
  EXPECT_EQ(scaleStepOffset(99, 25.0f), 1.0f);   // scale 33: one degree up
  for (int s = 0; s < kScaleCount; ++s) {
    EXPECT_EQ(scaleStepOffset(s, kNaN), 0.0f) << s;
    const float high = scaleStepOffset(s, kInfinity);
    const float low = scaleStepOffset(s, -kInfinity);
    EXPECT_TRUE(std::isfinite(high) && high > 1e9f) << s;
    EXPECT_TRUE(std::isfinite(low) && low < -1e9f) << s;
  }
}

// ---- the roll ----------------------------------------------------------------

TEST(ScaleRollNotes, TheRollTableGivesTheStepNoteAtNoShift) {
  for (int s = 0; s < kScaleCount; ++s) {
    for (int p = -40; p <= 90; ++p) {
      EXPECT_EQ(scaleRollOffset(s, static_cast<float>(p), 0.0f), scaleStepOffset(s, static_cast<float>(p)))
          << "scale " << s << " position " << p;
    }
  }
}

TEST(ScaleRollNotes, HitsMoveAlongTheScale) {
  const auto hits = [](float direction) {
    std::vector<float> notes;
    for (int w = 0; w < 4; ++w) notes.push_back(60.0f + scaleRollOffset(kMajor, 24.0f, direction * w));
    return notes;
  };
  EXPECT_EQ(hits(+1.0f), (std::vector<float>{60, 62, 64, 65}));  // roll 7
  EXPECT_EQ(hits(-1.0f), (std::vector<float>{60, 59, 57, 55}));  // roll 13
  EXPECT_EQ(hits(0.0f), (std::vector<float>{60, 60, 60, 60}));   // roll 1

  // Three degrees beyond the step row still read the roll table, further the rule.
  for (int s = 0; s < kScaleCount; ++s) {
    EXPECT_EQ(scaleRollOffset(s, 0.0f, -3.0f), scaleRollTable.entries[static_cast<size_t>(55 * s)]) << s;
    EXPECT_EQ(scaleRollOffset(s, 48.0f, 3.0f), scaleRollTable.entries[static_cast<size_t>(55 * s + 54)]) << s;
    EXPECT_EQ(scaleRollOffset(s, 48.0f, 4.0f), static_cast<float>(referenceScaleNote(s, 28))) << s;
    EXPECT_EQ(scaleRollOffset(s, kNaN, kNaN), 0.0f) << s;
  }
}

// ---- the pitch display -------------------------------------------------------

TEST(ScalePitchDisplay, ShowsThePitchClassOfTheStepsNote) {
  EXPECT_EQ(displayPitchClass(4.0f, stepBaseNote(60.0f, false, kNoShift)), 4);
  EXPECT_EQ(displayPitchClass(-29.0f, stepBaseNote(60.0f, false, kNoShift)), 7);  // 43
  EXPECT_EQ(displayPitchClass(-41.0f, stepBaseNote(36.0f, false, 0.0f)), 7);       // 43, key 60 in mode 0
  EXPECT_EQ(displayPitchClass(-200.0f, 60.0f), 4);                                  // −92, a class, not a wrap
  EXPECT_EQ(displayPitchClass(kNaN, 60.0f), 0);
  for (int s = 0; s < kScaleCount; ++s) {
    for (int lane = -12; lane <= 12; ++lane) {
      const float offset = laneOffset(s, static_cast<float>(lane));
      const int note = static_cast<int>(offset) + 72;
      EXPECT_EQ(displayPitchClass(offset, 72.0f), note % 12) << "scale " << s << " lane " << lane;
    }
  }
}

// ---- the library's snap and name lookups -------------------------------------

TEST(SnapNoteToScale, MovesANoteDownOntoItsScale) {
  EXPECT_EQ(snapNoteToScale(61, kMajor), 60u);
  EXPECT_EQ(snapNoteToScale(66, kMajor), 65u);
  EXPECT_EQ(snapNoteToScale(71, kMajor), 71u);
  for (unsigned note : {64u, 65u, 66u}) EXPECT_EQ(snapNoteToScale(note, kMajorPentatonic), 64u) << note;
  for (unsigned note = 0; note < 128; ++note) EXPECT_EQ(snapNoteToScale(note, 0), note);
}

TEST(SnapNoteToScale, FindsTheLargestScaleNoteAtOrBelowInTheNotesOctave) {
  for (int s = 0; s < kScaleCount; ++s) {
    const std::vector<int> classes = referencePitchClasses(s);
    for (unsigned note = 0; note < 128; ++note) {
      unsigned expected = 0;
      for (unsigned candidate = note / 12 * 12; candidate <= note; ++candidate) {
        for (int c : classes) {
          if (static_cast<unsigned>(c) == candidate % 12) expected = candidate;
        }
      }
      EXPECT_EQ(snapNoteToScale(note, static_cast<unsigned>(s)), expected) << "scale " << s << " note " << note;
    }
  }
}

TEST(SnapNoteToScale, AScaleWithoutARowLeavesTheNote) {
  for (unsigned scale : {34u, 200u, 0xFFFFFFFFu}) {
    EXPECT_EQ(snapNoteToScale(61, scale), 61u) << scale;
    EXPECT_STREQ(scaleName(scale), "") << scale;
  }
  EXPECT_EQ(snapNoteToScale(0xFFFFFFFFu, kMajor), 0xFFFFFFFFu / 12 * 12 + 2);  // pitch class 3 → 2
}

TEST(ScaleName, NamesEveryScaleByItsMenuText) {
  EXPECT_STREQ(scaleName(25), "Hngarian Minor");
  EXPECT_STREQ(scaleName(0), "Chromatic");
  EXPECT_STREQ(scaleName(33), "Spanish 8 tone");
  for (unsigned s = 0; s < static_cast<unsigned>(kScaleCount); ++s) {
    std::string menu = testing_support::kScaleMenuTexts[s];
    menu.erase(menu.find_last_not_of(' ') + 1);
    EXPECT_EQ(scaleName(s), menu) << s;
    EXPECT_EQ(scaleName(s), scaleNameTable[s].data()) << s;  // the entry's own address
  }
}

TEST(ScaleLookups, AllocateNothing) {
  float sum = 0.0f;
  testing_support::AllocationCounter counter;
  for (int s = 0; s < kScaleCount; ++s) {
    const float position = scaleDegreePosition(static_cast<float>(s % 25 - 12), false, 40.0f);
    sum += scaleStepOffset(s, position) + scaleRollOffset(s, position, -1.0f);
    sum += static_cast<float>(displayPitchClass(sum, 60.0f) + rootNoteForValue(0.3f));
    sum += static_cast<float>(snapNoteToScale(70, static_cast<unsigned>(s)) + scaleSelectionForValue(0.4f).scale);
  }
  EXPECT_EQ(counter.count(), 0u);
  EXPECT_TRUE(std::isfinite(sum));
}

}  // namespace
