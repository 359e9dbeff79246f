// The plug-in's own engine hand-shake: the flags it starts with, and
// holdEngine over them.

#include <gtest/gtest.h>

#include "plugin/engine/EngineHandshake.h"
#include "tests/plugin/PluginTestSupport.h"

namespace {

class PluginHandshakeTest : public testing_support::PluginModelTest {};

TEST_F(PluginHandshakeTest, PluginStartsIdleAndHoldEngineUsesItsFlags) {
  auto plugin = makePlugin();
  EXPECT_FALSE(plugin->audioBusy.load());
  EXPECT_EQ(plugin->processRequest.load(), 0);
  EXPECT_FALSE(plugin->modelEditing.load());
  {
    EngineWriterGuard guard = plugin->holdEngine(EngineWriterGuard::kUnbounded);
    EXPECT_TRUE(guard.held());
    EXPECT_EQ(plugin->processRequest.load(), 1);
    EXPECT_FALSE(enterEngineBlock(plugin->audioBusy, plugin->processRequest));
  }
  EXPECT_EQ(plugin->processRequest.load(), 0);
  plugin->audioBusy.store(true);
  EXPECT_FALSE(plugin->holdEngine(5).held());
  EXPECT_EQ(plugin->processRequest.load(), 0);
}

}  // namespace
