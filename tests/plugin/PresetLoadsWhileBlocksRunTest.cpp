// Preset loads on the user-interface thread while the audio thread runs
// blocks: files, programs and random presets each hold the engine off while
// they replace the state, none is refused, and the state after the last
// load is that preset's.

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "plugin/HvUniClient.h"
#include "tests/plugin/PluginTestSupport.h"
#include "tests/plugin/RunningBlocks.h"
#include "tests/plugin/PresetFileRig.h"
#include "tests/support/QuietVstHost.h"
#include "tests/support/ScriptedInteraction.h"
#include "tests/support/TempDir.h"

namespace {

using testing_support::bankImage;
using testing_support::firstDifference;

using PresetLoadsWhileBlocksRun = testing_support::PluginModelTest;

TEST_F(PresetLoadsWhileBlocksRun, EveryLoadHoldsTheEngineOffAndTheLastOneStays) {
  testing_support::TempDir root;
  testing_support::ScriptedInteraction interaction;
  const std::vector<std::string> names = {"p0", "p1", "p2"};
  auto fileOf = [&root](const std::string& name) { return (root.path() / "Folder" / (name + ".hve")).string(); };
  for (std::size_t i = 0; i < names.size(); ++i) {
    auto writer = makePlugin();
    testing_support::editBothBanks(*writer, 0.1f * static_cast<float>(i));
    testing_support::writePresetFile(*writer, fileOf(names[i]));
  }
  testing_support::writeSetting("presetpath0", root.path().c_str());
  // What a quiet plug-in holds after loading p1 (library folder 0, program 1).
  std::vector<uint32_t> expected;
  {
    auto reader = makePlugin();
    reader->loadPreset(fileOf("p1").c_str(), 0, nullptr, 0);
    expected = bankImage(*reader, 0);
  }
  testing_support::quietHost.reset();
  auto plugin = makePlugin(&testing_support::quietHostCallback);
  plugin->setParameter(513, 1.0f);  // the synthesizer on: the blocks do their whole work

  testing_support::RunningBlocks audio(*plugin);
  for (int round = 0; round < 30; ++round) {
    plugin->loadPreset(fileOf(names[static_cast<std::size_t>(round % 3)]).c_str(), 0, nullptr, 0);
    plugin->setProgram(round % 3);
    plugin->loadRandomPreset();
  }
  plugin->loadPreset(fileOf("p1").c_str(), 0, nullptr, 0);
  const int blocksDuringLoads = audio.blocks();
  audio.stop();

  EXPECT_TRUE(interaction.boxes.empty());
  EXPECT_GT(blocksDuringLoads, 1) << "blocks ran between the loads";
  EXPECT_EQ(plugin->processRequest.load(), 0);
  EXPECT_EQ(plugin->presetNames[0], "p1");
  EXPECT_EQ(firstDifference(bankImage(*plugin, 0), expected), "same");
}

}  // namespace
