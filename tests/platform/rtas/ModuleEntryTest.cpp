#include <gtest/gtest.h>

#include <vector>

#include "tests/platform/rtas/ModuleFixture.h"

namespace fake {
namespace {

using ModuleEntry = ModuleFixture;

TEST_F(ModuleEntry, FirstOpenCreatesTheGroupAndTheLastCloseDeletesIt) {
  EXPECT_EQ(moduleProcessGroup(), nullptr);
  ASSERT_EQ(WinPlugInOpen(kPlugInOpenCode), kRtasNoError);
  CProcessGroupInterface* group = moduleProcessGroup();
  ASSERT_NE(group, nullptr);
  ASSERT_EQ(WinPlugInOpen(kPlugInOpenCode), kRtasNoError);
  EXPECT_EQ(record().groupsCreated, 1) << "only the first open calls the factory";
  EXPECT_EQ(moduleProcessGroup(), group);
  EXPECT_EQ(moduleOpenCount(), 2);

  EXPECT_EQ(WinPlugInClose(), kRtasNoError);
  EXPECT_EQ(record().groupsDeleted, 0);
  EXPECT_EQ(WinPlugInClose(), kRtasNoError);
  EXPECT_EQ(record().groupsDeleted, 1);
  EXPECT_EQ(moduleProcessGroup(), nullptr);
  EXPECT_EQ(WinPlugInClose(), kRtasErrorNotOpen);

  ASSERT_EQ(WinPlugInOpen(kPlugInOpenCode), kRtasNoError);
  EXPECT_EQ(record().groupsCreated, 2) << "an open after the last close starts over";
}

TEST_F(ModuleEntry, AFactoryWithoutAGroupFailsTheOpenAndTheNextOpenTriesAgain) {
  record().factoryAnswersNull = true;
  EXPECT_EQ(WinPlugInOpen(kPlugInOpenCode), kRtasErrorNoGroup);
  EXPECT_EQ(moduleOpenCount(), 0);
  EXPECT_EQ(moduleProcessGroup(), nullptr);
  record().factoryAnswersNull = false;
  EXPECT_EQ(WinPlugInOpen(kPlugInOpenCode), kRtasNoError);
  EXPECT_NE(moduleProcessGroup(), nullptr);
}

TEST_F(ModuleEntry, OnlyTheOpenCodeOpens) {
  EXPECT_EQ(WinPlugInOpen(72), kRtasErrorBadArgument);
  EXPECT_EQ(moduleOpenCount(), 0);
  EXPECT_EQ(record().groupsCreated, 0);
}

TEST_F(ModuleEntry, TheLastCloseDeletesTheProcessesStillAliveBeforeTheGroup) {
  makeProcess(0);
  makeProcess(1);
  ASSERT_EQ(moduleProcesses().size(), 2u);
  EXPECT_EQ(WinPlugInClose(), kRtasNoError);
  EXPECT_EQ(record().processesDeleted, 2);
  EXPECT_EQ(record().groupsDeleted, 1);
  EXPECT_TRUE(moduleProcesses().empty());
}

TEST_F(ModuleEntry, ProcessesAreTheLibrarysToDelete) {
  // As the library's pointers: converting a deleted object's pointer would read it.
  CEffectProcess* first = makeProcess(0);
  CEffectProcess* second = makeProcess(1);
  EXPECT_EQ(moduleProcesses(), (std::vector<CEffectProcess*>{first, second}));
  EXPECT_EQ(deleteModuleProcess(first), kRtasNoError);
  EXPECT_EQ(record().processesDeleted, 1);
  EXPECT_EQ(moduleProcesses(), (std::vector<CEffectProcess*>{second}));
  EXPECT_EQ(deleteModuleProcess(first), kRtasErrorBadArgument) << "a process the module no longer knows";
  EXPECT_EQ(deleteModuleProcess(nullptr), kRtasErrorBadArgument);
}

std::vector<int>* exitOrder = nullptr;
void firstWork() { exitOrder->push_back(1); }
void secondWork() { exitOrder->push_back(2); }

TEST_F(ModuleEntry, ModuleExitClosesTheModuleAndRunsTheExitWorkNewestFirst) {
  std::vector<int> order;
  exitOrder = &order;
  {
    ModuleExitWork first(&firstWork);
    ModuleExitWork second(&secondWork);
    openGroup();
    makeProcess(0);
    moduleExit();
    EXPECT_EQ(record().processesDeleted, 1);
    EXPECT_EQ(record().groupsDeleted, 1);
    EXPECT_EQ(moduleOpenCount(), 0);
    EXPECT_EQ(order, (std::vector<int>{2, 1}));
    EXPECT_EQ(record().exitWorkRuns, 1) << "the module's own exit work ran too";
  }
  moduleExit();
  EXPECT_EQ(order, (std::vector<int>{2, 1})) << "work whose registration ended no longer runs";
  EXPECT_EQ(record().exitWorkRuns, 2) << "the module's work runs at every unload";
  exitOrder = nullptr;
}

TEST_F(ModuleEntry, TheModuleHasAnInstanceHandle) { EXPECT_NE(moduleInstance(), nullptr); }

}  // namespace
}  // namespace fake
