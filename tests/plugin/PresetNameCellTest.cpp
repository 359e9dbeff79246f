// The preset name shared by the audio thread and the user-interface side:
// the newer write wins whichever side made it, names keep their bytes up to
// the capacity, the audio side allocates nothing, and reads racing writes
// on both sides always see one written name whole.

#include <gtest/gtest.h>

#include <atomic>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include "foundation/HvChunk.h"
#include "foundation/PresetFolderLibrary.h"
#include "plugin/HvUniClient.h"
#include "plugin/engine/AudioThread.h"
#include "plugin/state/PresetNameCell.h"
#include "tests/plugin/PluginTestSupport.h"
#include "tests/plugin/PresetFileRig.h"
#include "tests/support/AllocationCounter.h"
#include "tests/support/TempDir.h"

namespace {

constexpr std::size_t kCapacity = PresetNameCell::kCapacity;

TEST(PresetNameCell, TheNewerWriteWinsWhicheverSideMadeIt) {
  PresetNameCell cell("default");
  EXPECT_EQ(cell, "default");

  const struct {
    bool fromAudio;
    const char* name;
  } writes[] = {{true, "Program 5"}, {false, "Mine"}, {true, "Program 6"}, {true, ""}, {false, "Typed"}, {false, "Again"}};
  for (const auto& w : writes) {
    if (w.fromAudio) {
      cell.setFromAudioThread(w.name);
    } else {
      cell = w.name;
    }
    EXPECT_EQ(cell.get(), w.name) << (w.fromAudio ? "audio " : "user ") << w.name;
  }

  // A copy takes the current name, whichever slot holds it.
  cell.setFromAudioThread("from a program change");
  const PresetNameCell copy = cell;
  EXPECT_EQ(copy, cell);
  EXPECT_EQ(copy, "from a program change");
}

TEST(PresetNameCell, NamesKeepTheirBytesUpToTheCapacityAndLongerOnesTheirStart) {
  std::string withZero("a\0b", 3);
  std::string full;
  for (std::size_t i = 0; i < kCapacity; ++i) full += static_cast<char>('a' + i % 26);
  const struct {
    std::string name;
    std::string kept;
  } cases[] = {
      {"", ""},
      {withZero, withZero},
      {std::string(7, 'x'), std::string(7, 'x')},  // less than one word
      {std::string(255, 'f'), std::string(255, 'f')},
      {full.substr(0, kCapacity - 1), full.substr(0, kCapacity - 1)},
      {full, full},
      {full + "tail", full},
      {std::string(3 * kCapacity, 'z'), std::string(kCapacity, 'z')},
  };
  for (const auto& c : cases) {
    PresetNameCell cell;
    cell = c.name;
    EXPECT_EQ(cell.get(), c.kept) << "user, " << c.name.size() << " bytes";
    cell.setFromAudioThread(c.name);
    EXPECT_EQ(cell.get(), c.kept) << "audio, " << c.name.size() << " bytes";
  }
}

TEST(PresetNameCell, TheAudioThreadsWriteAllocatesNothing) {
  PresetNameCell cell("default");
  const std::string names[] = {"", "short", std::string(kCapacity, 'n'), std::string(2 * kCapacity, 'o')};
  testing_support::AllocationCounter allocations;
  for (const std::string& name : names) cell.setFromAudioThread(name);
  EXPECT_EQ(allocations.count(), 0u);
}

TEST(PresetNameCell, ReadsRacingWritesOnBothSidesSeeOneWrittenNameWhole) {
  // Names of many lengths, each made of one letter, so a torn read shows.
  std::vector<std::string> audioNames;
  std::vector<std::string> userNames;
  for (std::size_t length : {1u, 8u, 9u, 63u, 200u, 255u, 1000u, 1024u}) {
    audioNames.push_back(std::string(length, 'a'));
    userNames.push_back(std::string(length, 'u'));
    userNames.push_back(std::string(length, 'v'));
  }
  std::set<std::string> written(audioNames.begin(), audioNames.end());
  written.insert(userNames.begin(), userNames.end());
  written.insert("start");

  PresetNameCell cell("start");
  std::atomic<bool> stop{false};
  std::atomic<int> torn{0};
  std::thread audio([&] {
    for (int i = 0; !stop.load(); ++i) cell.setFromAudioThread(audioNames[static_cast<std::size_t>(i) % audioNames.size()]);
  });
  std::vector<std::thread> userSide;
  for (int t = 0; t < 2; ++t) {
    userSide.emplace_back([&, t] {
      for (int i = 0; i < 4000; ++i) {
        if (i % 3 == 0) {
          cell = userNames[static_cast<std::size_t>(i + t) % userNames.size()];
        } else if (written.count(cell.get()) == 0) {
          torn.fetch_add(1);
        }
      }
    });
  }
  for (std::thread& thread : userSide) thread.join();
  stop.store(true);
  audio.join();
  EXPECT_EQ(torn.load(), 0);
  EXPECT_EQ(written.count(cell.get()), 1u);
}

using PresetNamesInState = testing_support::PluginModelTest;

std::vector<uint32_t> stateImage(HvUniClient& plugin) {
  HvChunk chunk;
  EXPECT_TRUE(plugin.writeStateChunk(&chunk, 0));
  return std::vector<uint32_t>(chunk.words(), chunk.words() + chunk.cursor());
}

bool readState(HvUniClient& plugin, const std::vector<uint32_t>& image) {
  HvChunk chunk;
  chunk.attachExternal(image.data(), static_cast<int32_t>(image.size()));
  return plugin.readStateChunk(&chunk, 0, true, true, false, false);
}

// A state read and written again gives the same bytes for every name up to
// the capacity; a longer one, which no file base name reaches, keeps its start.
TEST_F(PresetNamesInState, NamesUpToTheCapacityComeBackByteForByteAndLongerOnesAsTheirStart) {
  for (const std::size_t length : {std::size_t{255}, kCapacity - 1, kCapacity}) {
    auto source = makePlugin();
    source->presetNames = {std::string(length, 'p'), "Bass"};
    const std::vector<uint32_t> image = stateImage(*source);
    auto target = makePlugin();
    ASSERT_TRUE(readState(*target, image));
    EXPECT_EQ(target->presetNames[0], std::string(length, 'p'));
    EXPECT_EQ(target->presetNames[1], "Bass");
    EXPECT_EQ(stateImage(*target), image) << length << " bytes";
  }

  // The same state with a name one word longer than the capacity.
  auto source = makePlugin();
  source->presetNames = {std::string(kCapacity, 'q'), "Bass"};
  const std::vector<uint32_t> capacityImage = stateImage(*source);
  std::vector<uint32_t> longer = capacityImage;
  std::size_t at = 0;
  while (at + 1 < longer.size() && !(longer[at] == kCapacity && longer[at + 1] == 0x71717171u)) ++at;
  ASSERT_LT(at + 1, longer.size());
  longer[at] = kCapacity + 4;
  longer.insert(longer.begin() + static_cast<std::ptrdiff_t>(at + 1 + kCapacity / 4), 0x74736572u);  // "rest"
  longer[0] = static_cast<uint32_t>(longer.size());

  auto target = makePlugin();
  ASSERT_TRUE(readState(*target, longer));
  EXPECT_EQ(target->presetNames[0], std::string(kCapacity, 'q'));
  EXPECT_EQ(testing_support::firstDifference(stateImage(*target), capacityImage), "same");
}

// A program change on the audio thread takes its preset's name and the names
// its state carries, however long, without allocating; a later write on the
// user-interface side wins.
TEST_F(PresetNamesInState, AProgramChangeTakesItsPresetsNamesWithoutAllocating) {
  auto source = makePlugin();
  source->presetNames = {std::string(300, 's'), std::string(200, 'b')};
  const std::vector<uint32_t> image = stateImage(*source);
  const std::string fileName(200, 'L');
  testing_support::TempDir root;
  std::filesystem::create_directories(root.path() / "Midi Programs");
  testing_support::writeFile(root.file("Midi Programs/" + fileName + ".hve"),
                             std::string(reinterpret_cast<const char*>(image.data()), image.size() * 4));
  auto plugin = makePlugin();
  plugin->presetLibrary->scanPresetFolders((root.path().string() + "/").c_str());
  ASSERT_NE(plugin->presetLibrary->currentFolderPreset(0), nullptr);

  MidiEventRecord change;
  change.code = MidiInputCode::kProgramChange;
  change.data1 = 0;
  {
    const AudioThreadScope audioThread;
    testing_support::AllocationCounter allocations;
    plugin->applyInputRecord(change);
    EXPECT_EQ(allocations.count(), 0u);
  }
  EXPECT_EQ(plugin->presetNames[0], fileName);
  EXPECT_EQ(plugin->presetNames[1], std::string(200, 'b'));

  plugin->presetNames[0] = "typed";
  EXPECT_EQ(plugin->presetNames[0], "typed");
}

}  // namespace
