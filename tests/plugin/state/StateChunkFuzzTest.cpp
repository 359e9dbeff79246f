// The state chunk reader against many damaged chunks: seeded random
// mutations of chunks this system writes (bit flips, small and large words,
// cuts, inserted and removed words). A refused chunk changes nothing; an
// accepted one leaves a state that writes, reads into a fresh state and
// writes again to the same bytes.

#include <gtest/gtest.h>

#include <cstdint>
#include <random>
#include <vector>

#include "plugin/state/StateChunk.h"
#include "tests/plugin/state/ChunkMutations.h"
#include "tests/plugin/state/StateChunkTestModel.h"

namespace {

using testing_support::mutateWords;
using testing_support::readWords;
using testing_support::StateChunkTestModel;

constexpr int kRunsPerSeed = 4000;

// Pattern position 8 applies to a tag the model holds no record of, so that
// an accepted chunk's pattern row and records stay independent.
void prepare(StateChunkTestModel& model) { model.position8Tag = 1008; }

std::vector<uint32_t> seedImage(int bank) {
  StateChunkTestModel model;
  prepare(model);
  model.setRecord(0, 0.25f);
  model.setRecord(37, 0.75f);
  model.setAreaValues({1.0f, 0.0f, 0.5f, 0.25f, 0.0f, 1.0f});
  model.greedy.values = {0.1f, 0.2f, 0.3f};
  model.bindings[7] = {{12, 0}, {330, 3}};
  model.bindings[StateChunkModel::kAftertouch] = {{36, 0}};
  model.names = {"Pad", "Bass"};
  model.program = 5;
  model.folder = 2;
  return model.image(bank);
}

TEST(StateChunkFuzz, DamagedChunksAreRefusedUntouchedOrReadConsistently) {
  int accepted = 0;
  int refused = 0;
  for (int bank : {0, 1}) {
    const std::vector<uint32_t> seed = seedImage(bank);
    std::mt19937 random(20709u + static_cast<unsigned>(bank));
    for (int run = 0; run < kRunsPerSeed; ++run) {
      const std::vector<uint32_t> words = mutateWords(seed, random);
      const bool fullRestore = (run & 1) != 0;

      StateChunkTestModel target;
      prepare(target);
      target.bindings[3] = {{5, 1}};
      const std::vector<uint32_t> before = target.image(bank);
      const bool read = readWords(words, target, bank, {.fullRestore = fullRestore, .silent = true});
      ASSERT_FALSE(target.modelEditing) << "run " << run;
      if (!read) {
        ++refused;
        ASSERT_EQ(target.image(bank), before) << "bank " << bank << " run " << run;
        ASSERT_EQ(target.begun, 0);
        continue;
      }
      ++accepted;
      ASSERT_EQ(target.begun, 1);
      ASSERT_EQ(target.ended, 1);
      const std::vector<uint32_t> after = target.image(bank);
      StateChunkTestModel fresh;
      prepare(fresh);
      ASSERT_TRUE(readWords(after, fresh, bank, {.fullRestore = true, .silent = true})) << "run " << run;
      ASSERT_EQ(fresh.image(bank), after) << "bank " << bank << " run " << run;
    }
  }
  // Both outcomes were exercised.
  EXPECT_GT(accepted, 100);
  EXPECT_GT(refused, 100);
}

}  // namespace
