#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <memory>
#include <vector>

#include "foundation/HvChunk.h"
#include "foundation/HvSystemInfo.h"
#include "widgets/lanes/HvBtnLine.h"
#include "widgets/lanes/HvListLine.h"

namespace {

struct Snapshot {
  int steps;
  int rows;
  float max;
  std::vector<float> values;
  bool operator==(const Snapshot&) const = default;
};

Snapshot snapshotOf(const HvStepLine& line) {
  Snapshot s{line.getSteps(), line.getRowCount(), line.max.load(), {}};
  for (int r = 0; r < line.getRowCount(); ++r) {
    const float* row = line.rowValues(r);
    s.values.insert(s.values.end(), row, row + line.getSteps());
  }
  return s;
}

void fillPattern(HvStepLine& line, float offset) {
  const int keep = line.currentRow.load();
  for (int r = 0; r < line.getRowCount(); ++r) {
    line.currentRow = r;
    for (int i = 0; i < line.getSteps(); ++i) line.setStep(i, offset + static_cast<float>((r * 7 + i) % 5));
  }
  line.currentRow = keep;
}

std::vector<uint32_t> recordOf(HvStepLine& line) {
  HvChunk chunk;
  EXPECT_TRUE(chunk.writeInTwoPasses([&](HvChunk& c) {
    c.setCursor(0);  // a bare record: no header to rewind the storing pass
    line.writeChunk(&c);
  }));
  return std::vector<uint32_t>(chunk.words(), chunk.words() + chunk.cursor());
}

float asFloat(uint32_t word) {
  float f;
  std::memcpy(&f, &word, sizeof f);
  return f;
}

class StepLineRecord : public ::testing::Test {
 protected:
  HvSystemInfo system{4, nullptr, nullptr};
};

TEST_F(StepLineRecord, RecordLayout) {
  HvBtnLine line(&system, 3, 2, false);
  line.max = 2.5f;
  line.currentRow = 1;
  line.setStep(2, 2.0f);
  const std::vector<uint32_t> words = recordOf(line);
  ASSERT_EQ(words.size(), 6u + 6u);
  EXPECT_EQ(words[0], 91851533u);
  EXPECT_EQ(words[1], 1u);
  EXPECT_EQ(words[2], 2u);
  EXPECT_EQ(words[3], 3u);
  EXPECT_EQ(words[4], 1u);
  EXPECT_EQ(words[5], 2u);  // max's integer part
  EXPECT_EQ(asFloat(words[6 + 3 + 2]), 2.0f);
  EXPECT_EQ(line.chunkSizeInWords(), 12);
}

TEST_F(StepLineRecord, ButtonTakesTheMaxReadListKeepsItsOwn) {
  HvBtnLine button(&system, 4, 2, false);
  button.max = 2.5f;
  HvListLine list(&system, 4, 2, false);
  list.max = 7.0f;
  std::vector<uint32_t> buttonWords = recordOf(button);
  std::vector<uint32_t> listWords = recordOf(list);

  HvBtnLine freshButton(&system, 4, 2, false);
  HvListLine freshList(&system, 4, 2, false);
  freshList.max = 18.0f;
  HvChunk reader;
  reader.attachExternal(buttonWords.data(), static_cast<int32_t>(buttonWords.size()));
  EXPECT_EQ(freshButton.readChunk(&reader, false), 1);
  EXPECT_EQ(freshButton.max.load(), 2.0f);
  reader.attachExternal(listWords.data(), static_cast<int32_t>(listWords.size()));
  reader.setCursor(0);
  EXPECT_EQ(freshList.readChunk(&reader, false), 1);
  EXPECT_EQ(freshList.max.load(), 18.0f);
}

TEST_F(StepLineRecord, TheOwnShapeIsReadInPlaceAndTheCurrentRowIsDropped) {
  HvListLine source(&system, 32, 16, false);
  fillPattern(source, 1.0f);
  source.currentRow = 9;
  std::vector<uint32_t> words = recordOf(source);

  HvListLine target(&system, 32, 16, false);
  target.currentRow = 4;
  const float* rowBefore = target.rowValues(3);
  HvChunk reader;
  reader.attachExternal(words.data(), static_cast<int32_t>(words.size()));
  ASSERT_EQ(target.readChunk(&reader, false), 1);
  EXPECT_EQ(target.rowValues(3), rowBefore);  // nothing reallocated
  EXPECT_EQ(target.currentRow.load(), 4);
  EXPECT_EQ(reader.cursor(), static_cast<int32_t>(words.size()));
  target.max = source.max.load();
  EXPECT_EQ(snapshotOf(target), snapshotOf(source));
}

TEST_F(StepLineRecord, AnotherShapeResizesOrKeepsTheBuiltShape) {
  HvListLine small(&system, 8, 1, false);
  fillPattern(small, 1.0f);
  std::vector<uint32_t> words = recordOf(small);

  HvListLine resized(&system, 32, 16, false);
  HvChunk reader;
  reader.attachExternal(words.data(), static_cast<int32_t>(words.size()));
  ASSERT_EQ(resized.readChunk(&reader, false), 1);
  EXPECT_EQ(snapshotOf(resized), snapshotOf(small));

  HvListLine kept(&system, 32, 16, false);
  kept.setReadShape(HvChunkableClass::ReadShape::keepBuilt);
  kept.defaultValue = 9.0f;
  fillPattern(kept, 20.0f);
  const float* rowBefore = kept.rowValues(0);
  reader.setCursor(0);
  ASSERT_EQ(kept.readChunk(&reader, false), 1);
  EXPECT_EQ(kept.rowValues(0), rowBefore);
  EXPECT_EQ(kept.getSteps(), 32);
  EXPECT_EQ(kept.getRowCount(), 16);
  for (int i = 0; i < 8; ++i) EXPECT_EQ(kept.rowValues(0)[i], small.rowValues(0)[i]) << i;
  for (int i = 8; i < 32; ++i) EXPECT_EQ(kept.rowValues(0)[i], 9.0f) << i;
  for (int r = 1; r < 16; ++r) EXPECT_EQ(kept.rowValues(r)[0], 9.0f) << r;

  // A larger record into a small built line: the overlap is taken, the rest read past.
  HvListLine large(&system, 32, 16, false);
  fillPattern(large, 1.0f);
  std::vector<uint32_t> largeWords = recordOf(large);
  largeWords.push_back(0xABCDu);
  HvListLine tiny(&system, 8, 1, false);
  tiny.setReadShape(HvChunkableClass::ReadShape::keepBuilt);
  reader.attachExternal(largeWords.data(), static_cast<int32_t>(largeWords.size()));
  reader.setCursor(0);
  ASSERT_EQ(tiny.readChunk(&reader, false), 1);
  EXPECT_EQ(reader.readInt(), 0xABCD);
  EXPECT_EQ(tiny.getSteps(), 8);
  for (int i = 0; i < 8; ++i) EXPECT_EQ(tiny.rowValues(0)[i], large.rowValues(0)[i]) << i;
}

TEST_F(StepLineRecord, SkipReadsPastWithoutChanging) {
  HvBtnLine source(&system, 8, 2, false);
  source.max = 3.0f;
  fillPattern(source, 1.0f);
  std::vector<uint32_t> words = recordOf(source);
  words.push_back(77u);
  HvBtnLine target(&system, 4, 1, false);
  const Snapshot before = snapshotOf(target);
  HvChunk reader;
  reader.attachExternal(words.data(), static_cast<int32_t>(words.size()));
  EXPECT_EQ(target.readChunk(&reader, true), 1);
  EXPECT_EQ(snapshotOf(target), before);
  EXPECT_EQ(reader.readInt(), 77);
}

TEST_F(StepLineRecord, BadCountsAreRefusedAndLeaveLineAndCursor) {
  HvListLine source(&system, 4, 2, false);
  const std::vector<uint32_t> good = recordOf(source);
  struct Case {
    const char* what;
    int32_t rows;
    int32_t steps;
  };
  const Case cases[] = {{"no rows", 0, 4},          {"no steps", 2, 0},        {"negative rows", -2, 4},
                        {"negative steps", 2, -4},  {"one value too many", 3, 3}, {"huge", 65536, 65536},
                        {"product wraps to small", 65536, 65537}};
  for (const Case& c : cases) {
    std::vector<uint32_t> words = good;
    words[2] = static_cast<uint32_t>(c.rows);
    words[3] = static_cast<uint32_t>(c.steps);
    HvListLine target(&system, 4, 2, false);
    fillPattern(target, 3.0f);
    const Snapshot before = snapshotOf(target);
    HvChunk reader;
    reader.attachExternal(words.data(), static_cast<int32_t>(words.size()));
    reader.setCursor(0);
    EXPECT_EQ(target.readChunk(&reader, false), HvStepLine::kRecordRefused) << c.what;
    EXPECT_EQ(target.readChunk(&reader, true), HvStepLine::kRecordRefused) << c.what;
    EXPECT_EQ(snapshotOf(target), before) << c.what;
    EXPECT_EQ(reader.cursor(), 0) << c.what;
  }
  HvListLine target(&system, 4, 2, false);
  EXPECT_EQ(target.readChunk(nullptr, false), HvStepLine::kRecordRefused);
}

// Both lines in one image by the two-pass writer, read back into fresh lines;
// then the same image cut at every word and with altered counts.
class StepLineImage : public StepLineRecord {
 protected:
  void SetUp() override {
    button.max = 1.0f;
    button.currentRow = 3;
    fillPattern(button, 0.0f);
    list.max = 18.0f;
    fillPattern(list, 2.0f);
    ASSERT_TRUE(image.writeInTwoPasses([&](HvChunk& c) {
      c.writeHeader();
      button.writeChunk(&c);
      list.writeChunk(&c);
    }));
    words.assign(image.words(), image.words() + image.cursor());
  }

  // Reads `length` words of `bytes` into two fresh lines: each record is
  // either taken whole or refused with its line untouched.
  void readInto(const std::vector<uint32_t>& bytes, int32_t length, HvBtnLine& intoButton, HvListLine& intoList) {
    const Snapshot buttonBefore = snapshotOf(intoButton);
    const Snapshot listBefore = snapshotOf(intoList);
    HvChunk reader;
    reader.attachExternal(bytes.data(), length);
    reader.readHeader(true);
    const int buttonResult = intoButton.readChunk(&reader, false);
    const int listResult = intoList.readChunk(&reader, false);
    ASSERT_LE(reader.cursor(), length);
    if (buttonResult != 1) {
      EXPECT_EQ(snapshotOf(intoButton), buttonBefore) << length;
    }
    if (listResult != 1) {
      EXPECT_EQ(snapshotOf(intoList), listBefore) << length;
    }
  }

  HvBtnLine button{&system, 32, 16, false};
  HvListLine list{&system, 32, 16, false};
  HvChunk image;
  std::vector<uint32_t> words;
};

TEST_F(StepLineImage, ReadsBackEqualIntoFreshLines) {
  HvBtnLine freshButton(&system, 32, 16, false);
  HvListLine freshList(&system, 32, 16, false);
  freshList.max = 18.0f;
  HvChunk reader;
  reader.attachExternal(words.data(), static_cast<int32_t>(words.size()));
  ASSERT_TRUE(reader.readHeader(true));
  EXPECT_EQ(freshButton.readChunk(&reader, false), 1);
  EXPECT_EQ(freshList.readChunk(&reader, false), 1);
  EXPECT_EQ(reader.cursor(), static_cast<int32_t>(words.size()));
  EXPECT_FALSE(reader.hasOverrun());
  EXPECT_EQ(snapshotOf(freshButton), snapshotOf(button));
  EXPECT_EQ(snapshotOf(freshList), snapshotOf(list));
}

TEST_F(StepLineImage, ACutImageIsRefusedOrReadWithinTheBuffer) {
  const int32_t buttonEnd = HvChunk::headerWords() + button.chunkSizeInWords();
  for (int32_t length = 0; length < static_cast<int32_t>(words.size()); ++length) {
    // A copy exactly as long as the cut, so reading past it is caught by the sanitizer.
    std::vector<uint32_t> cut(words.begin(), words.begin() + length);
    HvBtnLine freshButton(&system, 32, 16, false);
    HvListLine freshList(&system, 32, 16, false);
    fillPattern(freshButton, 5.0f);
    fillPattern(freshList, 5.0f);
    readInto(cut, length, freshButton, freshList);
    if (length < buttonEnd) {
      EXPECT_NE(snapshotOf(freshButton), snapshotOf(button)) << length;
    } else {
      EXPECT_EQ(snapshotOf(freshButton), snapshotOf(button)) << length;
    }
    EXPECT_NE(snapshotOf(freshList).values, snapshotOf(list).values) << length;
  }
}

TEST_F(StepLineImage, AlteredCountsAreRefusedOrReadWithinTheBuffer) {
  const int32_t listStart = HvChunk::headerWords() + button.chunkSizeInWords();
  const int32_t countWords[] = {HvChunk::headerWords() + 2, HvChunk::headerWords() + 3, listStart + 2, listStart + 3};
  const int32_t altered[] = {0, 1, 2, 15, 17, 31, 33, 64, -1, 0x7FFFFFFF, static_cast<int32_t>(0x80000000u)};
  for (int32_t at : countWords) {
    for (int32_t value : altered) {
      std::vector<uint32_t> changed = words;
      changed[static_cast<size_t>(at)] = static_cast<uint32_t>(value);
      HvBtnLine freshButton(&system, 32, 16, false);
      HvListLine freshList(&system, 32, 16, false);
      readInto(changed, static_cast<int32_t>(changed.size()), freshButton, freshList);
      // Whatever was taken, the lines stay whole.
      ASSERT_GE(freshButton.getSteps(), 1);
      ASSERT_GE(freshList.getRowCount(), 1);
    }
  }
}

}  // namespace
