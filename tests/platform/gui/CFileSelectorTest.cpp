#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "platform/gui/CFileSelector.h"
#include "tests/support/ScriptedInteraction.h"

namespace {

using testing_support::ScriptedInteraction;

class FileSelectorTest : public testing::Test {
 protected:
  void SetUp() override {
    select.command = kVstFileSave;
    select.title = "Save File";
    select.initialPath = "/d/maps/";
    select.fileTypes = types.data();
    select.nbFileTypes = static_cast<VstInt32>(types.size());
    select.returnPath = answer;
    select.sizeReturnPath = sizeof answer;
    std::strcpy(answer, "before");
  }

  ScriptedInteraction ui;
  std::vector<VstFileType> types = {{"Pelkor CC Map", ".hvm", "hvm", "hvm", "", ""},
                                    {"Unix only", ".u", "", "u", "", ""},
                                    {"Mac only", ".m", "", "", "", ""}};
  char answer[8];
  VstFileSelect select;
  CFileSelector selector{nullptr};
};

TEST_F(FileSelectorTest, AsksTheHandlerWhatTheRecordDescribes) {
  ui.selectionAnswers.push_back("/a/b.c");
  EXPECT_NE(selector.run(&select), 0);
  EXPECT_STREQ(answer, "/a/b.c");
  EXPECT_EQ(select.nbReturnPath, 1);
  ASSERT_EQ(ui.selections.size(), 1u);
  const win::FileSelectionRequest& request = ui.selections[0];
  EXPECT_EQ(request.command, win::kSelectFileSave);
  EXPECT_EQ(request.title, "Save File");
  EXPECT_EQ(request.initialPath, "/d/maps/");
  EXPECT_EQ(request.returnCapacity, 8u);
  ASSERT_EQ(request.types.size(), 3u);
  EXPECT_EQ(request.types[0].description, "Pelkor CC Map");
  EXPECT_EQ(request.types[0].extension, "hvm");
  EXPECT_EQ(request.types[1].extension, "u");
  EXPECT_EQ(request.types[2].extension, "m");
}

TEST_F(FileSelectorTest, OnlyAWholePathThatFitsIsAChoice) {
  const struct {
    const char* name;
    std::optional<std::string> reply;
    bool chosen;
  } cases[] = {
      {"fills the buffer", std::string("/abcdef"), true},
      {"one byte too long", std::string("/abcdefg"), false},
      {"cancel", std::nullopt, false},
      {"empty", std::string(), false},
      {"holds a NUL", std::string("/a\0b", 4), false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    std::strcpy(answer, "before");
    select.nbReturnPath = 7;
    ui.selectionAnswers.push_back(c.reply);
    EXPECT_EQ(selector.run(&select) != 0, c.chosen);
    EXPECT_EQ(select.nbReturnPath, c.chosen ? 1 : 0);
    EXPECT_EQ(std::string(answer), c.chosen ? *c.reply : "before");
  }
}

TEST_F(FileSelectorTest, RecordsWithoutAnAnswerBufferAreNotRun) {
  EXPECT_EQ(selector.run(nullptr), 0);
  select.returnPath = nullptr;
  EXPECT_EQ(selector.run(&select), 0);
  select.returnPath = answer;
  select.sizeReturnPath = 0;
  EXPECT_EQ(selector.run(&select), 0);
  EXPECT_TRUE(ui.selections.empty());

  select.sizeReturnPath = sizeof answer;
  select.fileTypes = nullptr;  // a count without types offers none
  EXPECT_EQ(selector.run(&select), 0);
  ASSERT_EQ(ui.selections.size(), 1u);
  EXPECT_TRUE(ui.selections[0].types.empty());
}

}  // namespace
