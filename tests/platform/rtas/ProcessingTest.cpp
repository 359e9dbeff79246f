#include <gtest/gtest.h>

#include <vector>

#include "tests/platform/rtas/ModuleFixture.h"

namespace fake {
namespace {

using Processing = ModuleFixture;

struct Buffers {
  explicit Buffers(long frames) {
    for (int c = 0; c < 2; ++c) {
      in[c].resize(static_cast<std::size_t>(frames));
      out[c].assign(static_cast<std::size_t>(frames), 0.0f);
      for (long i = 0; i < frames; ++i) in[c][static_cast<std::size_t>(i)] = static_cast<float>(c * 1000 + i);
      inputs[c] = in[c].data();
      outputs[c] = out[c].data();
    }
  }
  std::vector<float> in[2], out[2];
  float* inputs[2];
  float* outputs[2];
};

TEST_F(Processing, FixedBlocksAreThirtyTwoFramesAndNothingElse) {
  FakeProcess* process = makeProcess();
  Buffers buffers(kRtasLargestBlock + 1);
  for (long frames : {0L, 1L, 31L, 33L, 64L}) {
    EXPECT_EQ(process->processAudio(buffers.inputs, buffers.outputs, frames), kRtasErrorBadBlock) << frames;
  }
  EXPECT_EQ(process->lastFrames, 0) << "a refused block renders nothing";
  EXPECT_EQ(process->processAudio(buffers.inputs, buffers.outputs, 32), kRtasNoError);
  EXPECT_EQ(process->lastFrames, 32);
}

TEST_F(Processing, VariableBlocksPassTheHostsBlockUpToTheLargest) {
  HostConnection::get().setVariableBlocks(true);
  FakeProcess* process = makeProcess();
  Buffers buffers(kRtasLargestBlock + 1);
  for (long frames : {1L, 31L, 1000L, kRtasLargestBlock}) {
    ASSERT_EQ(process->processAudio(buffers.inputs, buffers.outputs, frames), kRtasNoError) << frames;
    EXPECT_EQ(process->lastFrames, frames);
  }
  EXPECT_EQ(process->processAudio(buffers.inputs, buffers.outputs, kRtasLargestBlock + 1), kRtasErrorBadBlock);
  EXPECT_EQ(process->processAudio(buffers.inputs, buffers.outputs, 0), kRtasErrorBadBlock);
}

TEST_F(Processing, TwoArraysOfFortyEightSlotsWithTheTypesChannelsFirst) {
  struct Case {
    long type;
    int channels;
  };
  for (const Case& c : {Case{0, 2}, Case{1, 1}}) {
    FakeProcess* process = makeProcess(c.type);
    Buffers buffers(32);
    ASSERT_EQ(process->processAudio(buffers.inputs, buffers.outputs, 32), kRtasNoError);
    EXPECT_EQ(process->lastInputPointers, c.channels);
    EXPECT_EQ(process->lastOutputPointers, c.channels);
    EXPECT_TRUE(process->lastSlotsBeyondChannelsNull);
    EXPECT_EQ(process->lastFirstInput, buffers.inputs[0]) << "the host's own buffers";
    for (int ch = 0; ch < c.channels; ++ch) EXPECT_EQ(buffers.out[ch], buffers.in[ch]) << "passed through";
    if (c.channels == 1) {
      EXPECT_EQ(buffers.out[1], std::vector<float>(32, 0.0f)) << "the mono type has one output";
    }
  }
}

TEST_F(Processing, TheArraysAreRebuiltForEveryCall) {
  FakeProcess* process = makeProcess(1);
  process->clobberArrays = true;
  Buffers buffers(32);
  ASSERT_EQ(process->processAudio(buffers.inputs, buffers.outputs, 32), kRtasNoError);
  ASSERT_EQ(process->processAudio(buffers.inputs, buffers.outputs, 32), kRtasNoError);
  EXPECT_EQ(process->lastInputPointers, 1);
  EXPECT_TRUE(process->lastSlotsBeyondChannelsNull) << "a render's changes to the arrays do not last";
}

TEST_F(Processing, AnUninitialisedProcessIsNotRendered) {
  FakeProcess* process = makeProcess(0, false);
  Buffers buffers(32);
  EXPECT_EQ(process->processAudio(buffers.inputs, buffers.outputs, 32), kRtasErrorNotInitialized);
  EXPECT_EQ(process->lastFrames, 0);
}

}  // namespace
}  // namespace fake
