#include <gtest/gtest.h>

#include "platform/win/UserInteraction.h"
#include "tests/support/ScriptedInteraction.h"

namespace {

TEST(UserInteraction, DefaultHandlerAnswersOkOnlyBoxesWithOkAndCancelsTheRest) {
  win::UserInteractionHandler& handler = win::userInteraction();
  EXPECT_EQ(handler.messageBox("text", "title", win::kBoxOk), win::kAnswerOk);
  EXPECT_EQ(handler.messageBox("text", "title", win::kBoxOkCancel), win::kAnswerCancel);
  EXPECT_FALSE(handler.selectFile({}).has_value());
}

TEST(UserInteraction, InstalledHandlerReplacesTheDefaultUntilRemoved) {
  win::UserInteractionHandler* before = &win::userInteraction();
  {
    testing_support::ScriptedInteraction scripted;
    scripted.boxAnswers = {win::kAnswerOk};
    EXPECT_EQ(&win::userInteraction(), &scripted);
    EXPECT_EQ(win::userInteraction().messageBox("a", "b", win::kBoxOkCancel), win::kAnswerOk);
    ASSERT_EQ(scripted.boxes.size(), 1u);
  }
  EXPECT_EQ(&win::userInteraction(), before);
}

}  // namespace
