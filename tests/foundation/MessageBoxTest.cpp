#include <gtest/gtest.h>

#include <string>

#include "foundation/LibraryGlobals.h"
#include "foundation/MessageBox.h"
#include "tests/support/ScriptedInteraction.h"

namespace {

class MessageBoxTest : public testing::Test {
 protected:
  void SetUp() override {
    const ProductInfo info{"1.0.0.000", 4, "Pelkor"};
    initGuiLibrary(&info, 1, 1);
  }
  testing_support::ScriptedInteraction ui;
};

TEST_F(MessageBoxTest, LongTextIsCutTo8191Characters) {
  showMessage("%s", std::string(10000, 'x').c_str());
  ASSERT_EQ(ui.boxes.size(), 1u);
  EXPECT_EQ(ui.boxes[0].text.size(), 8191u);
  EXPECT_EQ(ui.boxes[0].title, "Pelkor");
  EXPECT_EQ(ui.boxes[0].style, 0);
}

TEST_F(MessageBoxTest, MessageWhileABoxIsOpenIsDropped) {
  ui.whileBoxOpen = [](const testing_support::RecordedBox& box) {
    if (box.text == "first") showMessage("nested");
  };
  showMessage("first");
  showMessage("next");
  ASSERT_EQ(ui.boxes.size(), 2u);
  EXPECT_EQ(ui.boxes[0].text, "first");
  EXPECT_EQ(ui.boxes[1].text, "next");
  EXPECT_FALSE(isMessageBoxOpen());
}

TEST_F(MessageBoxTest, AskOkCancelIsTrueOnlyForOk) {
  ui.boxAnswers = {1, 2, 0, 7};
  EXPECT_TRUE(askOkCancel("delete %d?", 3));
  EXPECT_FALSE(askOkCancel("again"));
  EXPECT_FALSE(askOkCancel("closed"));
  EXPECT_FALSE(askOkCancel("other"));
  EXPECT_EQ(ui.boxes[0].text, "delete 3?");
  EXPECT_EQ(ui.boxes[0].style, 1);
}

TEST_F(MessageBoxTest, UnformattedBoxesPassTheirAnswer) {
  ui.boxAnswers = {1, 2};
  EXPECT_EQ(messageBoxOk("100%"), 1);
  EXPECT_EQ(messageBoxOkCancel("sure?"), 2);
  EXPECT_EQ(ui.boxes[0].text, "100%");
  EXPECT_EQ(ui.boxes[1].style, 1);
}

}  // namespace
