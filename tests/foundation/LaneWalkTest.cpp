#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "foundation/HvInitInterface.h"
#include "foundation/HvSystemInfo.h"

namespace {

// A lane that records which step-edit operations reached it.
class RecordingLane : public HvInitInterface {
 public:
  RecordingLane(HvSystemInfo* system, int id, bool unregistered = false) : HvInitInterface(id, unregistered) {
    registerWith(system);
  }
  ~RecordingLane() override { unregister(); }

  void copy(int from, int to) override { calls.push_back("copy " + range(from, to)); }
  void paste(int from, int to) override { calls.push_back("paste " + range(from, to)); }
  void randomize() override { calls.push_back("randomize"); }
  void rotateLeft(int from, int to) override { calls.push_back("rotateLeft " + range(from, to)); }
  void rotateRight(int from, int to) override { calls.push_back("rotateRight " + range(from, to)); }
  HvInitInterface* clone() override {
    auto* copy = new RecordingLane(nullptr, id, true);
    copy->takeKeysFrom(*this);
    return copy;
  }

  std::vector<std::string> calls;

 private:
  static std::string range(int from, int to) { return std::to_string(from) + ".." + std::to_string(to); }
};

TEST(HvInitInterface, BaseStartsWithoutKeysAndDoesNothing) {
  HvInitInterface base(1, true);
  EXPECT_EQ(base.getId(), 1);
  EXPECT_EQ(base.getLaneKey(), -1);
  EXPECT_EQ(base.getCopyKey(), -1);
  EXPECT_FALSE(base.hasLaneKey());
  EXPECT_FALSE(base.hasCopyKey());
  EXPECT_EQ(base.getCopyFrom(), 0);
  EXPECT_EQ(base.getCopyTo(), 0);
  EXPECT_TRUE(base.isUnregistered());
  EXPECT_EQ(base.clone(), nullptr);
  base.setId(7);
  base.setLaneKey(3);
  base.setCopyKey(0);
  base.setCopyRange(4, 8);
  EXPECT_EQ(base.getId(), 7);
  EXPECT_TRUE(base.hasLaneKey());
  EXPECT_TRUE(base.hasCopyKey());
  EXPECT_EQ(base.getCopyFrom(), 4);
  EXPECT_EQ(base.getCopyTo(), 8);
}

TEST(HvInitInterface, LanesRegisterInOrderAndClonesNever) {
  HvSystemInfo system(4, nullptr, nullptr);
  RecordingLane a(&system, 1);
  RecordingLane b(&system, 0);
  RecordingLane loose(&system, 1, true);
  ASSERT_EQ(system.lanes.size(), 2u);
  EXPECT_EQ(system.lanes[0], &a);
  EXPECT_EQ(system.lanes[1], &b);
  EXPECT_EQ(a.registeredSystem(), &system);
  EXPECT_EQ(loose.registeredSystem(), nullptr);

  a.setLaneKey(2);
  a.setCopyKey(5);
  std::unique_ptr<HvInitInterface> clone(a.clone());
  EXPECT_EQ(system.lanes.size(), 2u);
  EXPECT_TRUE(clone->isUnregistered());
  EXPECT_EQ(clone->getId(), 1);
  EXPECT_EQ(clone->getLaneKey(), 2);
  EXPECT_EQ(clone->getCopyKey(), 5);
}

TEST(HvInitInterface, DestroyingALaneRemovesOneEntry) {
  HvSystemInfo system(4, nullptr, nullptr);
  auto a = std::make_unique<RecordingLane>(&system, 1);
  RecordingLane b(&system, 1);
  system.addLane(a.get());  // listed twice: only the first entry goes
  ASSERT_EQ(system.lanes.size(), 3u);
  a.reset();
  ASSERT_EQ(system.lanes.size(), 2u);
  EXPECT_EQ(system.lanes[0], &b);
  system.lanes.clear();
}

TEST(HvInitInterface, RemovingAnUnlistedLaneChangesNothing) {
  HvSystemInfo system(4, nullptr, nullptr);
  RecordingLane a(&system, 1);
  RecordingLane loose(nullptr, 1);
  system.removeLane(&loose);
  ASSERT_EQ(system.lanes.size(), 1u);
  EXPECT_EQ(system.lanes[0], &a);
}

TEST(HvInitInterface, LaneOutlivingItsContextDoesNotTouchIt) {
  auto system = std::make_unique<HvSystemInfo>(4, nullptr, nullptr);
  RecordingLane lane(system.get(), 1);
  system.reset();
  EXPECT_EQ(lane.registeredSystem(), nullptr);
}  // the lane's destructor must not reach the freed context (ASan watches)

class GlobalLaneCommands : public testing::Test {
 protected:
  HvSystemInfo system{4, nullptr, nullptr};
  RecordingLane first{&system, 1};
  RecordingLane other{&system, 0};
  RecordingLane clone{&system, 1, true};
  RecordingLane renamed{&system, 1};
  RecordingLane loose{nullptr, 1};
  RecordingLane last{&system, 1};
  void SetUp() override { renamed.setId(5); }

  void expectOnlyGroupOneGot(const std::vector<std::string>& calls) {
    EXPECT_EQ(first.calls, calls);
    EXPECT_EQ(last.calls, calls);
    EXPECT_TRUE(other.calls.empty());
    EXPECT_TRUE(clone.calls.empty());
    EXPECT_TRUE(renamed.calls.empty());
    EXPECT_TRUE(loose.calls.empty());
    EXPECT_TRUE(system.redrawRequest.load());
  }
};

TEST_F(GlobalLaneCommands, CopyAll) {
  system.copyAll(1, 0, 32);
  expectOnlyGroupOneGot({"copy 0..32"});
}

TEST_F(GlobalLaneCommands, PasteAll) {
  system.pasteAll(1, 0, 32);
  expectOnlyGroupOneGot({"paste 0..32"});
}

TEST_F(GlobalLaneCommands, RandomizeAll) {
  system.randomizeAll(1);
  expectOnlyGroupOneGot({"randomize"});
}

TEST_F(GlobalLaneCommands, RotateLeftAll) {
  system.rotateLeftAll(1, 0, 32);
  expectOnlyGroupOneGot({"rotateLeft 0..32"});
}

TEST_F(GlobalLaneCommands, RotateRightAll) {
  system.rotateRightAll(1, 0, 32);
  expectOnlyGroupOneGot({"rotateRight 0..32"});
}

TEST_F(GlobalLaneCommands, WalkWithoutMatchingLanesStillRequestsARedraw) {
  system.copyAll(9, 0, 32);
  EXPECT_TRUE(first.calls.empty());
  EXPECT_TRUE(system.redrawRequest.load());
}

TEST_F(GlobalLaneCommands, OtherGroupIsWalkedOnItsOwn) {
  system.randomizeAll(0);
  EXPECT_EQ(other.calls, std::vector<std::string>{"randomize"});
  EXPECT_TRUE(first.calls.empty());
}

}  // namespace
