#pragma once
// A small plug-in state for the state chunk's tests: a handful of value
// records (one of them per-user), a mouse area, an object that reads greedily,
// binding lists, names, program, folder and a pattern table.

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <atomic>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "foundation/HvChunk.h"
#include "foundation/HvMouseAreaChunk.h"
#include "plugin/model/ControlDescriptor.h"
#include "plugin/state/StateChunk.h"

namespace testing_support {

/**
 * An object record of three floats whose reader then reads on as long as
 * there are words: it shows whether the state reader holds an object to its
 * own record.
 */
class GreedyRecord : public HvChunkableClass {
 public:
  int readChunk(HvChunk* chunk, bool skip) override {
    for (float& v : values) {
      const float read = chunk->readFloat();
      if (!skip) v = read;
    }
    while (chunk->wordsLeft() > 0) chunk->readInt();
    return 1;
  }
  void writeChunk(HvChunk* chunk) override {
    for (float v : values) chunk->writeFloat(v);
  }
  std::array<float, 3> values{};
};

class StateChunkTestModel : public StateChunkModel {
 public:
  // Tags and state ids of the records.
  static constexpr int kValueTags[] = {0, 1, 36, 37, 330};
  static constexpr int kKeptTag = 37;
  static constexpr int kAreaTag = 548;
  static constexpr int kGreedyTag = 397;

  StateChunkTestModel() {
    int id = 10;
    for (int tag : kValueTags) {
      descriptors_.push_back(
          std::make_unique<ControlDescriptor>(id++, tag, 1, &records_[tag], nullptr, "value", 1, 0.0f));
    }
    descriptorOf(kKeptTag)->keptInRegistry = true;
    for (int i = 0; i < HvMouseAreaChunk::kTargetCount; ++i) area.targets[i] = &areaValues[i];
    descriptors_.push_back(std::make_unique<ControlDescriptor>(id++, kAreaTag, 1, nullptr, &area, "MouseArea", 1, 0.0f));
    descriptors_.push_back(
        std::make_unique<ControlDescriptor>(id++, kGreedyTag, 1, nullptr, &greedy, "EventTableXY", 1, 0.0f));
    for (const auto& d : descriptors_) bank0_.push_back(d.get());
    bank1_ = {descriptorOf(1), descriptorOf(330)};
    ControlDescriptor* reset = descriptorOf(36);
    reset->defaultValue = 0.5f;
    resetList_.push_back(reset);
    for (int p = 0; p < 34; ++p) tags_[p] = p == 24 ? -1 : 1000 + p;
  }

  ControlDescriptor* descriptorOf(int tag) {
    for (const auto& d : descriptors_) {
      if (d->tag == tag) return d.get();
    }
    return nullptr;
  }
  float record(int tag) const { return records_[tag].load(); }
  /** Appends an object record of `object` (state id 100 + its position) to bank 0. */
  void addObjectRecord(int tag, HvChunkableClass* object) {
    descriptors_.push_back(std::make_unique<ControlDescriptor>(100 + static_cast<int>(descriptors_.size()), tag, 1,
                                                               nullptr, object, "object", 1, 0.0f));
    bank0_.push_back(descriptors_.back().get());
  }
  void setRecord(int tag, float v) { records_[tag].store(v); }

  /** The state of bank `bank` as its written words. */
  std::vector<uint32_t> image(int bank = 0) const {
    HvChunk chunk;
    if (!writeStateChunk(chunk, bank, *this)) return {};
    return std::vector<uint32_t>(chunk.words(), chunk.words() + chunk.cursor());
  }

  // --- StateChunkModel ----------------------------------------------------------------------
  const std::vector<ControlDescriptor*>& stateList(int bank) const override { return bank == 0 ? bank0_ : bank1_; }
  const std::vector<ControlDescriptor*>& resetList() const override { return resetList_; }
  void setParameter(int tag, float value) override {
    dispatched.emplace_back(tag, value);
    if (tag >= 0 && tag < static_cast<int>(records_.size())) records_[tag].store(value);
  }
  int bindingCount(int list) const override { return static_cast<int>(bindings[list].size()); }
  void binding(int list, int i, int& tag, int& sub) const override {
    tag = bindings[list][i].first;
    sub = bindings[list][i].second;
  }
  void clearBindings(bool aftertouch) override {
    if (aftertouch) {
      bindings[kAftertouch].clear();
    } else {
      for (int c = 0; c < kAftertouch; ++c) bindings[c].clear();
    }
  }
  void appendBinding(int list, int tag, int sub) override {
    EXPECT_TRUE(modelEditing) << "bindings change only while the model is marked as edited";
    bindings[list].emplace_back(tag, sub);
  }
  bool bindingsIsolated() const override { return isolated; }
  void setModelEditing(bool editing) override { modelEditing = editing; }
  std::string presetName(int bank) const override { return names[bank]; }
  void setPresetName(int bank, std::string_view name) override { names[bank] = std::string(name); }
  int programNumber() const override { return program; }
  void setProgramNumber(int p) override { program = p; }
  int presetFolder() const override { return folder; }
  void setPresetFolder(int f) override { folder = f; }
  float patternValue(int pattern, int position) const override { return patterns[pattern][position]; }
  void setPatternValue(int pattern, int position, float value) override { patterns[pattern][position] = value; }
  float patternDefault(int position) const override { return position == 8 ? 0.7f : 0.0f; }
  int patternTag(int position) const override { return position == 8 ? position8Tag : tags_[position]; }
  int currentPattern() const override { return current; }
  /** The pattern a full restore's records carry (`statePattern`, −1: none): it becomes current. */
  int takeStatePattern() override {
    if (statePattern >= 0) current = statePattern;
    return current;
  }
  float tempo() const override { return 133.0f; }
  float sampleRate() const override { return 48000.0f; }
  void locatePresetFile(int index) override { located.push_back(index); }
  void searchSample(HvSampleDataInterface&, bool silent) override { searches.push_back(silent); }
  void beginStateRead(bool noWait) override {
    ++begun;
    waited = !noWait;
  }
  void endStateRead(bool, float headerTempo) override {
    ++ended;
    endTempo = headerTempo;
  }

  std::array<std::atomic<float>, HvMouseAreaChunk::kTargetCount> areaValues{};
  /** Sets the six mouse-area values in order. */
  void setAreaValues(const std::array<float, HvMouseAreaChunk::kTargetCount>& values) {
    for (std::size_t i = 0; i < values.size(); ++i) areaValues[i].store(values[i]);
  }
  HvMouseAreaChunk area;
  GreedyRecord greedy;
  std::array<std::vector<std::pair<int, int>>, kAftertouch + 1> bindings;
  bool isolated = false;
  bool modelEditing = false;
  std::array<std::string, 2> names{"default", "default"};
  int program = 0;
  int folder = 0;
  std::array<std::array<float, 34>, 16> patterns{};
  int current = 0;
  int statePattern = -1;
  /** The tag of pattern position 8 (the step resolution's, whose record the model also holds). */
  int position8Tag = 330;
  std::vector<std::pair<int, float>> dispatched;
  std::vector<int> located;     ///< the preset names looked up, in order
  std::vector<bool> searches;   ///< one entry per sample search: whether it was silent
  int begun = 0;
  int ended = 0;
  bool waited = false;
  float endTempo = 0.0f;

 private:
  std::vector<std::unique_ptr<ControlDescriptor>> descriptors_;
  std::vector<ControlDescriptor*> bank0_;
  std::vector<ControlDescriptor*> bank1_;
  std::vector<ControlDescriptor*> resetList_;
  std::array<std::atomic<float>, 600> records_{};
  std::array<int, 34> tags_{};
};

/**
 * Reads what follows the -1 of a bank-0 chunk of a state without bindings,
 * with both names "default", program 0 and folder 0: -3, 2, the names, 16,
 * 0, 0, 0, -4, 16, 34, 544 floats, "Host".
 */
inline void expectDefaultStateTail(HvChunk& chunk) {
  EXPECT_EQ(chunk.readInt(), -3);  // no controller bindings
  EXPECT_EQ(chunk.readInt(), 2);
  EXPECT_EQ(chunk.readString(), "default");
  EXPECT_EQ(chunk.readString(), "default");
  EXPECT_EQ(chunk.readInt(), 16);
  EXPECT_EQ(chunk.readInt(), 0);  // program
  EXPECT_EQ(chunk.readInt(), 0);  // folder
  EXPECT_EQ(chunk.readInt(), 0);  // no aftertouch bindings
  EXPECT_EQ(chunk.readInt(), -4);
  EXPECT_EQ(chunk.readInt(), 16);
  EXPECT_EQ(chunk.readInt(), 34);
  chunk.skipWords(16 * 34);
  EXPECT_EQ(chunk.readString(), "Host");
}

/** Attaches a copy of `words` to `chunk` (owned by it). */
inline void attachWords(HvChunk& chunk, const std::vector<uint32_t>& words) {
  auto buffer = std::make_unique<uint32_t[]>(words.size());
  std::copy(words.begin(), words.end(), buffer.get());
  chunk.attachBuffer(std::move(buffer), static_cast<int32_t>(words.size()));
}

/** Reads `words` as a state chunk into `model`. */
inline bool readWords(const std::vector<uint32_t>& words, StateChunkModel& model, int bank = 0,
                      StateReadOptions options = {}) {
  HvChunk chunk;
  attachWords(chunk, words);
  return readStateChunk(chunk, bank, options, model);
}

}  // namespace testing_support
