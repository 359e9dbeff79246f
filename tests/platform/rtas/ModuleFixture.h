#pragma once
// A fixture that loads the fake module afresh for every test: the host's
// connection at its defaults, the fake's record cleared, and the module
// unloaded (closed, exit work run) afterwards.

#include <gtest/gtest.h>

#include "platform/rtas/CEffectGroup.h"
#include "platform/rtas/HostConnection.h"
#include "platform/rtas/ModuleEntry.h"
#include "tests/platform/rtas/FakeAdapter.h"

namespace fake {

class ModuleFixture : public ::testing::Test {
 protected:
  void SetUp() override {
    HostConnection::get().reset();
    record() = {};
  }
  void TearDown() override {
    moduleExit();
    HostConnection::get().reset();
  }

  /** Opens the module and answers its group. */
  CEffectGroup* openGroup() {
    EXPECT_EQ(WinPlugInOpen(kPlugInOpenCode), kRtasNoError);
    return dynamic_cast<CEffectGroup*>(moduleProcessGroup());
  }

  /** A new process of type `index` (0 stereo, 1 mono), initialised unless told not to. */
  FakeProcess* makeProcess(long index = 0, bool initialize = true) {
    if (moduleProcessGroup() == nullptr) openGroup();
    CProcessType* type = moduleProcessGroup()->getType(index);
    if (type == nullptr) return nullptr;
    auto* process = dynamic_cast<FakeProcess*>(type->createProcess());
    if (process != nullptr && initialize) {
      EXPECT_EQ(process->initializeEffect(), kRtasNoError);
    }
    return process;
  }
};

}  // namespace fake
