#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "plugin/model/HvOneWordRecord.h"
#include "plugin/model/HvParameter.h"
#include "plugin/model/HvUniEngine.h"

namespace {

// An owner that writes down what its parameters tell it.
class RecordingOwner : public HvMidiRemotableOwner {
 public:
  void registerParameter(HvMidiRemotableParameter* parameter) override { registered.push_back(parameter); }
  void removeParameter(HvMidiRemotableParameter* parameter) override { removed.push_back(parameter); }

  std::vector<HvMidiRemotableParameter*> registered;
  std::vector<HvMidiRemotableParameter*> removed;
};

TEST(HvParameter, HoldsItsValue) {
  HvParameter parameter;
  EXPECT_EQ(parameter.getValue(), 0.0f);
  parameter.setValue(0.7f);
  EXPECT_EQ(parameter.getValue(), 0.7f);
  float* direct = parameter.getValuePointer();
  ASSERT_NE(direct, nullptr);
  EXPECT_EQ(*direct, 0.7f);
  *direct = -3.5f;  // writers through the pointer change the value itself
  EXPECT_EQ(parameter.getValue(), -3.5f);
}

TEST(HvMidiRemotableParameter, RegistersOnceAndRemovesOnce) {
  RecordingOwner owner;
  auto parameter = std::make_unique<HvMidiRemotableParameter>(&owner);
  HvMidiRemotableParameter* address = parameter.get();
  EXPECT_EQ(owner.registered, std::vector<HvMidiRemotableParameter*>{address});
  EXPECT_TRUE(owner.removed.empty());
  EXPECT_EQ(parameter->getOwner(), &owner);

  EXPECT_EQ(parameter->getValue(), 0.0f);
  EXPECT_EQ(parameter->minimum, 0.0f);
  EXPECT_EQ(parameter->maximum, 1.0f);
  EXPECT_EQ(parameter->controllerNumber, -1);

  parameter.reset();
  EXPECT_EQ(owner.registered.size(), 1u);
  EXPECT_EQ(owner.removed, std::vector<HvMidiRemotableParameter*>{address});
}

TEST(HvMidiRemotableParameter, WithoutOwnerItRegistersNowhere) {
  auto parameter = std::make_unique<HvMidiRemotableParameter>(nullptr);
  EXPECT_EQ(parameter->getOwner(), nullptr);
  EXPECT_EQ(parameter->controllerNumber, -1);
  parameter->armForLearn();  // nothing to arm, and no crash
  parameter->setValue(0.25f);
  EXPECT_EQ(parameter->getValue(), 0.25f);
  parameter.reset();
}

TEST(HvMidiRemotableParameter, LearnTargetAndController) {
  RecordingOwner owner;
  EXPECT_EQ(owner.learnTarget(), nullptr);
  HvMidiRemotableParameter first(&owner);
  HvMidiRemotableParameter second(&owner);
  first.armForLearn();
  EXPECT_EQ(owner.learnTarget(), &first);
  second.armForLearn();
  EXPECT_EQ(owner.learnTarget(), &second);
  EXPECT_EQ(owner.setLearnTarget(&first), &first);
  EXPECT_EQ(owner.setLearnTarget(nullptr), nullptr);
  EXPECT_EQ(owner.learnTarget(), nullptr);

  first.controllerNumber = 74;
  first.clearController();
  EXPECT_EQ(first.controllerNumber, -1);
}

TEST(HvMidiRemotableParameter, AnArmedParameterDisarmsWhenItGoes) {
  RecordingOwner owner;
  HvMidiRemotableParameter stays(&owner);
  {
    HvMidiRemotableParameter goes(&owner);
    goes.armForLearn();
  }
  EXPECT_EQ(owner.learnTarget(), nullptr);

  stays.armForLearn();
  { HvMidiRemotableParameter other(&owner); }
  EXPECT_EQ(owner.learnTarget(), &stays);  // another parameter leaving does not disarm it
}

// Counts the resets that start and stop end in.
class CountingEngine : public HvUniEngine {
 public:
  void reset() override { ++resets; }
  int resets = 0;
};

TEST(HvUniEngine, StartAndStopEachEndInOneReset) {
  CountingEngine engine;
  engine.start();
  EXPECT_EQ(engine.resets, 1);
  engine.stop();
  EXPECT_EQ(engine.resets, 2);
}

TEST(HvUniEngine, DefaultOperationsDoNothing) {
  HvUniEngine engine;
  EXPECT_EQ(engine.systemInfo.heldCapacity, 4.0f);
  EXPECT_EQ(engine.systemInfo.bufferOwner, nullptr);
  EXPECT_EQ(engine.systemInfo.tempoListeners, nullptr);
  const float samplesPerBeat = engine.systemInfo.samplesPerBeat;

  for (int index : {-1, 0, 1000}) EXPECT_EQ(engine.getParameter(index), 0.0f) << index;

  float left[4] = {0.1f, 0.2f, 0.3f, 0.4f};
  float right[4] = {0.5f, 0.6f, 0.7f, 0.8f};
  float* channels[2] = {left, right};
  engine.process(channels, channels, 4);
  EXPECT_EQ(left[3], 0.4f);
  EXPECT_EQ(right[0], 0.5f);
  engine.process(nullptr, nullptr, 0);
  engine.setParameter(3, 0.5f);
  EXPECT_EQ(engine.getParameter(3), 0.0f);
  engine.reset();
  engine.start();
  engine.stop();
  engine.idle();
  engine.setOption(1, 2);
  engine.spareHook1(1, 2);
  engine.spareHook2(1, 2);
  engine.spareHook3(1, 2);
  engine.spareHook4(1, 2);
  engine.spareHook5(1, 2);
  EXPECT_EQ(engine.systemInfo.samplesPerBeat, samplesPerBeat);

  std::unique_ptr<HvUniEngine> owned = std::make_unique<CountingEngine>();
  owned.reset();  // destroyed whole through the interface
}

TEST(HvOneWordRecord, StartsAtZero) {
  static_assert(sizeof(HvOneWordRecord) == sizeof(void*));
  HvOneWordRecord record;
  EXPECT_EQ(record.word, 0u);
}

}  // namespace
