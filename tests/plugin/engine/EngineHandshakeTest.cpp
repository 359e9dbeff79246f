#include "plugin/engine/EngineHandshake.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <thread>
#include <vector>

namespace {

using std::chrono::milliseconds;
using std::chrono::steady_clock;

// The three flags and the writers' mutex of one plug-in, without the plug-in.
struct Handshake {
  std::atomic<bool> audioBusy{false};
  std::atomic<int> processRequest{0};
  EngineWriterMutex writers;

  EngineWriterGuard hold(int maxSleeps) { return EngineWriterGuard(audioBusy, processRequest, writers, maxSleeps); }
};

TEST(EngineHandshake, WritersAndBlocksNeverOverlap) {
  Handshake h;
  std::atomic<int> blocksRunning{0};
  std::atomic<int> writersRunning{0};
  std::atomic<int> overlaps{0};
  std::atomic<int> blocksRun{0};
  std::atomic<int> silentBlocks{0};
  std::atomic<bool> stop{false};

  std::thread audio([&] {
    while (!stop.load()) {
      if (!enterEngineBlock(h.audioBusy, h.processRequest)) {
        silentBlocks.fetch_add(1);
        continue;
      }
      blocksRunning.fetch_add(1);
      if (writersRunning.load() != 0) overlaps.fetch_add(1);
      for (int spin = 0; spin < 200; ++spin) std::atomic_signal_fence(std::memory_order_seq_cst);
      if (writersRunning.load() != 0) overlaps.fetch_add(1);
      blocksRunning.fetch_sub(1);
      blocksRun.fetch_add(1);
      leaveEngineBlock(h.audioBusy);
    }
  });

  // Two writer threads: they must exclude the block and each other.
  // Each writer goes on until both kinds of block were seen (a loaded machine
  // may keep the audio thread waiting a while), within a time bound.
  const auto deadline = steady_clock::now() + std::chrono::seconds(20);
  auto enoughSeen = [&] { return blocksRun.load() >= 200 && silentBlocks.load() >= 1; };
  auto writer = [&](int limit) {
    for (int i = 0; i < 5000 || (!enoughSeen() && steady_clock::now() < deadline); ++i) {
      EngineWriterGuard guard = h.hold(limit);
      if (!guard) continue;
      if (writersRunning.fetch_add(1) != 0) overlaps.fetch_add(1);
      for (int spin = 0; spin < 200; ++spin) {
        if (blocksRunning.load() != 0) overlaps.fetch_add(1);
      }
      writersRunning.fetch_sub(1);
    }
  };
  std::thread unbounded(writer, EngineWriterGuard::kUnbounded);
  std::thread bounded(writer, EngineWriterGuard::kMidiLearnSleeps);
  unbounded.join();
  bounded.join();
  stop.store(true);
  audio.join();

  EXPECT_EQ(overlaps.load(), 0);
  EXPECT_GT(blocksRun.load(), 0);
  EXPECT_GT(silentBlocks.load(), 0);
  EXPECT_EQ(h.processRequest.load(), 0);
  EXPECT_FALSE(h.audioBusy.load());
}

TEST(EngineHandshake, HeldRequestSilencesEveryBlockUntilReleased) {
  Handshake h;
  {
    EngineWriterGuard guard = h.hold(EngineWriterGuard::kUnbounded);
    ASSERT_TRUE(guard.held());
    EXPECT_EQ(h.processRequest.load(), 1);
    EXPECT_FALSE(enterEngineBlock(h.audioBusy, h.processRequest));
    EXPECT_FALSE(h.audioBusy.load()) << "a refused block leaves the busy flag clear";
    guard.release();
    guard.release();
    EXPECT_EQ(h.processRequest.load(), 0);
  }
  EXPECT_EQ(h.processRequest.load(), 0);
  EXPECT_TRUE(enterEngineBlock(h.audioBusy, h.processRequest));
  leaveEngineBlock(h.audioBusy);
}

TEST(EngineHandshake, WriterWaitsForTheRunningBlockToEnd) {
  Handshake h;
  ASSERT_TRUE(enterEngineBlock(h.audioBusy, h.processRequest));
  std::atomic<bool> writerIn{false};
  std::thread writer([&] {
    EngineWriterGuard guard = h.hold(EngineWriterGuard::kUnbounded);
    writerIn.store(guard.held());
  });
  // A loaded machine may start the writer's thread late: wait for its request
  // (raised before it waits), then give it time to get in if it wrongly could.
  const auto deadline = steady_clock::now() + std::chrono::seconds(10);
  while (h.processRequest.load() == 0 && steady_clock::now() < deadline) {
    std::this_thread::sleep_for(milliseconds(1));
  }
  EXPECT_EQ(h.processRequest.load(), 1) << "the waiting writer's request is up";
  std::this_thread::sleep_for(milliseconds(30));
  EXPECT_FALSE(writerIn.load());
  leaveEngineBlock(h.audioBusy);
  writer.join();
  EXPECT_TRUE(writerIn.load());
  EXPECT_EQ(h.processRequest.load(), 0);
}

TEST(EngineHandshake, GivingUpReleasesTheCountAndTheMutex) {
  Handshake h;
  h.audioBusy.store(true);  // a block that does not end
  const auto start = steady_clock::now();
  {
    EngineWriterGuard guard = h.hold(20);
    EXPECT_FALSE(guard.held());
    EXPECT_EQ(h.processRequest.load(), 0);
  }
  EXPECT_GE(steady_clock::now() - start, milliseconds(20));
  EXPECT_EQ(h.processRequest.load(), 0);
  h.audioBusy.store(false);

  // The mutex was freed too: another thread gets the engine at once.
  std::thread other([&] {
    EngineWriterGuard guard = h.hold(0);
    EXPECT_TRUE(guard.held());
  });
  other.join();
  EXPECT_EQ(h.processRequest.load(), 0);
}

TEST(EngineHandshake, WaitForAnotherWriterCountsAgainstTheLimit) {
  Handshake h;
  EngineWriterGuard first = h.hold(EngineWriterGuard::kUnbounded);
  ASSERT_TRUE(first.held());
  std::thread other([&] {
    const auto start = steady_clock::now();
    EngineWriterGuard second = h.hold(20);
    EXPECT_FALSE(second.held());
    EXPECT_LT(steady_clock::now() - start, milliseconds(2000));
  });
  other.join();
  EXPECT_EQ(h.processRequest.load(), 1) << "only the first writer's request is left";
  first.release();
  EXPECT_EQ(h.processRequest.load(), 0);
}

TEST(EngineHandshake, AWriterMayNestAnotherOnItsThread) {
  Handshake h;
  std::atomic<bool> modelEditing{false};
  EngineWriterGuard outer = h.hold(EngineWriterGuard::kUnbounded);
  const ModelEditingScope outerEdit(modelEditing);
  {
    EngineWriterGuard inner = h.hold(EngineWriterGuard::kMidiLearnSleeps);
    EXPECT_TRUE(inner.held());
    EXPECT_EQ(h.processRequest.load(), 2);
    const ModelEditingScope innerEdit(modelEditing);
    EXPECT_TRUE(modelEditing.load());
  }
  EXPECT_TRUE(modelEditing.load()) << "the inner edit keeps the outer one's flag";
  EXPECT_EQ(h.processRequest.load(), 1);
  EXPECT_FALSE(enterEngineBlock(h.audioBusy, h.processRequest));
}

TEST(EngineHandshake, AudioThreadRequestNeverClearsAnotherWritersRequest) {
  Handshake h;
  ASSERT_TRUE(enterEngineBlock(h.audioBusy, h.processRequest));  // the block that runs a program change

  std::atomic<bool> writerIn{false};
  std::thread writer([&] {
    EngineWriterGuard guard = h.hold(EngineWriterGuard::kUnbounded);
    writerIn.store(true);
    std::this_thread::sleep_for(milliseconds(20));
    EXPECT_FALSE(enterEngineBlock(h.audioBusy, h.processRequest)) << "blocks stay silent while the writer holds";
  });
  while (h.processRequest.load() == 0) std::this_thread::yield();

  {
    const AudioThreadWriteRequest programChange(h.processRequest);
    EXPECT_EQ(h.processRequest.load(), 2);
  }
  EXPECT_EQ(h.processRequest.load(), 1) << "the waiting writer's request stays";
  EXPECT_FALSE(writerIn.load()) << "the writer still waits for the block";

  leaveEngineBlock(h.audioBusy);
  writer.join();
  EXPECT_TRUE(writerIn.load());
  EXPECT_EQ(h.processRequest.load(), 0);
  EXPECT_TRUE(enterEngineBlock(h.audioBusy, h.processRequest));
  leaveEngineBlock(h.audioBusy);
}

}  // namespace
