// The plug-in's editor object without a window, as a host drives it: its
// rectangle, the manual, the keyboard flag around a save dialog, the idle
// pass taking redraw requests from other threads, and F2.

#include <gtest/gtest.h>

#include <array>
#include <memory>
#include <new>
#include <thread>
#include <vector>

#include "foundation/HvFileChooser.h"
#include "foundation/LibraryRandom.h"
#include "platform/vst/VstOpcodes.h"
#include "platform/win/ShellExecute.h"
#include "plugin/HvUniClient.h"
#include "plugin/display/PluginEditor.h"
#include "tests/plugin/PluginTestSupport.h"
#include "tests/support/ScriptedInteraction.h"
#include "tests/support/ScriptedVstHost.h"

namespace {

using testing_support::writeSetting;

// An editor object that can be opened without a window and notes each redraw the idle pass makes.
class RedrawProbe : public PluginEditor {
 public:
  using PluginEditor::PluginEditor;
  void openWindow() { setOpenFlag(true); }
  struct Redraw {
    bool whole;
    uint32_t laneViews;
  };
  std::vector<Redraw> redraws;

 protected:
  void applyRedraws(bool whole, uint32_t laneViews) override { redraws.push_back({whole, laneViews}); }
};

PluginEditor* makeRedrawProbe(AudioEffect* effect) { return new (std::nothrow) RedrawProbe(effect); }

class PluginEditorUnderHost : public testing_support::PluginModelTest {
 protected:
  void SetUp() override {
    PluginModelTest::SetUp();
    win::clearShellExecuteCalls();
    const PluginEditorFactory recording = setPluginEditorFactory(&makeRedrawProbe);
    plugin = makePlugin(testing_support::ScriptedVstHost::callback());
    setPluginEditorFactory(recording);
    host.attach(plugin->getAeffect());
  }
  void TearDown() override {
    win::clearShellExecuteCalls();
    PluginModelTest::TearDown();
  }

  RedrawProbe& editor() { return *static_cast<RedrawProbe*>(plugin->editorObject()); }

  std::unique_ptr<HvUniClient> plugin;  // outlives the host, which detaches from it
  testing_support::ScriptedVstHost host;
};

TEST_F(PluginEditorUnderHost, HasItsRectangleButNoWindowToOpen) {
  const auto rect = host.editorRect();
  ASSERT_TRUE(rect.has_value());
  EXPECT_EQ(rect->top, 0);
  EXPECT_EQ(rect->left, 0);
  EXPECT_EQ(rect->bottom, 702);
  EXPECT_EQ(rect->right, 1000);
  int parent = 0;
  EXPECT_EQ(host.dispatch(effEditOpen, 0, 0, &parent), 0);
  EXPECT_FALSE(editor().isOpen());
  EXPECT_EQ(host.dispatch(effCanDo, 0, 0, const_cast<char*>("hasAboutScreen")), 0);
  host.showAboutScreen();  // nothing to show yet
}

TEST_F(PluginEditorUnderHost, OpensTheManualUnderTheInstallPath) {
  const struct {
    const char* installPath;
    const char* opened;
  } cases[] = {{"/opt/pelkor/", "/opt/pelkor/Manual/Manual.htm"}, {"/opt/pelkor", "/opt/pelkor/Manual/Manual.htm"}};
  for (const auto& c : cases) {
    win::clearShellExecuteCalls();
    writeSetting("installpath", c.installPath);
    host.openManual();
    const auto calls = win::shellExecuteCalls();
    ASSERT_EQ(calls.size(), 1u) << c.installPath;
    EXPECT_EQ(calls[0].operation, "open");
    EXPECT_EQ(calls[0].file, c.opened);
  }
}

TEST(PluginEditorManual, WithoutAnInstallPathNothingIsOpened) {
  testing_support::startWithEmptySettings();
  win::clearShellExecuteCalls();
  PluginEditor editor(nullptr);
  editor.openManual();
  EXPECT_TRUE(win::shellExecuteCalls().empty());
}

TEST_F(PluginEditorUnderHost, WantsTheKeyboardOnlyWhileASaveDialogRuns) {
  testing_support::ScriptedInteraction ui;
  std::vector<bool> seenWhileOpen;
  ui.whileSelecting = [&](const win::FileSelectionRequest&) { seenWhileOpen.push_back(host.editorWantsKeyboard()); };
  HvFileChooser chooser(plugin.get(), "hve", "Preset", plugin->keyboardHook());
  std::array<char, HvFileChooser::kPathBytes> path{};

  EXPECT_FALSE(host.editorWantsKeyboard());
  chooser.selectFileToSave(path.data(), "hve", nullptr);
  EXPECT_FALSE(host.editorWantsKeyboard());
  chooser.selectFileToLoad(path.data(), "hve");
  ASSERT_EQ(seenWhileOpen.size(), 2u);
  EXPECT_TRUE(seenWhileOpen[0]);   // the save dialog
  EXPECT_FALSE(seenWhileOpen[1]);  // the load dialog
}

TEST_F(PluginEditorUnderHost, ARedrawAskedForFromAnotherThreadWaitsForTheNextIdlePass) {
  editor().openWindow();
  std::thread engine([this] {
    editor().requestRedraw();
    editor().markLaneViewDirty(3);
  });
  engine.join();
  EXPECT_TRUE(editor().redrawRequested());
  EXPECT_TRUE(editor().redraws.empty());

  host.dispatch(effEditIdle);
  ASSERT_EQ(editor().redraws.size(), 1u);
  EXPECT_TRUE(editor().redraws[0].whole);
  EXPECT_EQ(editor().redraws[0].laneViews, 1u << 3);
  EXPECT_FALSE(editor().redrawRequested());
  EXPECT_EQ(editor().dirtyLaneViews(), 0u);

  host.dispatch(effEditIdle);
  EXPECT_EQ(editor().redraws.size(), 1u);  // nothing new to draw

  plugin->system.redrawRequest.store(true);  // the lane commands' request
  host.dispatch(effEditIdle);
  ASSERT_EQ(editor().redraws.size(), 2u);
  EXPECT_TRUE(editor().redraws[1].whole);
  EXPECT_FALSE(plugin->system.redrawRequest.load());
}

TEST_F(PluginEditorUnderHost, F2RandomizesTheHostParametersAndOtherKeysAreNotTaken) {
  librarySrand(5);
  EXPECT_EQ(host.dispatch(effEditKeyDown, 0, kVstVirtualKeyF2), 1);
  const int afterF2 = libraryRand();
  librarySrand(5);
  for (int i = 0; i < HvUniClient::kHostParameterCount; ++i) libraryRand();
  EXPECT_EQ(libraryRand(), afterF2);

  librarySrand(5);
  EXPECT_EQ(host.dispatch(effEditKeyDown, 0, 40), 0);
  const int afterOther = libraryRand();
  librarySrand(5);
  EXPECT_EQ(libraryRand(), afterOther);  // no draw
}

}  // namespace
