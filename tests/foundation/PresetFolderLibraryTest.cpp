#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "foundation/LibraryGlobals.h"
#include "foundation/PresetFolderLibrary.h"
#include "tests/foundation/ChunkFileImages.h"
#include "tests/support/AllocationCounter.h"
#include "tests/support/ScriptedInteraction.h"
#include "tests/support/TempDir.h"

namespace {

using chunk_files::chunkFile;
using chunk_files::presetFile;
using testing_support::TempDir;
using testing_support::writeFile;

constexpr int kDataId = 20709;

class PresetFolderLibraryTest : public testing::Test {
 protected:
  void SetUp() override {
    const ProductInfo info{"1.0.0.000", 4, "Pelkor"};
    initGuiLibrary(&info, 1, 1);
  }

  std::filesystem::path folder(const std::string& name) {
    const std::filesystem::path path = root.path() / name;
    std::filesystem::create_directories(path);
    return path;
  }

  void addPreset(const std::string& folderName, const std::string& file, const std::string& bytes = presetFile(1, 4)) {
    writeFile((folder(folderName) / file).string(), bytes);
  }

  std::vector<std::string> presetNames(int folderIndex) const {
    std::vector<std::string> names;
    for (int i = 0; library.presetAt(folderIndex, i) != nullptr; ++i) names.push_back(library.presetAt(folderIndex, i)->name);
    return names;
  }

  void scan() { library.scanPresetFolders(root.path().c_str()); }

  TempDir root;
  PresetFolderLibrary library{"hve", 1, kDataId};
  testing_support::ScriptedInteraction ui;
};

// Listings come in the byte order of the names, so "lead" (lower case) sorts
// after "Midi Programs" and the three folders keep this order.
TEST_F(PresetFolderLibraryTest, MidiProgramsFolderBecomesTheCurrentOne) {
  for (const char* name : {"Bass", "Midi Programs", "lead"}) folder(name);
  writeFile((root.path() / "loose.hve").string(), presetFile(1, 4));
  scan();
  EXPECT_EQ(library.folderCount(), 3);
  EXPECT_EQ(library.currentFolder(), 1);
  EXPECT_EQ(library.root(), root.path().string() + "/");
  EXPECT_EQ(library.folderAt(0)->name, "Bass");
  EXPECT_EQ(library.folderAt(2)->name, "lead");
  EXPECT_EQ(library.findFolderByName("Midi Programs"), 1);
  EXPECT_EQ(library.findFolderByName("midi programs"), -1);
}

// A stale index from the last scan would send program changes to another folder.
TEST_F(PresetFolderLibraryTest, ARescanWithoutMidiProgramsHasNoCurrentFolder) {
  for (const char* name : {"Bass", "Lead", "Midi Programs"}) folder(name);
  addPreset("Bass", "b1.hve");
  scan();
  EXPECT_EQ(library.currentFolder(), 2);
  std::filesystem::remove_all(root.path() / "Midi Programs");
  scan();
  EXPECT_EQ(library.folderCount(), 2);
  EXPECT_EQ(library.currentFolder(), -1);
  EXPECT_EQ(library.currentFolderPreset(0), nullptr);
}

TEST_F(PresetFolderLibraryTest, PresetsLoadInCaseInsensitiveOrderWithTheirExtensionOnly) {
  addPreset("Bass", "b.hve");
  addPreset("Bass", "A.hve");
  addPreset("Bass", "c.txt");
  addPreset("Bass", "hve");  // a name that is just the extension ends with it
  scan();
  EXPECT_EQ(presetNames(0), (std::vector<std::string>{"A", "b", "hve"}));
  const NamedChunk* first = library.presetAt(0, 0);
  EXPECT_EQ(first->cursor(), 0);
  EXPECT_EQ(first->size, 9);
  EXPECT_EQ(first->version, 4);
  EXPECT_EQ(first->magic, HvChunk::kMagic);
}

TEST_F(PresetFolderLibraryTest, TheExtensionMatchesInAnyCase) {
  for (const char* file : {"Upper.HVE", "mixed.Hve", "lower.hve", "other.hvm", "dot.hve.txt"}) addPreset("Lead", file);
  scan();
  EXPECT_EQ(presetNames(0), (std::vector<std::string>{"lower", "mixed", "Upper"}));
}

// A preset padded far behind what its header counts costs its chunk, no
// more: the scan reads and keeps the counted words only (it read the whole
// file, 64 MiB a preset), and the whole library stays within its budget.
TEST_F(PresetFolderLibraryTest, PaddedPresetsCostOnlyTheirChunk) {
  const std::string preset = presetFile(1, 4);
  for (int i = 0; i < 16; ++i) {
    const std::string file = (folder("Padded") / ("p" + std::to_string(i + 10) + ".hve")).string();
    writeFile(file, preset);
    std::filesystem::resize_file(file, HvChunk::kMaxFileBytes);  // sparse: no disk is taken
  }
  {
    testing_support::AllocationFailure noLargeBlocks(1u << 20);
    scan();
  }
  ASSERT_EQ(library.folderAt(0)->presetCount(), 16);
  EXPECT_EQ(library.heldBytes(), 16 * preset.size());
  EXPECT_EQ(library.presetAt(0, 15)->wordCount(), static_cast<int32_t>(preset.size() / 4));
}

TEST(PresetFolder, PresetsBeyondTheBudgetAreSkipped) {
  TempDir dir;
  const std::string preset = presetFile(1, 4);
  for (const char* file : {"a.hve", "b.hve", "c.hve"}) writeFile(dir.file(file), preset);
  PresetFolder folder;
  std::size_t budget = 2 * preset.size() + 3;
  folder.load(dir.path().string(), "hve", 1, kDataId, budget);
  EXPECT_EQ(folder.presetCount(), 2);
  EXPECT_EQ(budget, 3u);
  EXPECT_EQ(folder.heldBytes(), 2 * preset.size());
}

TEST_F(PresetFolderLibraryTest, OnlyWholeFilesOfThePluginAndFormatLoad) {
  std::string shortBody = presetFile(1, 4);
  shortBody[0] = 20;
  const struct {
    const char* file;
    std::string bytes;
  } files[] = {
      {"01 version 1.hve", chunkFile({0, 1, 1})},            // 8 words, no data id needed
      {"02 version 4.hve", presetFile(1, 4)},
      {"03 format 7.hve", presetFile(7, 2)},
      {"04 wrong magic.hve", chunkFile({0, 1, 4, kDataId}, 0x018E48D8)},
      {"05 format 0.hve", presetFile(0, 4)},
      {"06 other data id.hve", presetFile(1, 4, 20710)},
      {"07 five words.hve", chunkFile({})},
      {"08 six words.hve", chunkFile({0})},
      {"09 seven words.hve", chunkFile({0, 1})},
      {"10 eight words v2.hve", chunkFile({0, 1, 2})},
      {"11 short body.hve", shortBody},
      {"12 nineteen bytes.hve", presetFile(1, 4).substr(0, 19)},
  };
  for (const auto& f : files) addPreset("Lead", f.file, f.bytes);
  scan();
  EXPECT_EQ(presetNames(0), (std::vector<std::string>{"01 version 1", "02 version 4", "03 format 7"}));
  EXPECT_TRUE(ui.boxes.empty());
}

TEST_F(PresetFolderLibraryTest, NamesAreCutTo64CharactersAndMissingOnesAreEmpty) {
  const std::string longName(70, 'n');
  addPreset("Bass", longName + ".hve");
  scan();
  char out[65];
  library.presetNameAt(out, 0, 0);
  EXPECT_EQ(std::string(out), longName.substr(0, 64));
  EXPECT_EQ(library.presetAt(0, 0)->name, longName);

  for (const auto& [folderIndex, index] : std::vector<std::pair<int, int>>{{0, 1}, {0, -1}, {1, 0}, {-1, 0}}) {
    library.presetNameAt(out, folderIndex, index);
    EXPECT_STREQ(out, "empty");
    EXPECT_EQ(library.presetAt(folderIndex, index), nullptr);
  }
  library.presetNameAt(nullptr, 0, 0);
}

TEST_F(PresetFolderLibraryTest, FindPresetByNameIsExact) {
  addPreset("Bass", "Lead.hve");
  addPreset("Bass", "Lead 2.hve");
  scan();
  // "LEAD 2.HVE" sorts before "LEAD.HVE": a space is below the dot.
  EXPECT_EQ(library.findPresetByName(0, "Lead 2"), 0);
  EXPECT_EQ(library.findPresetByName(0, "Lead"), 1);
  EXPECT_EQ(library.findPresetByName(0, "lead"), -1);
  EXPECT_EQ(library.findPresetByName(0, "Lea"), -1);
  EXPECT_EQ(library.findPresetByName(1, "Lead"), -1);
  EXPECT_EQ(library.findPresetByName(-1, "Lead"), -1);
}

TEST_F(PresetFolderLibraryTest, AMissingOrEmptyRootGivesNoFolders) {
  library.scanPresetFolders((root.path() / "missing").c_str());
  EXPECT_EQ(library.folderCount(), 0);
  EXPECT_EQ(library.presetAt(0, 0), nullptr);
  EXPECT_EQ(library.findFolderByName("empty"), -1);
  scan();
  EXPECT_EQ(library.folderCount(), 0);
  library.scanPresetFolders(nullptr);
  EXPECT_EQ(library.folderCount(), 0);
}

TEST_F(PresetFolderLibraryTest, AtMost128FoldersAnd128Presets) {
  for (int i = 0; i < 130; ++i) addPreset("Many", std::string("p").append(std::to_string(1000 + i)).append(".hve"));
  for (int i = 0; i < 129; ++i) folder(std::string("f").append(std::to_string(1000 + i)));
  scan();
  EXPECT_EQ(library.folderCount(), 128);
  ASSERT_EQ(library.folderAt(0)->name, "Many");
  EXPECT_EQ(library.folderAt(127)->name, "f1126");
  EXPECT_EQ(library.folderAt(0)->presetCount(), 128);
  EXPECT_EQ(library.presetAt(0, 127)->name, "p1127");
  EXPECT_EQ(library.presetAt(0, 128), nullptr);
}

TEST_F(PresetFolderLibraryTest, AScanBuildsAsideUntilItIsAdopted) {
  addPreset("Bass", "one.hve");
  scan();
  const NamedChunk* held = library.presetAt(0, 0);
  addPreset("Lead", "two.hve");

  std::unique_ptr<PresetFolderSet> scanned = library.scanFolders(root.path().string());
  EXPECT_EQ(library.folderCount(), 1);
  EXPECT_EQ(scanned->folderCount, 2);
  std::unique_ptr<PresetFolderSet> old = library.adoptFolders(std::move(scanned));
  EXPECT_EQ(library.folderCount(), 2);
  EXPECT_EQ(library.presetAt(1, 0)->name, "two");
  // The old presets live on in the old set until its owner frees it.
  ASSERT_EQ(old->folderCount, 1);
  EXPECT_EQ(old->folders[0].presetAt(0), held);
  EXPECT_EQ(held->name, "one");
}

TEST_F(PresetFolderLibraryTest, ReloadFolderReadsOneFolderAgain) {
  addPreset("Bass", "one.hve");
  addPreset("Lead", "x.hve");
  scan();
  addPreset("Bass", "two.hve");
  EXPECT_EQ(presetNames(0), (std::vector<std::string>{"one"}));

  PresetFolder aside = library.loadFolderAside(0);
  EXPECT_EQ(aside.presetCount(), 2);
  EXPECT_EQ(presetNames(0), (std::vector<std::string>{"one"}));
  EXPECT_TRUE(library.reloadFolder(0));
  EXPECT_EQ(presetNames(0), (std::vector<std::string>{"one", "two"}));
  EXPECT_EQ(library.folderAt(0)->name, "Bass");
  EXPECT_EQ(presetNames(1), (std::vector<std::string>{"x"}));
  EXPECT_FALSE(library.reloadFolder(2));
  EXPECT_FALSE(library.reloadFolder(-1));
}

TEST_F(PresetFolderLibraryTest, ClearAllFoldersEmptiesTheLibrary) {
  addPreset("Midi Programs", "p.hve");
  scan();
  ASSERT_NE(library.currentFolderPreset(0), nullptr);
  library.clearAllFolders();
  EXPECT_EQ(library.folderCount(), 0);
  EXPECT_EQ(library.currentFolder(), -1);
  EXPECT_EQ(library.currentFolderPreset(0), nullptr);
}

TEST(PresetFolder, ClearingNamesItEmpty) {
  PresetFolder folder;
  EXPECT_EQ(folder.name, "empty");
  folder.name = "Bass";
  folder.presets.push_back(std::make_unique<NamedChunk>());
  folder.clear();
  EXPECT_EQ(folder.name, "empty");
  EXPECT_EQ(folder.presetCount(), 0);
}

}  // namespace
