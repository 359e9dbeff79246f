#pragma once
// An audio thread for tests of writers racing the engine: it runs blocks of
// 128 frames on a plug-in until stopped.

#include <atomic>
#include <thread>
#include <vector>

#include "plugin/HvUniClient.h"

namespace testing_support {

class RunningBlocks {
 public:
  /** Starts the thread and returns once the first block has run. */
  explicit RunningBlocks(HvUniClient& plugin) : thread_([this, &plugin] { run(plugin); }) {
    while (blocks_.load() == 0) std::this_thread::yield();
  }
  ~RunningBlocks() { stop(); }
  RunningBlocks(const RunningBlocks&) = delete;
  RunningBlocks& operator=(const RunningBlocks&) = delete;

  /** The blocks run so far. */
  int blocks() const { return blocks_.load(); }
  /** Ends the thread after its current block. */
  void stop() {
    stop_.store(true);
    if (thread_.joinable()) thread_.join();
  }

 private:
  void run(HvUniClient& plugin) {
    std::vector<float> left(128);
    std::vector<float> right(128);
    float* outputs[2] = {left.data(), right.data()};
    while (!stop_.load()) {
      plugin.processReplacing(nullptr, outputs, 128);
      blocks_.fetch_add(1);
    }
  }

  std::atomic<bool> stop_{false};
  std::atomic<int> blocks_{0};
  std::thread thread_;
};

}  // namespace testing_support
