// The plug-in's state reader meeting sample records: a test-only bank of two
// sample records around a value record, written and read back, the search
// for files that are no longer where the state says (the content folder's
// factory samples, the question and the audio-file dialog, the folder the
// user chose), and the audio thread's read, which never loads or searches.

#include <gtest/gtest.h>

#include <atomic>
#include <cstdint>
#include <cstring>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "foundation/HvChunk.h"
#include "plugin/HvUniClient.h"
#include "plugin/engine/AudioThread.h"
#include "plugin/model/ControlDescriptor.h"
#include "samples/HvSampleData.h"
#include "tests/plugin/PluginTestSupport.h"
#include "tests/samples/AudioFiles.h"
#include "tests/support/ScriptedInteraction.h"
#include "tests/support/TempDir.h"

namespace {

using testing_support::PluginModelTest;
using testing_support::ScriptedInteraction;
using testing_support::TempDir;
using testing_support::writeSetting;
using testing_support::writeWav;

constexpr int kLevelTag = 17;  // the synthesizer's level: a plain value record
constexpr int kKickId = 9001;
constexpr int kSnareId = 9002;
const char kKickQuestion[] = "The file kick.wav could not be found!\nDo you want to search for the file ?";

class StateSampleSearch : public PluginModelTest {
 protected:
  void SetUp() override {
    PluginModelTest::SetUp();
    plugin = makePlugin();
    ControlDescriptor* level = HvUniClient::findEntryByTag(plugin->stateLists[0], kLevelTag);
    ASSERT_NE(level, nullptr);
    ASSERT_EQ(level->linkedObject, nullptr);
    ASSERT_FALSE(level->keptInRegistry);
    plugin->stateLists[0] = {&kickRecord, level, &snareRecord};

    writeWav(recorded("kick.wav"), 300);
    writeWav(recorded("snare.wav"), 200);
    ASSERT_TRUE(kick.loadFromFile(recorded("kick.wav").c_str(), 0, 0));
    ASSERT_TRUE(snare.loadFromFile(recorded("snare.wav").c_str(), 0, 0));
    plugin->setParameter(kLevelTag, 0.25f);
    plugin->presetNames = {"Drums", "Synth"};
    HvChunk chunk;
    ASSERT_TRUE(plugin->writeStateChunk(&chunk, 0));
    image.assign(chunk.words(), chunk.words() + chunk.cursor());

    // The state's files are gone from where it says, and the plug-in holds something else.
    std::filesystem::remove_all(dir.path() / "recorded");
    kick = HvSampleData();
    snare = HvSampleData();
    plugin->setParameter(kLevelTag, 0.75f);
    plugin->presetNames = {"Other", "Other"};
    ui.boxes.clear();
  }

  std::string recorded(const std::string& name) const { return dir.file("recorded/" + name); }
  std::string elsewhere(const std::string& name) const { return dir.file("elsewhere/" + name); }
  std::string factory(const std::string& name) const { return dir.file("content/Samples/Factory/" + name); }

  /** Reads the state with the program-change arguments when `noWait`, else with the session restore's. */
  bool read(bool silent, bool noWait = false) {
    HvChunk chunk;
    chunk.attachExternal(image.data(), static_cast<int32_t>(image.size()));
    return plugin->readStateChunk(&chunk, 0, !noWait, silent, noWait, false);
  }
  float level() const { return plugin->descriptorOf(kLevelTag)->currentValue(kLevelTag); }

  TempDir dir;
  ScriptedInteraction ui;
  HvSampleData kick;
  HvSampleData snare;
  std::atomic<float> kickFrames{-1.0f};
  std::atomic<float> snareFrames{-1.0f};
  ControlDescriptor kickRecord{kKickId, -1, 1, &kickFrames, &kick, "kick", 1, 0.0f};
  ControlDescriptor snareRecord{kSnareId, -1, 1, &snareFrames, &snare, "snare", 1, 0.0f};
  std::vector<uint32_t> image;
  std::unique_ptr<HvUniClient> plugin;  // last: gone before the records it lists
};

TEST_F(StateSampleSearch, ASampleRecordIsWrittenAndReadBackLoadingItsFile) {
  // The first record after the format words: id, size, then the sample's path and frame count.
  ASSERT_GT(image.size(), 12u);
  EXPECT_EQ(image[9], static_cast<uint32_t>(kKickId));
  const std::string path = recorded("kick.wav");
  EXPECT_EQ(image[11], path.size());
  EXPECT_EQ(std::memcmp(&image[12], path.data(), path.size()), 0);
  const std::size_t countWord = 12 + (path.size() + 3) / 4;
  EXPECT_EQ(image[countWord], 300u);
  EXPECT_EQ(image[10], countWord - 10) << "the record's size covers the path and the count";

  writeWav(recorded("kick.wav"), 300);
  writeWav(recorded("snare.wav"), 200);
  ASSERT_TRUE(read(false));
  EXPECT_EQ(kick.filePath(), recorded("kick.wav"));
  EXPECT_EQ(kick.samples().size(), 300u);
  EXPECT_EQ(kickFrames.load(), 300.0f) << "the record's value takes the frame count";
  EXPECT_EQ(snareFrames.load(), 200.0f);
  EXPECT_FLOAT_EQ(level(), 0.25f);
  EXPECT_TRUE(ui.boxes.empty());

  HvChunk again;
  ASSERT_TRUE(plugin->writeStateChunk(&again, 0));
  EXPECT_EQ(std::vector<uint32_t>(again.words(), again.words() + again.cursor()), image);
}

TEST_F(StateSampleSearch, AMissingFileIsLoadedFromTheContentFoldersFactorySamples) {
  writeWav(factory("kick.wav"), 400);
  std::filesystem::create_directories(factory("snare.wav"));  // a folder of that name is no file
  for (const std::string& content : {dir.file("content"), dir.file("content") + "/"}) {
    writeSetting("contentpath", content.c_str());
    kick = HvSampleData();
    ui.boxes.clear();
    ASSERT_TRUE(read(false));
    EXPECT_EQ(kick.filePath(), factory("kick.wav")) << content;
    EXPECT_EQ(kick.frameCount(), 400);
    EXPECT_EQ(kickFrames.load(), 400.0f);
    // Only the snare is asked for (and the answer is cancel).
    ASSERT_EQ(ui.boxes.size(), 1u) << content;
    EXPECT_EQ(ui.boxes[0].text, "The file snare.wav could not be found!\nDo you want to search for the file ?");
    EXPECT_TRUE(snare.samples().empty());
  }
}

TEST_F(StateSampleSearch, OkOpensTheAudioFileDialogAndTheChosenFolderServesTheNextSample) {
  writeWav(elsewhere("kick.wav"), 120);
  writeWav(elsewhere("snare.wav"), 80);
  ui.boxAnswers = {win::kAnswerOk};
  ui.selectionAnswers = {elsewhere("kick.wav")};
  ASSERT_TRUE(read(false));

  ASSERT_EQ(ui.boxes.size(), 1u) << "the snare is found in the folder of the kick the user chose";
  EXPECT_EQ(ui.boxes[0].text, kKickQuestion);
  EXPECT_EQ(ui.boxes[0].title, "Pelkor");
  EXPECT_EQ(ui.boxes[0].style, win::kBoxOkCancel);
  ASSERT_EQ(ui.selections.size(), 1u);
  EXPECT_EQ(ui.selections[0].command, win::kSelectFileLoad);
  EXPECT_EQ(ui.selections[0].title, "Choose a file to load");
  std::vector<std::string> extensions;
  for (const win::FileTypeOffer& type : ui.selections[0].types) extensions.push_back(type.extension);
  EXPECT_EQ(extensions, (std::vector<std::string>{"aif", "aiff", "wav"}));

  EXPECT_EQ(kick.filePath(), elsewhere("kick.wav"));
  EXPECT_EQ(kickFrames.load(), 120.0f);
  EXPECT_EQ(snare.filePath(), elsewhere("snare.wav"));
  EXPECT_EQ(snareFrames.load(), 80.0f);

  // The folder is remembered for one read only: the next read asks again.
  ASSERT_TRUE(read(false));
  EXPECT_EQ(ui.boxes.size(), 3u);
  EXPECT_EQ(ui.selections.size(), 1u);
}

TEST_F(StateSampleSearch, CancelGoesOnWithTheNextRecord) {
  ui.boxAnswers = {win::kAnswerCancel, win::kAnswerOk};
  ui.selectionAnswers = {std::nullopt};  // the snare's dialog is cancelled too
  ASSERT_TRUE(read(false));
  EXPECT_EQ(ui.boxes.size(), 2u);
  EXPECT_EQ(ui.selections.size(), 1u);
  // The samples keep what their records say, without frames; the rest of the state applies.
  EXPECT_EQ(kick.filePath(), recorded("kick.wav"));
  EXPECT_TRUE(kick.samples().empty());
  EXPECT_EQ(kickFrames.load(), 300.0f);
  EXPECT_EQ(snareFrames.load(), 200.0f);
  EXPECT_FLOAT_EQ(level(), 0.25f);
  EXPECT_EQ(plugin->presetNames[0], "Drums");

  HvChunk again;
  ASSERT_TRUE(plugin->writeStateChunk(&again, 0));
  EXPECT_EQ(std::vector<uint32_t>(again.words(), again.words() + again.cursor()), image)
      << "a state with missing samples is written again as it was read";
}

TEST_F(StateSampleSearch, ASilentReadSearchesTheFoldersButAsksNothing) {
  writeSetting("contentpath", dir.file("content").c_str());
  writeWav(factory("snare.wav"), 90);
  ASSERT_TRUE(read(true));
  EXPECT_TRUE(ui.boxes.empty());
  EXPECT_TRUE(ui.selections.empty());
  EXPECT_EQ(kick.filePath(), recorded("kick.wav"));
  EXPECT_TRUE(kick.samples().empty());
  EXPECT_EQ(snare.filePath(), factory("snare.wav"));
  EXPECT_FLOAT_EQ(level(), 0.25f);
}

TEST_F(StateSampleSearch, TheAudioThreadNeverLoadsOrSearches) {
  writeSetting("contentpath", dir.file("content").c_str());
  writeWav(factory("kick.wav"), 400);
  struct Case {
    const char* name;
    bool noWait;
  };
  // A program change reads with noWait; a read on the audio thread without it still never searches.
  for (const Case& c : {Case{"program change", true}, Case{"audio thread", false}}) {
    kick = HvSampleData();
    const AudioThreadScope audioThread;
    ASSERT_TRUE(read(false, c.noWait)) << c.name;
    EXPECT_TRUE(ui.boxes.empty()) << c.name;
    EXPECT_NE(kick.filePath(), factory("kick.wav")) << c.name;
  }
}

}  // namespace
