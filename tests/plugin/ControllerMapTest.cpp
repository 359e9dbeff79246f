#include "plugin/state/ControllerMapFormat.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <cstring>
#include <filesystem>
#include <memory>
#include <random>
#include <string>
#include <thread>
#include <vector>

#include "foundation/HvChunk.h"
#include "plugin/HvUniClient.h"
#include "tests/plugin/PluginTestSupport.h"
#include "tests/support/ScriptedInteraction.h"
#include "tests/support/TempDir.h"

namespace {

using testing_support::readFile;
using testing_support::writeFile;
using Words = std::vector<int32_t>;

constexpr int32_t kHeaderWords = 5;

// Every list of a plug-in, controllers first, then aftertouch, as plain values.
using ListsImage = std::vector<std::vector<MidiAssignment>>;

ListsImage listsOf(const HvUniClient& plugin) {
  ListsImage image;
  auto add = [&image](const MidiAssignmentList& list) {
    std::vector<MidiAssignment>& entries = image.emplace_back();
    for (int32_t i = 0; i < list.size(); ++i) entries.push_back(list.at(i));
  };
  for (const MidiAssignmentList& list : plugin.controllerAssignments) add(list);
  add(plugin.aftertouchAssignments);
  return image;
}

std::string bytesOf(const Words& words) {
  return std::string(reinterpret_cast<const char*>(words.data()), words.size() * 4);
}

Words wordsOf(const std::string& bytes) {
  Words words(bytes.size() / 4);
  std::memcpy(words.data(), bytes.data(), words.size() * 4);
  return words;
}

int32_t floatWord(float value) {
  int32_t word = 0;
  std::memcpy(&word, &value, sizeof word);
  return word;
}

// A map file's words: the header (its total, chunk-format `format`) and `payload`.
Words mapFile(const Words& payload, int32_t format = 4, int32_t magic = HvChunk::kMagic) {
  Words words{0, format, floatWord(120.0f), floatWord(44100.0f), magic};
  words.insert(words.end(), payload.begin(), payload.end());
  words[0] = static_cast<int32_t>(words.size());
  return words;
}

// The payload of a map of `version` whose controller 7 holds `entries` words and every other controller none.
Words payloadWithController7(int32_t version, const Words& count7AndEntries, int32_t dataId = 20709) {
  Words payload{version, dataId};
  for (int c = 0; c < kControllerCount; ++c) {
    if (c == 7) {
      payload.insert(payload.end(), count7AndEntries.begin(), count7AndEntries.end());
    } else {
      payload.push_back(0);
    }
  }
  return payload;
}

class ControllerMapTest : public testing_support::PluginModelTest {
 protected:
  void SetUp() override {
    PluginModelTest::SetUp();
    plugin = makePlugin();
  }
  void TearDown() override {
    plugin.reset();
    PluginModelTest::TearDown();
  }
  MidiAssignmentList& controller(int c) { return plugin->controllerAssignments[static_cast<std::size_t>(c)]; }
  std::vector<MidiAssignment> entriesOf(int c) { return listsOf(*plugin)[static_cast<std::size_t>(c)]; }
  // Applies map words through a chunk attached to them, as a file's reader hands them on.
  bool applyWords(const Words& words) {
    HvChunk chunk;
    chunk.attachExternal(words.data(), static_cast<int32_t>(words.size()));
    if (!chunk.readHeader(true) || chunk.hasOverrun()) return false;
    return plugin->applyCcMap(&chunk);
  }
  void expectIdle() {
    EXPECT_EQ(plugin->processRequest.load(), 0);
    EXPECT_FALSE(plugin->modelEditing.load());
  }

  std::unique_ptr<HvUniClient> plugin;
  testing_support::TempDir dir;
  testing_support::ScriptedInteraction ui;
};

TEST_F(ControllerMapTest, EmptyMapIs540BytesWithTheDefaultHeader) {
  const std::string path = dir.file("empty.hvm");
  ASSERT_TRUE(plugin->saveCcMap(path.c_str()));
  const Words words = wordsOf(readFile(path));
  ASSERT_EQ(words.size() * 4, 540u);
  EXPECT_EQ(words, mapFile(payloadWithController7(101, {0})));
  EXPECT_TRUE(ui.boxes.empty());
}

TEST_F(ControllerMapTest, SavedListsLoadBackInOrderAndReplaceEveryList) {
  controller(7).append({18, 0});
  controller(7).append({19, 3});
  controller(127).append({-1, -2});  // sign-extended from 16 bits both ways
  const std::string path = dir.file("map.hvm");
  ASSERT_TRUE(plugin->saveCcMap(path.c_str()));
  const Words words = wordsOf(readFile(path));
  EXPECT_EQ((Words(words.begin() + 14, words.begin() + 19)), (Words{2, 18, 0, 19, 3}));
  EXPECT_EQ((Words(words.end() - 3, words.end())), (Words{1, -1, -2}));

  auto other = makePlugin();
  other->controllerAssignments[9].append({20, 0});
  other->aftertouchAssignments.append({21, 0});
  ASSERT_TRUE(other->loadCcMap(path.c_str()));
  ListsImage expected = listsOf(*plugin);
  expected[kControllerCount] = {{21, 0}};  // aftertouch is no part of the map
  EXPECT_EQ(listsOf(*other), expected);
  EXPECT_EQ(other->processRequest.load(), 0);
  EXPECT_FALSE(other->modelEditing.load());
}

TEST_F(ControllerMapTest, OlderMapsHoldTheTagAlone) {
  const std::string path = dir.file("old.hvm");
  writeFile(path, bytesOf(mapFile(payloadWithController7(100, {2, 18, 0x10013}))));
  ASSERT_TRUE(plugin->loadCcMap(path.c_str()));
  EXPECT_EQ(entriesOf(7), (std::vector<MidiAssignment>{{18, 0}, {19, 0}}));
}

struct RefusedMap {
  const char* what;
  Words file;
  const char* message;  // null: refused silently
};

TEST_F(ControllerMapTest, RefusedFilesChangeNothing) {
  const Words valid = mapFile(payloadWithController7(101, {1, 30, 0}));
  Words truncated = valid;
  truncated.pop_back();
  Words longCount = mapFile(payloadWithController7(101, {1000, 30, 0}));
  const std::vector<RefusedMap> cases{
      {"newer map version", mapFile(payloadWithController7(102, {1, 30, 0})), nullptr},
      {"wrong data id", mapFile(payloadWithController7(101, {1, 30, 0}, 20710)), nullptr},
      {"file shorter than its header says", [&] {
         Words w = valid;
         w.pop_back();
         w[0] = static_cast<int32_t>(valid.size());
         return w;
       }(), nullptr},
      {"map ends early", [&] {
         truncated[0] = static_cast<int32_t>(truncated.size());
         return truncated;
       }(), nullptr},
      {"count beyond the words left", longCount, nullptr},
      {"negative count", mapFile(payloadWithController7(101, {-1, 30, 0})), nullptr},
      {"header word 0 below 5", [&] {
         Words w = valid;
         w[0] = 4;
         return w;
       }(), nullptr},
      {"header only", mapFile({}), nullptr},
      {"short of a header", Words{5, 4, 0}, nullptr},
      {"another magic", mapFile(payloadWithController7(101, {1, 30, 0}), 4, 12345),
       "\t This is no valid Pelkor format!"},
      {"newer chunk format", mapFile(payloadWithController7(101, {1, 30, 0}), 5),
       "midi map was written with a newer version of Pelkor"},
  };
  controller(7).append({18, 0});
  controller(9).append({19, 1});
  const ListsImage before = listsOf(*plugin);
  for (const RefusedMap& c : cases) {
    SCOPED_TRACE(c.what);
    ui.boxes.clear();
    const std::string path = dir.file("refused.hvm");
    writeFile(path, bytesOf(c.file));
    EXPECT_FALSE(plugin->loadCcMap(path.c_str()));
    EXPECT_EQ(listsOf(*plugin), before);
    expectIdle();
    if (c.message == nullptr) {
      EXPECT_TRUE(ui.boxes.empty());
    } else {
      ASSERT_EQ(ui.boxes.size(), 1u);
      EXPECT_EQ(ui.boxes[0].text, c.message);
    }
  }
  EXPECT_FALSE(plugin->loadCcMap(dir.file("missing.hvm").c_str()));
  EXPECT_FALSE(plugin->loadCcMap(nullptr)) << "the dialog is cancelled";
  EXPECT_EQ(listsOf(*plugin), before);
}

TEST_F(ControllerMapTest, DialogsUseTheMapTypeAndRememberTheirFolder) {
  controller(7).append({18, 0});
  const std::string path = dir.file("chosen.hvm");
  ui.selectionAnswers = {path};
  ASSERT_TRUE(plugin->saveCcMap(nullptr));
  ASSERT_EQ(ui.selections.size(), 1u);
  EXPECT_EQ(ui.selections[0].title, "Save File");
  ASSERT_FALSE(ui.selections[0].types.empty());
  EXPECT_NE(testing_support::settingText("cc savepath"), "<missing>");

  auto other = makePlugin();
  ui.selectionAnswers = {path};
  ASSERT_TRUE(other->loadCcMap(nullptr));
  EXPECT_EQ(listsOf(*other), listsOf(*plugin));

  ui.selectionAnswers = {std::nullopt};
  EXPECT_FALSE(plugin->saveCcMap(nullptr));
  for (const std::optional<std::string>& answer : {std::optional<std::string>{}, std::optional<std::string>{"EMPTY"}}) {
    ui.selectionAnswers = {answer};
    EXPECT_FALSE(other->loadCcMap(nullptr));
  }
  EXPECT_TRUE(ui.boxes.empty());
}

// The save dialog holds the editor's keyboard while it is open (the load
// dialog does not), and a typed name gets the map's extension once.
TEST_F(ControllerMapTest, TheSaveDialogHoldsTheKeyboardAndGivesTypedNamesTheMapsExtension) {
  std::vector<bool> keyboardWhileOpen;
  ui.whileSelecting = [&](const win::FileSelectionRequest&) { keyboardWhileOpen.push_back(plugin->editorWantsKeyboard()); };
  const struct {
    std::string typed;
    std::string saved;
  } cases[] = {{dir.file("typed"), dir.file("typed.hvm")},
               {dir.file("upper.HVM"), dir.file("upper.HVM")},
               {dir.file("done.hvm"), dir.file("done.hvm")}};
  for (const auto& c : cases) {
    ui.selectionAnswers = {c.typed};
    ASSERT_TRUE(plugin->saveCcMap(nullptr)) << c.typed;
    EXPECT_FALSE(readFile(c.saved).empty()) << c.saved;
    EXPECT_FALSE(plugin->editorWantsKeyboard());
  }
  EXPECT_FALSE(std::filesystem::exists(dir.file("done.hvm.hvm")));
  EXPECT_FALSE(std::filesystem::exists(dir.file("typed")));

  // The selector's "nothing picked" saves nothing, not even under that name.
  ui.selectionAnswers = {std::string("EMPTY")};
  EXPECT_FALSE(plugin->saveCcMap(nullptr));
  EXPECT_FALSE(std::filesystem::exists("EMPTY.hvm"));
  EXPECT_FALSE(std::filesystem::exists("EMPTY"));

  ui.selectionAnswers = {dir.file("typed.hvm")};
  ASSERT_TRUE(plugin->loadCcMap(nullptr));
  EXPECT_EQ(keyboardWhileOpen, (std::vector<bool>{true, true, true, true, false}));
  EXPECT_TRUE(ui.boxes.empty());
}

TEST_F(ControllerMapTest, FailedSaveTellsTheUserAndKeepsNoPartialFile) {
  const std::string path = dir.file("no-such-folder/map.hvm");
  EXPECT_FALSE(plugin->saveCcMap(path.c_str()));
  ASSERT_EQ(ui.boxes.size(), 1u);
  EXPECT_EQ(ui.boxes[0].text, "saving cc map to " + path + " failed");
  EXPECT_EQ(readFile(path), "");
}

TEST_F(ControllerMapTest, SaveOverAnOldMapReplacesIt) {
  const std::string path = dir.file("map.hvm");
  ASSERT_TRUE(plugin->saveCcMap(path.c_str()));
  controller(3).append({40, 2});
  ASSERT_TRUE(plugin->saveCcMap(path.c_str()));
  auto other = makePlugin();
  ASSERT_TRUE(other->loadCcMap(path.c_str()));
  EXPECT_EQ(listsOf(*other), listsOf(*plugin));
}

TEST_F(ControllerMapTest, LoadWaitsForTheRunningBlockBeforeItSwapsTheLists) {
  const Words words = mapFile(payloadWithController7(101, {1, 30, 2}));
  plugin->audioBusy.store(true);  // a block is running
  std::atomic<bool> applied{false};
  std::thread loader([&] { applied.store(applyWords(words)); });
  // Wait until the loader has raised its request, however loaded the machine.
  for (int waited = 0; plugin->processRequest.load() == 0 && waited < 5000; ++waited) {
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  std::this_thread::sleep_for(std::chrono::milliseconds(10));
  EXPECT_FALSE(applied.load());
  EXPECT_TRUE(controller(7).empty()) << "nothing changes while the block runs";
  EXPECT_EQ(plugin->processRequest.load(), 1);
  plugin->audioBusy.store(false);
  loader.join();
  EXPECT_TRUE(applied.load());
  EXPECT_EQ(entriesOf(7), (std::vector<MidiAssignment>{{30, 2}}));
  expectIdle();
}

// Every truncation of a valid map, and many random and mutated images: a
// refused image changes nothing; an accepted one reads back what it wrote.
TEST_F(ControllerMapTest, ReaderSurvivesTruncatedRandomAndMutatedMaps) {
  controller(0).append({1, 0});
  controller(7).append({18, 5});
  controller(7).append({19, 0});
  controller(127).append({585, 31});
  const std::string path = dir.file("valid.hvm");
  ASSERT_TRUE(plugin->saveCcMap(path.c_str()));
  const Words valid = wordsOf(readFile(path));

  auto target = makePlugin();
  target->controllerAssignments[50].append({99, 9});
  const ListsImage before = listsOf(*target);
  std::swap(plugin, target);  // the fixture's helpers now act on the target

  for (std::size_t length = 0; length < valid.size(); ++length) {
    SCOPED_TRACE(length);
    Words cut(valid.begin(), valid.begin() + static_cast<std::ptrdiff_t>(length));
    writeFile(dir.file("cut.hvm"), bytesOf(cut));
    EXPECT_FALSE(plugin->loadCcMap(dir.file("cut.hvm").c_str()));
    if (length >= static_cast<std::size_t>(kHeaderWords)) {
      cut[0] = static_cast<int32_t>(length);  // a header that agrees with the cut
      EXPECT_FALSE(applyWords(cut));
    }
    EXPECT_EQ(listsOf(*plugin), before);
  }
  expectIdle();

  std::mt19937 random(20709);
  int accepted = 0;
  for (int round = 0; round < 3000; ++round) {
    Words image;
    if (round % 2 == 0) {
      // Random words behind a valid header; small values make counts and ids plausible.
      image = mapFile({});
      image.push_back(round % 4 == 0 ? 101 : static_cast<int32_t>(random() % 104));
      image.push_back(round % 8 == 0 ? 20709 : static_cast<int32_t>(random()));
      const auto extra = random() % 300;
      for (unsigned i = 0; i < extra; ++i) {
        image.push_back(random() % 3 == 0 ? static_cast<int32_t>(random()) : static_cast<int32_t>(random() % 4));
      }
      image[0] = static_cast<int32_t>(image.size());
    } else {
      image = valid;
      for (int flips = 1 + static_cast<int>(random() % 3); flips > 0; --flips) {
        const auto at = kHeaderWords + random() % (valid.size() - kHeaderWords);
        image[at] = random() % 2 == 0 ? static_cast<int32_t>(random()) : static_cast<int32_t>(random() % 8) - 2;
      }
    }
    const ListsImage previous = listsOf(*plugin);
    if (applyWords(image)) {
      // What it accepted, written and read into a fresh instance, is the same map.
      if (accepted++ >= 10) continue;
      const std::string copy = dir.file("copy.hvm");
      ASSERT_TRUE(plugin->saveCcMap(copy.c_str()));
      auto fresh = makePlugin();
      ASSERT_TRUE(fresh->loadCcMap(copy.c_str()));
      EXPECT_EQ(listsOf(*fresh), listsOf(*plugin));
      EXPECT_EQ(readFile(copy), [&] {
        const std::string again = dir.file("again.hvm");
        EXPECT_TRUE(fresh->saveCcMap(again.c_str()));
        return readFile(again);
      }());
    } else {
      ASSERT_EQ(listsOf(*plugin), previous) << "round " << round;
    }
    expectIdle();
  }
  EXPECT_GT(accepted, 0);
  EXPECT_TRUE(ui.boxes.empty());
}

}  // namespace
