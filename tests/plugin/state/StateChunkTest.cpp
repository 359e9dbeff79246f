// The state chunk: its layout, the round trip, what a preset read and a full
// restore each take, the older forms it still reads, and the chunks it refuses
// without changing anything.

#include "plugin/state/StateChunk.h"

#include <gtest/gtest.h>

#include <atomic>
#include <climits>
#include <cstring>
#include <string>
#include <utility>
#include <vector>

#include "foundation/ByteOrder.h"
#include "foundation/HvChunk.h"
#include "foundation/HvChunkableClass.h"
#include "foundation/HvSampleDataInterface.h"
#include "tests/plugin/state/StateChunkTestModel.h"
#include "tests/support/AllocationCounter.h"
#include "tests/support/ScriptedInteraction.h"

namespace {

using testing_support::attachWords;
using testing_support::readWords;
using testing_support::ScriptedInteraction;
using testing_support::StateChunkTestModel;
using F = StateChunkFormat;

/** A model whose every part differs from the built one. */
void edit(StateChunkTestModel& model) {
  model.setRecord(0, 0.25f);
  model.setRecord(1, 0.125f);
  model.setRecord(36, 0.75f);
  model.setRecord(330, 0.3f);
  model.setAreaValues({1.0f, 0.0f, 0.5f, 0.25f, 0.0f, 1.0f});
  model.greedy.values = {0.1f, 0.2f, 0.3f};
  model.bindings[7] = {{12, 0}, {330, 3}};
  model.bindings[100] = {{1, 0}};
  model.bindings[StateChunkModel::kAftertouch] = {{36, 0}};
  model.names = {"Pad", "Bass"};
  model.program = 5;
  model.folder = 2;
  for (int p = 0; p < 16; ++p) {
    for (int c = 0; c < 34; ++c) model.patterns[p][c] = static_cast<float>(p * 34 + c) / 1000.0f;
  }
  model.patterns[0][8] = 0.3f;  // the current row agrees with the record it applies to
}

/** Builds chunk words by hand: a header, then the payload. */
class Words {
 public:
  Words() : words_(5, 0) {}
  Words& i(int32_t v) {
    words_.push_back(static_cast<uint32_t>(v));
    return *this;
  }
  Words& f(float v) {
    words_.push_back(floatToWord(v));
    return *this;
  }
  Words& s(const std::string& text) {
    i(static_cast<int32_t>(text.size()));
    for (size_t at = 0; at < text.size(); at += 4) {
      uint32_t word = 0;
      std::memcpy(&word, text.data() + at, std::min<size_t>(4, text.size() - at));
      words_.push_back(word);
    }
    return *this;
  }
  /** The words with the header filled in. */
  std::vector<uint32_t> done() const {
    std::vector<uint32_t> out = words_;
    out[0] = static_cast<uint32_t>(out.size());
    out[1] = 1;
    out[2] = floatToWord(120.0f);
    out[3] = floatToWord(44100.0f);
    out[4] = static_cast<uint32_t>(HvChunk::kMagic);
    return out;
  }

 private:
  std::vector<uint32_t> words_;
};

/** The bank-0 records of the test model with the given values, as a hand-built chunk writes them. */
Words& records(Words& w, float value) {
  for (int id = 10; id <= 14; ++id) w.i(id).i(1).f(value);
  return w.i(-1);
}

TEST(StateChunk, Bank0OfADefaultStateHasTheFullLayout) {
  StateChunkTestModel model;
  const std::vector<uint32_t> words = model.image();
  ASSERT_FALSE(words.empty());
  EXPECT_EQ(words[0], words.size());  // the header's total is every word written

  HvChunk chunk;
  attachWords(chunk, words);
  ASSERT_TRUE(chunk.readHeader(true));
  EXPECT_EQ(chunk.tempo, 133.0f);
  EXPECT_EQ(chunk.sampleRate, 48000.0f);
  EXPECT_EQ(chunk.readInt(), 5);
  EXPECT_EQ(chunk.readInt(), 1);
  EXPECT_EQ(chunk.readInt(), 4);
  EXPECT_EQ(chunk.readInt(), 20709);
  for (int id = 10; id <= 14; ++id) {
    EXPECT_EQ(chunk.readInt(), id);
    EXPECT_EQ(chunk.readInt(), 1);
    EXPECT_EQ(chunk.readFloat(), 0.0f);
  }
  EXPECT_EQ(chunk.readInt(), 15);  // the mouse area: its tag, 6 and six values
  EXPECT_EQ(chunk.readInt(), 8);
  chunk.skipWords(8);
  EXPECT_EQ(chunk.readInt(), 16);  // the object of three floats
  EXPECT_EQ(chunk.readInt(), 3);
  chunk.skipWords(3);
  EXPECT_EQ(chunk.readInt(), -1);
  testing_support::expectDefaultStateTail(chunk);
  EXPECT_EQ(chunk.cursor(), static_cast<int32_t>(words.size()));
  EXPECT_FALSE(chunk.hasOverrun());
}

TEST(StateChunk, AFullRestoreIntoAFreshStateWritesTheSameBytes) {
  StateChunkTestModel source;
  edit(source);
  const std::vector<uint32_t> words = source.image();

  StateChunkTestModel target;
  ASSERT_TRUE(readWords(words, target, 0, {.fullRestore = true}));
  EXPECT_EQ(target.image(), words);
  EXPECT_EQ(target.bindings[7], (std::vector<std::pair<int, int>>{{12, 0}, {330, 3}}));
  EXPECT_EQ(target.program, 5);
  EXPECT_EQ(target.folder, 2);
  EXPECT_EQ(target.begun, 1);
  EXPECT_EQ(target.ended, 1);
  EXPECT_TRUE(target.waited);
  EXPECT_EQ(target.endTempo, 133.0f);
  EXPECT_FALSE(target.modelEditing);
}

TEST(StateChunk, ReadingDispatchesResetsRecordsMouseAreaAndTheCurrentPatternsRow) {
  StateChunkTestModel source;
  edit(source);
  StateChunkTestModel target;
  target.current = 3;
  ASSERT_TRUE(readWords(source.image(), target));

  const auto& d = target.dispatched;
  ASSERT_GE(d.size(), 1u + 4u + 1u + 33u);
  EXPECT_EQ(d[0], (std::pair<int, float>{36, 0.5f}));  // the reset list first
  EXPECT_EQ(d[1], (std::pair<int, float>{0, 0.25f}));
  EXPECT_EQ(d[2], (std::pair<int, float>{1, 0.125f}));
  EXPECT_EQ(d[3], (std::pair<int, float>{36, 0.75f}));
  EXPECT_EQ(d[4], (std::pair<int, float>{330, 0.3f}));  // 37 is per-user: not taken by a preset read
  EXPECT_EQ(d[5], (std::pair<int, float>{548, 0.5f}));  // the mouse area's third value
  EXPECT_EQ(target.greedy.values, source.greedy.values);
  // Then the current pattern's row, position by position (24 has no tag).
  ASSERT_EQ(d.size(), 6u + 33u);
  EXPECT_EQ(d[6], (std::pair<int, float>{1000, source.patterns[3][0]}));
  EXPECT_EQ(d[6 + 8], (std::pair<int, float>{330, source.patterns[3][8]}));
  EXPECT_EQ(d.back(), (std::pair<int, float>{1033, source.patterns[3][33]}));
}

// A full restore (a session) takes the pattern its lane records carry and
// applies that row; a preset read keeps the current pattern and applies its row.
TEST(StateChunk, ASessionAppliesThePatternItWasSavedAtAPresetTheCurrentOne) {
  StateChunkTestModel source;
  edit(source);
  for (const bool fullRestore : {true, false}) {
    StateChunkTestModel target;
    target.current = 3;
    target.statePattern = 9;
    ASSERT_TRUE(readWords(source.image(), target, 0, {.fullRestore = fullRestore}));
    const int applied = fullRestore ? 9 : 3;
    EXPECT_EQ(target.current, applied);
    const auto& d = target.dispatched;
    ASSERT_GE(d.size(), 33u);
    EXPECT_EQ(d[d.size() - 33], (std::pair<int, float>{1000, source.patterns[applied][0]})) << fullRestore;
    EXPECT_EQ(d.back(), (std::pair<int, float>{1033, source.patterns[applied][33]})) << fullRestore;
  }
}

TEST(StateChunk, PerUserRecordsProgramAndFolderComeBackOnlyWithAFullRestore) {
  StateChunkTestModel source;
  edit(source);
  source.setRecord(StateChunkTestModel::kKeptTag, 0.9f);
  const std::vector<uint32_t> words = source.image();

  StateChunkTestModel preset;
  preset.setRecord(StateChunkTestModel::kKeptTag, 0.2f);
  ASSERT_TRUE(readWords(words, preset));
  EXPECT_EQ(preset.record(StateChunkTestModel::kKeptTag), 0.2f);
  EXPECT_EQ(preset.program, 0);
  EXPECT_EQ(preset.folder, 0);
  EXPECT_EQ(preset.names, source.names);

  StateChunkTestModel restored;
  ASSERT_TRUE(readWords(words, restored, 0, {.fullRestore = true}));
  EXPECT_EQ(restored.record(StateChunkTestModel::kKeptTag), 0.9f);
}

TEST(StateChunk, IsolatedBindingsSurviveAPresetReadButNotAFullRestore) {
  StateChunkTestModel source;
  edit(source);
  const std::vector<uint32_t> words = source.image();
  const std::vector<std::pair<int, int>> own{{5, 1}};

  StateChunkTestModel preset;
  preset.isolated = true;
  preset.bindings[3] = own;
  preset.bindings[StateChunkModel::kAftertouch] = own;
  ASSERT_TRUE(readWords(words, preset));
  EXPECT_EQ(preset.bindings[3], own);
  EXPECT_TRUE(preset.bindings[7].empty());
  EXPECT_EQ(preset.bindings[StateChunkModel::kAftertouch], own);

  StateChunkTestModel restored;
  restored.isolated = true;
  restored.bindings[3] = own;
  ASSERT_TRUE(readWords(words, restored, 0, {.fullRestore = true}));
  EXPECT_TRUE(restored.bindings[3].empty());
  EXPECT_EQ(restored.bindings[7], source.bindings[7]);
  EXPECT_EQ(restored.bindings[StateChunkModel::kAftertouch], source.bindings[StateChunkModel::kAftertouch]);

  // Not isolated, a preset read replaces both.
  StateChunkTestModel open;
  open.bindings[3] = own;
  ASSERT_TRUE(readWords(words, open));
  EXPECT_TRUE(open.bindings[3].empty());
  EXPECT_EQ(open.bindings[100], source.bindings[100]);
}

TEST(StateChunk, Bank1HoldsItsRecordsAndNameAndLeavesTheRestAlone) {
  StateChunkTestModel source;
  edit(source);
  const std::vector<uint32_t> words = source.image(1);
  StateChunkTestModel target;
  target.bindings[7] = {{1, 1}};
  target.patterns[0][0] = 0.5f;
  ASSERT_TRUE(readWords(words, target, 1));
  EXPECT_EQ(target.record(1), 0.125f);
  EXPECT_EQ(target.record(330), 0.3f);
  EXPECT_EQ(target.record(0), 0.0f);
  EXPECT_EQ(target.names[1], "Bass");
  EXPECT_EQ(target.names[0], "default");
  EXPECT_EQ(target.bindings[7], (std::vector<std::pair<int, int>>{{1, 1}}));
  EXPECT_EQ(target.patterns[0][0], 0.5f);
}

TEST(StateChunk, OlderFormsAreRead) {
  // Version 1: no data id; version 2: single-tag bindings; tail 12: program and folder read, never applied.
  Words v1;
  v1.i(5).i(1).i(1);
  records(v1, 0.5f).i(7).i(330).i(12).i(-2).i(-3).i(2).s("A").s("B").i(12).i(9).i(4);
  StateChunkTestModel a;
  ASSERT_TRUE(readWords(v1.done(), a, 0, {.fullRestore = true}));
  EXPECT_EQ(a.record(330), 0.5f);
  EXPECT_EQ(a.bindings[7], (std::vector<std::pair<int, int>>{{330, 0}, {12, 0}}));
  EXPECT_EQ(a.names[0], "A");
  EXPECT_EQ(a.program, 0);
  EXPECT_EQ(a.folder, 0);

  Words v2;
  v2.i(5).i(1).i(2).i(20709);
  records(v2, 0.25f).i(-3).i(1).s("Only").i(16).i(3).i(1).i(2).i(36).i(1).i(-4).i(0).i(0).s("Host");
  StateChunkTestModel b;
  ASSERT_TRUE(readWords(v2.done(), b, 0, {.fullRestore = true}));
  EXPECT_EQ(b.bindings[StateChunkModel::kAftertouch], (std::vector<std::pair<int, int>>{{36, 0}, {1, 0}}));
  EXPECT_EQ(b.names[0], "Only");
  EXPECT_EQ(b.names[1], "default");  // a name the chunk does not hold stays
  EXPECT_EQ(b.program, 3);

  // An unknown id is passed by its length; a 20 x 40 table keeps 16 x 34 and is read whole.
  Words wide;
  wide.i(5).i(1).i(4).i(20709).i(99).i(3).f(1.0f).f(2.0f).f(3.0f);
  records(wide, 0.125f).i(-3).i(0).i(16).i(0).i(0).i(0).i(-4).i(20).i(40);
  for (int k = 0; k < 800; ++k) wide.f(static_cast<float>(k));
  wide.s("Host");
  StateChunkTestModel c;
  ASSERT_TRUE(readWords(wide.done(), c));
  EXPECT_EQ(c.record(0), 0.125f);
  EXPECT_EQ(c.patterns[0][33], 33.0f);
  EXPECT_EQ(c.patterns[1][0], 40.0f);
  EXPECT_EQ(c.patterns[15][33], 15.0f * 40.0f + 33.0f);
}

// A pattern table of no cells, however many rows or columns it claims, is
// read at once (the reader once turned through every claimed row) and leaves
// the rows at their defaults.
TEST(StateChunk, APatternTableOfNoCellsIsReadAtOnce) {
  for (const auto& [rows, columns] : {std::pair{INT32_MAX, 0}, std::pair{0, INT32_MAX}}) {
    Words w;
    w.i(5).i(1).i(4).i(20709);
    records(w, 0.5f).i(-3).i(0).i(16).i(0).i(0).i(0).i(-4).i(rows).i(columns).s("Host");
    StateChunkTestModel model;
    model.patterns[3][5] = 0.9f;
    ASSERT_TRUE(readWords(w.done(), model)) << rows << " x " << columns;
    EXPECT_EQ(model.patterns[3][5], model.patternDefault(5));
  }
}

TEST(StateChunk, AnObjectReadsOnlyItsOwnRecord) {
  // The object's record says 3 words; its reader would read on into the next record.
  StateChunkTestModel source;
  edit(source);
  StateChunkTestModel target;
  ASSERT_TRUE(readWords(source.image(), target));
  EXPECT_EQ(target.greedy.values, source.greedy.values);
  EXPECT_EQ(target.bindings[7], source.bindings[7]);
  EXPECT_EQ(target.names, source.names);
}

/** A sample record: one word, the answer its reader gives; it records how it was read. */
class SampleRecord : public HvSampleDataInterface {
 public:
  explicit SampleRecord(int answer) : answer_(answer) {}
  int readChunk(HvChunk* chunk, bool skip) override {
    chunk->readInt();
    skips.push_back(skip);
    return answer_;
  }
  void writeChunk(HvChunk* chunk) override { chunk->writeInt(answer_); }
  const std::string& filePath() const override { return path_; }
  int32_t frameCount() const override { return 441; }
  bool loadFromFile(const char*, int32_t, int32_t) override { return false; }

  std::vector<bool> skips;

 private:
  int answer_;
  std::string path_ = "kick.wav";
};

TEST(StateChunk, AMissingSampleIsSearchedForExceptOnTheAudioThread) {
  struct Case {
    int answer;
    StateReadOptions options;
    std::vector<bool> searches;
    bool skipped;
  };
  const Case cases[] = {
      {0, {}, {false}, false},
      {0, {.silent = true}, {true}, false},
      {0, {.noWait = true}, {}, true},  // a program change neither loads nor searches
      {1, {}, {}, false},               // found by its reader
  };
  for (const Case& c : cases) {
    SampleRecord sample(c.answer);
    StateChunkTestModel model;
    model.addObjectRecord(600, &sample);
    std::atomic<float> frames{-1.0f};
    model.stateList(0).back()->valuePointer = &frames;
    ASSERT_TRUE(readWords(model.image(), model, 0, c.options));
    EXPECT_EQ(model.searches, c.searches) << c.answer;
    EXPECT_EQ(sample.skips, std::vector<bool>{c.skipped}) << c.answer;
    EXPECT_EQ(frames.load(), 441.0f) << "the value takes the sample's frame count";
  }
}

TEST(StateChunk, PresetFilesAreLookedUpForEachNameTakenOnlyWhenAsked) {
  StateChunkTestModel source;
  edit(source);
  StateChunkTestModel asked;
  ASSERT_TRUE(readWords(source.image(), asked, 0, {.findPresetFiles = true}));
  EXPECT_EQ(asked.located, (std::vector<int>{0, 1}));
  StateChunkTestModel synth;
  ASSERT_TRUE(readWords(source.image(1), synth, 1, {.findPresetFiles = true}));
  EXPECT_EQ(synth.located, (std::vector<int>{1}));
  StateChunkTestModel quiet;
  ASSERT_TRUE(readWords(source.image(), quiet));
  EXPECT_TRUE(quiet.located.empty());
}

TEST(StateChunk, TheAudioThreadsReadAllocatesNothingOfItsOwn) {
  StateChunkTestModel source;
  edit(source);
  HvChunk chunk;
  attachWords(chunk, source.image());
  StateChunkTestModel target;
  target.dispatched.reserve(64);
  for (auto& list : target.bindings) list.reserve(4);

  testing_support::AllocationCounter allocations;
  ASSERT_TRUE(readStateChunk(chunk, 0, {.noWait = true}, target));
  EXPECT_EQ(allocations.count(), 0u);
  EXPECT_FALSE(target.waited);
}

struct RefusedChunk {
  const char* what;
  std::vector<uint32_t> words;
  const char* message;
};

std::vector<RefusedChunk> refusedChunks() {
  StateChunkTestModel model;
  edit(model);
  const std::vector<uint32_t> good = model.image();
  std::vector<RefusedChunk> cases;
  auto with = [&](const char* what, const char* message, auto change) {
    std::vector<uint32_t> words = good;
    change(words);
    cases.push_back({what, words, message});
  };
  with("wrong magic", "no valid", [](auto& w) { w[4] = 1; });
  with("format 2", "wrong plugin version", [](auto& w) { w[6] = 2; });
  with("no data id", "This is not a", [](auto& w) { w[8] = 20708; });
  with("version 0", "This is not a", [](auto& w) { w[7] = 0; });
  with("empty", "no valid", [](auto& w) { w.clear(); });
  with("header only", "no valid", [](auto& w) { w.resize(5); });
  with("truncated", "no valid", [](auto& w) { w.resize(w.size() - 3); });
  with("total past the end", "no valid", [](auto& w) { w[0] += 1; });
  with("total short of the words", "no valid", [](auto& w) { w[0] -= 2; });
  with("record length past the end", "no valid", [](auto& w) { w[10] = 0x7fffffff; });
  with("record length 0", "no valid", [](auto& w) { w[10] = 0; });
  with("negative record length", "no valid", [](auto& w) { w[10] = static_cast<uint32_t>(-5); });
  // The first controller number follows the records: 9 + 5·3 + (2 + 8) + (2 + 3) + 1 words in.
  with("controller 200", "no valid", [](auto& w) { w[9 + 15 + 10 + 5 + 1] = 200; });
  with("random words", "no valid", [](auto& w) {
    for (size_t k = 9; k < w.size(); ++k) w[k] = static_cast<uint32_t>(k * 2654435761u);
  });
  return cases;
}

TEST(StateChunk, RefusesABadChunkWholeWithItsMessageAndChangesNothing) {
  for (const RefusedChunk& c : refusedChunks()) {
    SCOPED_TRACE(c.what);
    for (bool silent : {false, true}) {
      ScriptedInteraction interaction;
      StateChunkTestModel target;
      target.bindings[3] = {{5, 1}};
      const std::vector<uint32_t> before = target.image();
      EXPECT_FALSE(readWords(c.words, target, 0, {.fullRestore = true, .silent = silent}));
      EXPECT_EQ(target.image(), before);
      EXPECT_TRUE(target.dispatched.empty());
      EXPECT_EQ(target.begun, 0);
      if (silent) {
        EXPECT_TRUE(interaction.boxes.empty());
      } else {
        ASSERT_EQ(interaction.boxes.size(), 1u);
        EXPECT_NE(interaction.boxes[0].text.find(c.message), std::string::npos) << interaction.boxes[0].text;
      }
    }
  }
}

}  // namespace
