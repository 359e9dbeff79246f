#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <vector>

#include "plugin/HvUniClient.h"
#include "tests/plugin/PluginTestSupport.h"
#include "tests/support/AllocationCounter.h"

namespace {

// One call of the parameter entry as the learnt bindings make it.
struct Dispatch {
  int tag;
  float value;
  int editStep;
  friend bool operator==(const Dispatch&, const Dispatch&) = default;
};

std::ostream& operator<<(std::ostream& out, const Dispatch& d) {
  return out << "{" << d.tag << ", " << d.value << ", step " << d.editStep << "}";
}

// A plug-in that records what reaches its parameter entry.
class RecordingPlugin : public HvUniClient {
 public:
  using HvUniClient::HvUniClient;
  void setParameter(VstInt32 index, float value) override {
    dispatched.push_back({index, value, editStep.load()});
    HvUniClient::setParameter(index, value);
  }
  std::vector<Dispatch> dispatched;
};

std::vector<MidiAssignment> entriesOf(const MidiAssignmentList& list) {
  std::vector<MidiAssignment> entries;
  for (int32_t i = 0; i < list.size(); ++i) entries.push_back(list.at(i));
  return entries;
}

using Entries = std::vector<MidiAssignment>;

class MidiLearnTest : public testing_support::PluginModelTest {
 protected:
  void SetUp() override {
    PluginModelTest::SetUp();
    plugin = std::make_unique<RecordingPlugin>(nullptr);
  }
  void TearDown() override {
    plugin.reset();
    PluginModelTest::TearDown();
  }
  MidiAssignmentList& controller(int c) { return plugin->controllerAssignments[static_cast<std::size_t>(c)]; }

  std::unique_ptr<RecordingPlugin> plugin;
};

TEST_F(MidiLearnTest, ArmedControlIsBoundByTheNextControllerAndTakesItsValue) {
  EXPECT_EQ(plugin->learnTargetTag(), -1);
  plugin->armMidiLearn(18, 3);
  EXPECT_EQ(plugin->learnTargetTag(), 18);
  EXPECT_EQ(plugin->learnTargetSub(), 3);

  plugin->applyControllerAssignments(7, 0.5f);
  EXPECT_EQ(entriesOf(controller(7)), (Entries{{18, 3}}));
  EXPECT_EQ(plugin->dispatched, (std::vector<Dispatch>{{18, 0.5f, 3}}));
  EXPECT_EQ(plugin->editStep.load(), -1);
  EXPECT_EQ(plugin->learnTargetTag(), -1) << "learning ends with the first controller";

  plugin->applyControllerAssignments(8, 0.25f);
  EXPECT_TRUE(controller(8).empty());
  EXPECT_EQ(plugin->dispatched.size(), 1u);
}

TEST_F(MidiLearnTest, OneControllerDrivesItsBindingsInBindingOrder) {
  plugin->armMidiLearn(18, 0);
  plugin->applyControllerAssignments(7, 0.25f);
  plugin->armMidiLearn(19, 2);
  plugin->applyControllerAssignments(7, 0.75f);
  plugin->dispatched.clear();

  plugin->applyControllerAssignments(7, 1.0f);
  EXPECT_EQ(plugin->dispatched, (std::vector<Dispatch>{{18, 1.0f, 0}, {19, 1.0f, 2}}));
  EXPECT_EQ(plugin->editStep.load(), -1);
  plugin->applyControllerAssignments(128, 1.0f);
  plugin->applyControllerAssignments(-1, 1.0f);
  EXPECT_EQ(plugin->dispatched.size(), 2u);
}

TEST_F(MidiLearnTest, AftertouchLearnsAndDrivesItsOwnList) {
  plugin->armMidiLearn(20, 1);
  plugin->applyAftertouchAssignments(0.5f);
  EXPECT_EQ(entriesOf(plugin->aftertouchAssignments), (Entries{{20, 1}}));
  EXPECT_EQ(plugin->dispatched, (std::vector<Dispatch>{{20, 0.5f, 1}}));
  EXPECT_EQ(plugin->learnTargetTag(), -1);
  for (int c = 0; c < kControllerCount; ++c) EXPECT_TRUE(controller(c).empty());
}

TEST_F(MidiLearnTest, ArmingOutsideTheParametersDisarms) {
  plugin->armMidiLearn(18, 0);
  plugin->armMidiLearn(586, 0);
  EXPECT_EQ(plugin->learnTargetTag(), -1);
  plugin->armMidiLearn(-5, 0);
  plugin->applyControllerAssignments(7, 0.5f);
  EXPECT_TRUE(controller(7).empty());
  EXPECT_TRUE(plugin->dispatched.empty());
}

TEST_F(MidiLearnTest, ClearRemovesEverySubOfTheTagAndItsAftertouchBindings) {
  for (const auto& [c, entry] : std::vector<std::pair<int, MidiAssignment>>{
           {7, {18, 0}}, {7, {19, 0}}, {7, {18, 4}}, {9, {18, 2}}, {9, {20, 0}}, {127, {18, 0}}}) {
    controller(c).append(entry);
  }
  for (const MidiAssignment entry : {MidiAssignment{18, 0}, MidiAssignment{20, 0}, MidiAssignment{18, 5}}) {
    plugin->aftertouchAssignments.append(entry);
  }

  EXPECT_TRUE(plugin->clearMidiAssignments(18));
  EXPECT_EQ(entriesOf(controller(7)), (Entries{{19, 0}}));
  EXPECT_EQ(entriesOf(controller(9)), (Entries{{20, 0}}));
  EXPECT_TRUE(controller(127).empty());
  EXPECT_EQ(entriesOf(plugin->aftertouchAssignments), (Entries{{20, 0}}));
  EXPECT_FALSE(plugin->modelEditing.load());
  EXPECT_EQ(plugin->processRequest.load(), 0);
}

TEST_F(MidiLearnTest, RemoveTakesOneBindingFromEveryControllerOnly) {
  controller(7).append({18, 0});
  controller(7).append({18, 1});
  controller(8).append({18, 1});
  controller(8).append({19, 1});
  plugin->aftertouchAssignments.append({18, 1});

  EXPECT_TRUE(plugin->removeMidiAssignment(18, 1));
  EXPECT_EQ(entriesOf(controller(7)), (Entries{{18, 0}}));
  EXPECT_EQ(entriesOf(controller(8)), (Entries{{19, 1}}));
  EXPECT_EQ(entriesOf(plugin->aftertouchAssignments), (Entries{{18, 1}}));
  EXPECT_FALSE(plugin->modelEditing.load());

  EXPECT_TRUE(plugin->removeMidiAssignment(18, 70000)) << "a sub no list can hold";
  EXPECT_EQ(entriesOf(controller(7)), (Entries{{18, 0}}));
}

TEST_F(MidiLearnTest, ControllerChosenByNumberActsLikeALearntBinding) {
  EXPECT_TRUE(plugin->assignMidiController(7, {18, 0}));
  plugin->applyControllerAssignments(7, 0.5f);
  EXPECT_EQ(plugin->dispatched, (std::vector<Dispatch>{{18, 0.5f, 0}}));
  EXPECT_FLOAT_EQ(plugin->storedValue(18), 0.5f);

  EXPECT_FALSE(plugin->assignMidiController(128, {18, 0}));
  EXPECT_FALSE(plugin->assignMidiController(-1, {18, 0}));
  EXPECT_EQ(plugin->processRequest.load(), 0);
}

TEST_F(MidiLearnTest, BusyBlockOverHalfASecondMakesEveryEditGiveUp) {
  controller(7).append({18, 0});
  plugin->audioBusy.store(true);  // a block that does not end

  const auto start = std::chrono::steady_clock::now();
  EXPECT_FALSE(plugin->clearMidiAssignments(18));
  EXPECT_GE(std::chrono::steady_clock::now() - start, std::chrono::milliseconds(499));
  EXPECT_FALSE(plugin->removeMidiAssignment(18, 0));
  EXPECT_FALSE(plugin->assignMidiController(7, {19, 0}));

  EXPECT_EQ(entriesOf(controller(7)), (Entries{{18, 0}}));
  EXPECT_EQ(plugin->processRequest.load(), 0) << "the engine is not left silenced";
  EXPECT_FALSE(plugin->modelEditing.load());
  plugin->audioBusy.store(false);
  EXPECT_TRUE(enterEngineBlock(plugin->audioBusy, plugin->processRequest));
  leaveEngineBlock(plugin->audioBusy);
}

using MidiLearnAllocationTest = testing_support::PluginModelTest;

TEST_F(MidiLearnAllocationTest, AFullListRefusesTheLearntBindingWithoutAllocating) {
  auto plugin = makePlugin();
  MidiAssignmentList& list = plugin->controllerAssignments[7];
  while (list.tryAppend({18, 0})) {
  }
  const int32_t full = list.size();
  plugin->armMidiLearn(19, 0);
  {
    testing_support::AllocationCounter counter;
    plugin->applyControllerAssignments(7, 0.5f);
    plugin->applyAftertouchAssignments(0.5f);
    EXPECT_EQ(counter.count(), 0u);
  }
  EXPECT_EQ(list.size(), full);
  EXPECT_EQ(plugin->learnTargetTag(), -1);
  EXPECT_FLOAT_EQ(plugin->storedValue(18), 0.5f);
}

}  // namespace
