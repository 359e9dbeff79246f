#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "foundation/EditorKeyboardHook.h"
#include "foundation/HvFileChooser.h"
#include "foundation/LibraryGlobals.h"
#include "foundation/RegistryShortcuts.h"
#include "tests/support/EmptySettings.h"
#include "tests/support/ScriptedInteraction.h"

namespace {

using testing_support::ScriptedInteraction;

// The editor's keyboard flag as the dialogs reach it.
class KeyboardFlag : public EditorKeyboardHook {
 public:
  void setWantsKeyboard(bool wants) override {
    wantsKeyboard = wants;
    changes.push_back(wants);
  }
  bool wantsKeyboard = false;
  std::vector<bool> changes;
};

struct OfferedType {
  std::string description;
  std::string extension;
  bool operator==(const OfferedType&) const = default;
};

std::vector<OfferedType> offered(const win::FileSelectionRequest& request) {
  std::vector<OfferedType> types;
  for (const win::FileTypeOffer& type : request.types) types.push_back({type.description, type.extension});
  return types;
}

class FileChooserTest : public testing::Test {
 protected:
  void SetUp() override {
    const ProductInfo info{"1.0.0.000", 4, "Pelkor"};
    initGuiLibrary(&info, 1, 1);
    testing_support::removeProductSettings("Pelkor");
    ui.whileSelecting = [this](const win::FileSelectionRequest&) { flagWhileOpen.push_back(keyboard.wantsKeyboard); };
  }

  void answer(std::optional<std::string> path) { ui.selectionAnswers.push_back(std::move(path)); }

  static std::string setting(const char* name) {
    std::string value;
    return readRegistryString(name, value) ? value : "<none>";
  }

  ScriptedInteraction ui;
  KeyboardFlag keyboard;
  std::vector<bool> flagWhileOpen;
  HvFileChooser chooser{nullptr, nullptr, nullptr, &keyboard};
  char path[HvFileChooser::kPathBytes] = "/start";
};

TEST_F(FileChooserTest, LoadingAudioOffersAifAiffAndWavInOrder) {
  answer("/d/loop.aiff");
  EXPECT_TRUE(chooser.selectFileToLoad(path, "wav"));
  EXPECT_STREQ(path, "/d/loop.aiff");
  ASSERT_EQ(ui.selections.size(), 1u);
  const win::FileSelectionRequest& request = ui.selections[0];
  EXPECT_EQ(request.command, win::kSelectFileLoad);
  EXPECT_EQ(request.title, "Choose a file to load");
  EXPECT_EQ(request.initialPath, "/start");
  EXPECT_EQ(request.returnCapacity, 256u);
  EXPECT_EQ(offered(request), (std::vector<OfferedType>{
                                  {"Audio IFF file", "aif"}, {"Audio IFF file", "aiff"}, {"Audio file", "wav"}}));
  EXPECT_EQ(flagWhileOpen, (std::vector<bool>{false}));
  EXPECT_TRUE(keyboard.changes.empty());
}

TEST_F(FileChooserTest, PlainDialogsOfferTheirFixedTypes) {
  struct Case {
    const char* name;
    std::function<bool(HvFileChooser&, char*)> run;
    int command;
    const char* title;
    std::vector<OfferedType> types;
  } cases[] = {
      {"load hve", [](HvFileChooser& c, char* p) { return c.selectFileToLoad(p, "hve"); }, win::kSelectFileLoad,
       "Choose a file to load", {{"Preset file", "hve"}}},
      {"save wav", [](HvFileChooser& c, char* p) { return c.selectFileToSave(p, "wav", nullptr); },
       win::kSelectFileSave, "Choose a file to save", {{"Audio file", "wav"}, {"Audio IFF file", "aif"}}},
      {"save hvs", [](HvFileChooser& c, char* p) { return c.selectFileToSave(p, "hvs", nullptr); },
       win::kSelectFileSave, "Choose a file to save", {{"Veldanor", "hvs"}}},
      {"folder", [](HvFileChooser& c, char* p) { return c.selectDirectory(p, nullptr); }, win::kSelectDirectory,
       "Select Directory", {{"Tamberlyn file", "wav"}}},
      {"folder titled", [](HvFileChooser& c, char* p) { return c.selectDirectory(p, "Choose Preset Directory"); },
       win::kSelectDirectory, "Choose Preset Directory", {{"Tamberlyn file", "wav"}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ui.selections.clear();
    std::strcpy(path, "EMPTY");
    EXPECT_FALSE(c.run(chooser, path));
    EXPECT_STREQ(path, "EMPTY");  // a cancel leaves the buffer as it was
    ASSERT_EQ(ui.selections.size(), 1u);
    EXPECT_EQ(ui.selections[0].command, c.command);
    EXPECT_EQ(ui.selections[0].title, c.title);
    EXPECT_EQ(ui.selections[0].initialPath, "EMPTY");
    EXPECT_EQ(offered(ui.selections[0]), c.types);
  }
}

TEST_F(FileChooserTest, SaveDialogsWantTheKeyboardOnlyWhileTheSelectorIsOpen) {
  answer("/d/song.wav");
  EXPECT_TRUE(chooser.selectFileToSave(path, "wav", "/samples"));
  EXPECT_STREQ(path, "/d/song.wav");
  EXPECT_EQ(ui.selections[0].initialPath, "/samples");
  answer(std::nullopt);
  EXPECT_FALSE(chooser.saveFileDialog(nullptr, HvFileChooser::kNoSetting));
  EXPECT_EQ(flagWhileOpen, (std::vector<bool>{true, true}));
  EXPECT_EQ(keyboard.changes, (std::vector<bool>{true, false, true, false}));

  HvFileChooser withoutEditor(nullptr, "hvm", "Pelkor CC Map");
  answer("/d/map");
  std::string result;
  EXPECT_TRUE(withoutEditor.saveFileDialog(&result, HvFileChooser::kNoSetting));
  EXPECT_EQ(result, "/d/map.hvm");
  EXPECT_EQ(keyboard.changes.size(), 4u);
}

TEST_F(FileChooserTest, SaveFileDialogAppendsTheFirstTypesExtension) {
  chooser.addFileType("Pelkor CC Map", "hvm");
  chooser.addFileType("Other", "txt");
  for (const auto& [chosen, expected] : std::vector<std::pair<std::string, std::string>>{
           {"/d/map", "/d/map.hvm"}, {"/d/map.hvm", "/d/map.hvm"}, {"/d/map.txt", "/d/map.txt.hvm"}}) {
    answer(chosen);
    std::string result;
    EXPECT_TRUE(chooser.saveFileDialog(&result, HvFileChooser::kNoSetting));
    EXPECT_EQ(result, expected);
  }
  const win::FileSelectionRequest& request = ui.selections.back();
  EXPECT_EQ(request.command, win::kSelectFileSave);
  EXPECT_EQ(request.title, "Save File");
  EXPECT_EQ(request.returnCapacity, 1024u);
  EXPECT_EQ(request.initialPath, "");
  EXPECT_EQ(offered(request), (std::vector<OfferedType>{{"Pelkor CC Map", "hvm"}, {"Other", "txt"}}));
}

TEST_F(FileChooserTest, TheRememberedFolderIsWrittenOnlyOnAChoice) {
  HvFileChooser maps(nullptr, "hvm", "Pelkor CC Map");
  ASSERT_TRUE(writeRegistryString("cc savepath", "/d/maps"));
  std::string result = "old";
  answer(std::nullopt);
  EXPECT_FALSE(maps.saveFileDialog(&result, "cc savepath"));
  EXPECT_EQ(result, "");
  EXPECT_EQ(ui.selections[0].initialPath, "/d/maps/");  // a save starts in the folder itself
  EXPECT_EQ(setting("cc savepath"), "/d/maps");

  answer("/x/y/live");
  EXPECT_TRUE(maps.saveFileDialog(&result, "cc savepath"));
  EXPECT_EQ(result, "/x/y/live.hvm");
  EXPECT_EQ(setting("cc savepath"), "/x/y/");

  answer("/z/set.hvm");
  EXPECT_TRUE(maps.openFileDialog(&result, "cc savepath"));
  EXPECT_EQ(ui.selections[2].initialPath, "/x/y/");
  EXPECT_EQ(ui.selections[2].title, "Choose a file to load");
  EXPECT_EQ(ui.selections[2].returnCapacity, 256u);
  EXPECT_EQ(result, "/z/set.hvm");
  EXPECT_EQ(setting("cc savepath"), "/z/");

  answer("/presets/Bass");
  EXPECT_TRUE(maps.chooseFolderDialog(&result, "preset folder"));
  EXPECT_EQ(ui.selections[3].command, win::kSelectDirectory);
  EXPECT_EQ(ui.selections[3].initialPath, "");
  EXPECT_EQ(result, "/presets/Bass");
  EXPECT_EQ(setting("preset folder"), "/presets/Bass/");

  answer("/elsewhere/file.hvm");
  EXPECT_TRUE(maps.openFileDialog(&result, HvFileChooser::kNoSetting));
  EXPECT_EQ(ui.selections[4].initialPath, "");
  EXPECT_EQ(setting("notset"), "<none>");
  EXPECT_EQ(setting("cc savepath"), "/z/");
}

// A path cut to fit would name another file: it counts as no choice at all.
TEST_F(FileChooserTest, AnAnswerThatDoesNotFitIsNotChosen) {
  const std::string fits255 = "/" + std::string(254, 'f');
  answer(fits255 + "x");
  EXPECT_FALSE(chooser.selectFileToLoad(path, "hve"));
  EXPECT_STREQ(path, "/start");
  answer(fits255);
  EXPECT_TRUE(chooser.selectFileToLoad(path, "hve"));
  EXPECT_EQ(std::string(path), fits255);

  HvFileChooser maps(nullptr, "hvm", "Pelkor CC Map");
  std::string result = "old";
  answer("/" + std::string(1023, 'm'));
  EXPECT_FALSE(maps.saveFileDialog(&result, "cc savepath"));
  EXPECT_EQ(result, "");
  EXPECT_EQ(setting("cc savepath"), "<none>");
  answer("/" + std::string(1022, 'm'));
  EXPECT_TRUE(maps.chooseFolderDialog(&result, "cc savepath"));
  EXPECT_EQ(result.size(), 1023u);
}

TEST_F(FileChooserTest, AStartPathWithoutTerminatorIsReadWithinItsBuffer) {
  std::memset(path, 'p', sizeof path);
  answer(std::nullopt);
  EXPECT_FALSE(chooser.selectDirectory(path, nullptr));
  EXPECT_EQ(ui.selections[0].initialPath, std::string(255, 'p'));
  EXPECT_FALSE(chooser.selectFileToLoad(nullptr, "hve"));
}

TEST(FileChooser, ConstructorAddsTheTypeOnlyWhenBothTextsAreGiven) {
  EXPECT_EQ(HvFileChooser(nullptr, "hvm", "Pelkor CC Map").fileTypes.size(), 1u);
  EXPECT_EQ(HvFileChooser(nullptr, "hvm", nullptr).fileTypes.size(), 0u);
  EXPECT_EQ(HvFileChooser(nullptr, nullptr, "Pelkor CC Map").fileTypes.size(), 0u);
  HvFileChooser chooser(nullptr, "hve", "Preset");
  EXPECT_EQ(chooser.fileTypes[0].description, "Preset");
  EXPECT_EQ(chooser.fileTypes[0].extension, "hve");
  EXPECT_EQ(chooser.description, "Preset file");
}

}  // namespace

namespace {

// Both save dialogs give a typed name their type's extension once, in
// whatever case it was typed; the selector's "nothing picked" stays as it is.
TEST_F(FileChooserTest, SaveAnswersGetTheirTypesExtensionOnce) {
  const struct {
    const char* extension;
    const char* answer;
    const char* saved;
  } plain[] = {
      {"hve", "/d/Mine", "/d/Mine.hve"},   {"hve", "/d/Mine.hve", "/d/Mine.hve"},
      {"hve", "/d/Mine.HVE", "/d/Mine.HVE"}, {"hve", "/d/Mine.hvs", "/d/Mine.hvs.hve"},
      {"hvs", "/d/Synth", "/d/Synth.hvs"}, {"wav", "/d/take", "/d/take.wav"},
      {"wav", "/d/take.AIF", "/d/take.AIF"}, {"hve", "EMPTY", "EMPTY"},
  };
  for (const auto& c : plain) {
    answer(c.answer);
    std::strcpy(path, "/start");
    EXPECT_TRUE(chooser.selectFileToSave(path, c.extension, nullptr)) << c.answer;
    EXPECT_STREQ(path, c.saved) << c.answer << " as " << c.extension;
  }

  HvFileChooser maps(nullptr, "hvm", "Pelkor CC Map");
  for (const auto& [typed, saved] : std::vector<std::pair<std::string, std::string>>{
           {"/d/map", "/d/map.hvm"}, {"/d/map.HVM", "/d/map.HVM"}, {"/d/map.", "/d/map.hvm"}, {"EMPTY", "EMPTY"}}) {
    answer(typed);
    std::string result;
    EXPECT_TRUE(maps.saveFileDialog(&result, HvFileChooser::kNoSetting));
    EXPECT_EQ(result, saved);
  }
}

TEST_F(FileChooserTest, APlainSaveAnswerTheExtensionPushesPastThePathBufferIsNoChoice) {
  const std::string fits = "/" + std::string(250, 'p');  // 251 bytes, 255 with ".hve"
  answer(fits);
  EXPECT_TRUE(chooser.selectFileToSave(path, "hve", nullptr));
  EXPECT_EQ(std::string(path), fits + ".hve");

  std::strcpy(path, "/start");
  answer(fits + "q");
  EXPECT_FALSE(chooser.selectFileToSave(path, "hve", nullptr));
  EXPECT_STREQ(path, "/start");
  answer(fits + ".HVE");  // already carries it: nothing to add
  EXPECT_TRUE(chooser.selectFileToSave(path, "hve", nullptr));
  EXPECT_EQ(std::string(path), fits + ".HVE");
}

}  // namespace
