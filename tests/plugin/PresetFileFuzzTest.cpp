// The preset loader against many damaged preset files: seeded random
// mutations of presets this system saves, and files cut at any byte. A
// refused file changes nothing and leaves the engine free to run; an
// accepted one reads the same a second time.

#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <random>
#include <string>
#include <vector>

#include "plugin/HvUniClient.h"
#include "tests/plugin/PluginTestSupport.h"
#include "tests/plugin/PresetFileRig.h"
#include "tests/plugin/state/ChunkMutations.h"
#include "tests/support/ScriptedInteraction.h"
#include "tests/support/TempDir.h"

namespace {

using testing_support::bankImage;
using testing_support::firstDifference;
using testing_support::mutateWords;

constexpr int kRunsPerBank = 300;

using PresetFileFuzz = testing_support::PluginModelTest;

TEST_F(PresetFileFuzz, DamagedPresetFilesAreRefusedUntouchedOrReadConsistently) {
  testing_support::TempDir dir;
  testing_support::ScriptedInteraction interaction;  // every box answers at once
  auto writer = makePlugin();
  testing_support::editBothBanks(*writer);
  auto plugin = makePlugin();
  const std::string file = dir.file("damaged.hve");

  int accepted = 0;
  int refused = 0;
  for (int bank : {0, 1}) {
    const std::size_t b = static_cast<std::size_t>(bank);
    const std::vector<uint32_t> seed = bankImage(*writer, bank);
    std::mt19937 random(31131u + static_cast<unsigned>(bank));
    for (int run = 0; run < kRunsPerBank; ++run) {
      const std::vector<uint32_t> words = mutateWords(seed, random);
      std::string bytes(reinterpret_cast<const char*>(words.data()), words.size() * 4);
      if (run % 5 == 0 && !bytes.empty()) bytes.resize(random() % bytes.size());  // cut inside a word too
      testing_support::writeFile(file, bytes);

      plugin->presetFiles[b].clear();
      const std::array<PresetNameCell, 2> names = plugin->presetNames;
      const std::vector<uint32_t> before = bankImage(*plugin, bank);
      plugin->loadPreset(file.c_str(), bank, nullptr, 0);
      ASSERT_EQ(plugin->processRequest.load(), 0) << "bank " << bank << " run " << run;
      ASSERT_FALSE(plugin->modelEditing.load());
      if (plugin->presetFiles[b].empty()) {
        ++refused;
        ASSERT_EQ(firstDifference(bankImage(*plugin, bank), before), "same") << "bank " << bank << " run " << run;
        ASSERT_EQ(plugin->presetNames, names);
        continue;
      }
      ++accepted;
      const std::vector<uint32_t> after = bankImage(*plugin, bank);
      plugin->loadPreset(file.c_str(), bank, nullptr, 0);
      ASSERT_EQ(firstDifference(bankImage(*plugin, bank), after), "same") << "bank " << bank << " run " << run;
    }
  }
  // Both outcomes were exercised.
  EXPECT_GT(accepted, 50);
  EXPECT_GT(refused, 50);
}

}  // namespace
