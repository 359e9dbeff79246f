// The headless run's answers to the plug-in's boxes and file dialogs.

#include <gtest/gtest.h>

#include "apps/pelkor-host/PlugInMessages.h"

namespace pelkor_host {
namespace {

TEST(PlugInMessages, FileDialogsAreCancelledUnlessAnAnswerIsGiven) {
  win::UserInteractionHandler* outside = &win::userInteraction();
  win::FileSelectionRequest save;
  save.command = win::kSelectFileSave;
  {
    PlugInMessages messages;
    EXPECT_EQ(&win::userInteraction(), &messages);
    EXPECT_EQ(win::userInteraction().selectFile(save), std::nullopt);
    messages.answerSelections("P/Bass/new.hve");
    EXPECT_EQ(win::userInteraction().selectFile(save), "P/Bass/new.hve");
    EXPECT_EQ(win::userInteraction().selectFile(win::FileSelectionRequest{}), "P/Bass/new.hve") << "every dialog";
    EXPECT_EQ(win::userInteraction().messageBox("Overwrite?", "Pelkor", win::kBoxOkCancel), win::kAnswerCancel)
        << "questions stay cancelled";
  }
  EXPECT_EQ(&win::userInteraction(), outside);
}

}  // namespace
}  // namespace pelkor_host
