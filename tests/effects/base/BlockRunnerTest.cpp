// The block runner: any length in chunks of at most the tick, each after
// smoothParameters, through the chosen process operation.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "effects/base/BlockRunner.h"
#include "effects/base/HvEffect.h"
#include "foundation/HvSystemInfo.h"

namespace {

// Logs the calls the runner makes and the frames each process call gets.
class CallLog : public HvEffect {
 public:
  explicit CallLog(HvSystemInfo* context) : HvEffect(1, 0, context, nullptr) {}
  void smoothParameters() override { calls.push_back("smooth"); }
  void process(float* left, float*, int frames) override { log("full", left, frames); }
  void processWet(float* left, float*, int frames) override { log("wet", left, frames); }
  void processFrame(float* left, float*) override {
    if (!calls.empty() && calls.back() == "frame") {
      ++frameRun.back();
    } else {
      calls.push_back("frame");
      frameRun.push_back(1);
    }
    starts.push_back(left);
  }
  void log(const char* what, float* left, int frames) {
    calls.push_back(std::string(what) + " " + std::to_string(frames));
    starts.push_back(left);
  }
  std::vector<std::string> calls;
  std::vector<float*> starts;
  std::vector<int> frameRun;
};

TEST(BlockRunner, SplitsAnyLengthIntoTickChunksEachAfterSmoothing) {
  HvSystemInfo context(4, nullptr, nullptr);
  context.setTickLength(200);
  std::vector<float> left(450), right(450);
  CallLog effect(&context);
  runEffectBlocks(effect, ProcessOperation::full, left.data(), right.data(), 450, chunkLimitOf(context));
  EXPECT_EQ(effect.calls, (std::vector<std::string>{"smooth", "full 200", "smooth", "full 200", "smooth", "full 50"}));
  EXPECT_EQ(effect.starts, (std::vector<float*>{left.data(), left.data() + 200, left.data() + 400}));

  CallLog wet(&context);
  runEffectBlocks(wet, ProcessOperation::wet, left.data(), right.data(), 7, 3);
  EXPECT_EQ(wet.calls, (std::vector<std::string>{"smooth", "wet 3", "smooth", "wet 3", "smooth", "wet 1"}));
}

TEST(BlockRunner, FrameOperationRunsEachFrameOfAChunk) {
  HvSystemInfo context(4, nullptr, nullptr);
  std::vector<float> left(5), right(5);
  CallLog effect(&context);
  runEffectBlocks(effect, ProcessOperation::frame, left.data(), right.data(), 5, 2);
  EXPECT_EQ(effect.calls, (std::vector<std::string>{"smooth", "frame", "smooth", "frame", "smooth", "frame"}));
  EXPECT_EQ(effect.frameRun, (std::vector<int>{2, 2, 1}));
  EXPECT_EQ(effect.starts.back(), left.data() + 4);
}

TEST(BlockRunner, NoFramesCallNothingAndALimitBelowOneIsOne) {
  HvSystemInfo context(4, nullptr, nullptr);
  std::vector<float> left(2), right(2);
  CallLog effect(&context);
  runEffectBlocks(effect, ProcessOperation::full, left.data(), right.data(), 0, 200);
  runEffectBlocks(effect, ProcessOperation::full, left.data(), right.data(), -5, 200);
  EXPECT_TRUE(effect.calls.empty());
  runEffectBlocks(effect, ProcessOperation::full, left.data(), right.data(), 2, 0);
  EXPECT_EQ(effect.calls, (std::vector<std::string>{"smooth", "full 1", "smooth", "full 1"}));
}

}  // namespace
