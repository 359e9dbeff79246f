// Every path of dragging the written MIDI file out, read from the record of
// the OLE and shell stand-in.

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "platform/win/ShellItems.h"
#include "plugin/midi/HvDropSource.h"
#include "plugin/midi/MidiFileRecorder.h"
#include "tests/support/AllocationCounter.h"
#include "tests/support/ScriptedShell.h"
#include "tests/support/TempDir.h"

namespace {

using testing_support::ScriptedShell;
using testing_support::TempDir;
using Calls = std::vector<std::string>;

// A drag in which the user holds the left button, moves, and lets go.
win::DragScript droppingUser() {
  win::DragScript script;
  script.steps = {{win::FALSE, win::MK_LBUTTON}, {win::FALSE, win::MK_LBUTTON}, {win::FALSE, 0}};
  return script;
}

const Calls kWholeDrag = {"OleInitialize",  "MultiByteToWideChar",         "SHParseDisplayName",
                          "SHBindToParent", "IShellFolder::GetUIObjectOf", "DoDragDrop",
                          "CoTaskMemFree",  "OleUninitialize"};
const Calls kNoItem = {"OleInitialize", "MultiByteToWideChar", "SHParseDisplayName", "OleUninitialize"};

class MidiFileDragOutTest : public ::testing::Test {
 protected:
  // A recorder whose file `name` has been written into the test's folder.
  void writeFile(const std::string& name) {
    VstMidiEvent note{};
    note.midiData[0] = 0x90;
    note.midiData[1] = 60;
    note.midiData[2] = 100;
    recorder.recordMidiEvent(note, 0.0);
    path = dir.file(name);
    ASSERT_TRUE(recorder.writeMidiFile(path.c_str()));
  }

  void TearDown() override {
    // Whatever the path, everything obtained was given back.
    EXPECT_EQ(HvDropSource::liveObjects(), 0);
    EXPECT_EQ(win::liveShellObjects(), 0);
    EXPECT_EQ(win::liveTaskMemoryBlocks(), 0);
    const auto calls = win::oleShellCalls();
    int started = 0;
    for (const auto& call : calls) {
      if (call.kind == win::OleShellCallKind::oleInitialize && win::SUCCEEDED(static_cast<win::HRESULT>(call.answer))) {
        ++started;
      }
      if (call.kind == win::OleShellCallKind::oleUninitialize) --started;
    }
    EXPECT_EQ(started, 0) << "OLE starts and ends must pair";
  }

  ScriptedShell shell;
  TempDir dir;
  MidiFileRecorder recorder{120, 16.0, 480};
  std::string path;
};

TEST_F(MidiFileDragOutTest, ReleasedButtonDropsTheFileAsACopy) {
  win::setDragScript(droppingUser());
  writeFile("take.mid");
  recorder.dragFileOut();
  EXPECT_EQ(ScriptedShell::callNames(), kWholeDrag);
  const auto calls = win::oleShellCalls();
  EXPECT_EQ(calls[1].text, path);
  EXPECT_EQ(calls[1].answer, static_cast<long>(path.size() + 1));
  EXPECT_EQ(calls[2].text, path);
  EXPECT_EQ(calls[6].pointer, calls[2].pointer) << "the parsed item list is the one freed";
  const auto drags = win::dragRecords();
  ASSERT_EQ(drags.size(), 1u);
  EXPECT_EQ(drags[0].filePaths, std::vector<std::string>{path});
  EXPECT_EQ(drags[0].allowedEffects, win::DROPEFFECT_COPY | win::DROPEFFECT_LINK);
  EXPECT_EQ(drags[0].continueAnswers, (std::vector<win::HRESULT>{win::S_OK, win::S_OK, win::DRAGDROP_S_DROP}));
  EXPECT_EQ(drags[0].feedbackAnswers,
            (std::vector<win::HRESULT>(2, win::DRAGDROP_S_USEDEFAULTCURSORS)));
  EXPECT_EQ(drags[0].sourceReferencesDuringDrag, 2u);
  EXPECT_EQ(drags[0].answer, win::DRAGDROP_S_DROP);
  EXPECT_EQ(drags[0].effect, win::DROPEFFECT_COPY) << "never a move";
  EXPECT_TRUE(std::filesystem::exists(path)) << "the recording stays where it was written";
}

TEST_F(MidiFileDragOutTest, WindowThatOnlyLinksGetsALink) {
  win::DragScript script = droppingUser();
  script.dropTargetEffects = win::DROPEFFECT_LINK | win::DROPEFFECT_MOVE;
  win::setDragScript(script);
  writeFile("take.mid");
  recorder.dragFileOut();
  ASSERT_EQ(win::dragRecords().size(), 1u);
  EXPECT_EQ(win::dragRecords()[0].effect, win::DROPEFFECT_LINK);
}

TEST_F(MidiFileDragOutTest, EscapeCancelsEvenWithTheButtonDown) {
  win::DragScript script;
  script.steps = {{win::FALSE, win::MK_LBUTTON}, {win::TRUE, win::MK_LBUTTON}, {win::FALSE, 0}};
  win::setDragScript(script);
  writeFile("take.mid");
  recorder.dragFileOut();
  EXPECT_EQ(ScriptedShell::callNames(), kWholeDrag);
  ASSERT_EQ(win::dragRecords().size(), 1u);
  EXPECT_EQ(win::dragRecords()[0].continueAnswers,
            (std::vector<win::HRESULT>{win::S_OK, win::DRAGDROP_S_CANCEL}));
  EXPECT_EQ(win::dragRecords()[0].answer, win::DRAGDROP_S_CANCEL);
  EXPECT_EQ(win::dragRecords()[0].effect, win::DROPEFFECT_NONE);
}

TEST_F(MidiFileDragOutTest, MissingFileDragsNothing) {
  win::setDragScript(droppingUser());
  writeFile("take.mid");
  std::filesystem::remove(path);
  recorder.dragFileOut();
  EXPECT_EQ(ScriptedShell::callNames(), kNoItem);
  EXPECT_EQ(win::oleShellCalls()[2].answer, win::E_FILE_NOT_FOUND);
  EXPECT_TRUE(win::dragRecords().empty());
}

TEST_F(MidiFileDragOutTest, NothingWrittenDragsNothing) {
  win::setDragScript(droppingUser());
  recorder.dragFileOut();
  EXPECT_EQ(ScriptedShell::callNames(), kNoItem);
  EXPECT_TRUE(win::dragRecords().empty());
}

TEST_F(MidiFileDragOutTest, FailuresOfTheShellDragNothingAndFreeTheItemList) {
  const struct {
    bool bindFails;
    Calls calls;
  } cases[] = {
      {true, {"OleInitialize", "MultiByteToWideChar", "SHParseDisplayName", "SHBindToParent", "CoTaskMemFree",
              "OleUninitialize"}},
      {false, {"OleInitialize", "MultiByteToWideChar", "SHParseDisplayName", "SHBindToParent",
               "IShellFolder::GetUIObjectOf", "CoTaskMemFree", "OleUninitialize"}},
  };
  writeFile("take.mid");
  for (const auto& c : cases) {
    win::setDragScript(droppingUser());
    win::failNextOleShellCalls(c.bindFails ? win::OleShellCallKind::bindToParent : win::OleShellCallKind::getUIObjectOf, 1);
    win::clearOleShellCalls();
    recorder.dragFileOut();
    EXPECT_EQ(ScriptedShell::callNames(), c.calls);
    EXPECT_TRUE(win::dragRecords().empty());
    EXPECT_EQ(win::liveShellObjects(), 0) << "the folder is released";
    EXPECT_EQ(win::liveTaskMemoryBlocks(), 0);
  }
}

TEST_F(MidiFileDragOutTest, DropSourceThatCannotBeMadeDragsNothing) {
  win::setDragScript(droppingUser());
  writeFile("take.mid");
  {
    testing_support::NothrowAllocationFailure outOfMemory;
    recorder.dragFileOut();
  }
  EXPECT_EQ(ScriptedShell::callNames(),
            (Calls{"OleInitialize", "MultiByteToWideChar", "SHParseDisplayName", "SHBindToParent",
                   "IShellFolder::GetUIObjectOf", "CoTaskMemFree", "OleUninitialize"}));
  EXPECT_EQ(win::liveShellObjects(), 0) << "the data object is released";
}

// OLE that cannot start is not ended either (that would end the start of
// whoever runs OLE on this thread); when it already runs the drag goes on
// and leaves it running.
TEST_F(MidiFileDragOutTest, OleStartIsPairedWithItsEnd) {
  win::setDragScript(droppingUser());
  win::failNextOleShellCalls(win::OleShellCallKind::oleInitialize, 1, win::E_OUTOFMEMORY);
  writeFile("take.mid");
  recorder.dragFileOut();
  EXPECT_EQ(ScriptedShell::callNames(), Calls{"OleInitialize"});

  win::clearOleShellCalls();
  ASSERT_EQ(win::OleInitialize(nullptr), win::S_OK);  // the host's start
  recorder.dragFileOut();
  EXPECT_EQ(win::oleShellCalls()[1].answer, win::S_FALSE);
  EXPECT_EQ(win::oleShellCalls().back().answer, 1) << "the host's start still runs";
  EXPECT_EQ(win::dragRecords().size(), 1u);
  win::OleUninitialize();
}

// The converted path has room for 255 UTF-16 units and its terminator; a
// longer path is not dragged at all (rather than a cut-off one).
TEST_F(MidiFileDragOutTest, PathsOverTheBufferAreNotDragged) {
  win::setDragScript(droppingUser());
  const std::string base = dir.path().string() + "/";
  for (const std::size_t length : {std::size_t{255}, std::size_t{256}, std::size_t{400}}) {
    // Build a path of exactly `length` bytes from folders of at most 200 bytes.
    std::string name = base;
    while (length - name.size() > 210) {
      name += std::string(200, 'f') + "/";
      std::filesystem::create_directories(name);
    }
    name += std::string(length - name.size() - 4, 'n') + ".mid";
    ASSERT_EQ(name.size(), length);
    MidiFileRecorder longRecorder(120, 16.0, 480);
    ASSERT_TRUE(longRecorder.writeMidiFile(name.c_str()));
    win::clearOleShellCalls();
    longRecorder.dragFileOut();
    if (length <= 255) {
      EXPECT_EQ(ScriptedShell::callNames(), kWholeDrag);
      ASSERT_EQ(win::dragRecords().size(), 1u);
      EXPECT_EQ(win::dragRecords()[0].filePaths, std::vector<std::string>{name});
    } else {
      EXPECT_EQ(ScriptedShell::callNames(), (Calls{"OleInitialize", "MultiByteToWideChar", "OleUninitialize"}))
          << length;
      EXPECT_EQ(win::oleShellCalls()[1].answer, 0);
      EXPECT_TRUE(win::dragRecords().empty());
    }
  }
}

TEST_F(MidiFileDragOutTest, NamesOutsideAsciiArriveUnchanged) {
  win::setDragScript(droppingUser());
  writeFile("Sp\xC3\xA4tsommer \xE2\x99\xAA.mid");
  recorder.dragFileOut();
  ASSERT_EQ(win::dragRecords().size(), 1u);
  EXPECT_EQ(win::dragRecords()[0].filePaths, std::vector<std::string>{path});
}

TEST_F(MidiFileDragOutTest, UserWhoNeverDropsCancels) {
  writeFile("take.mid");  // the default script: no user at the desktop
  recorder.dragFileOut();
  EXPECT_EQ(ScriptedShell::callNames(), kWholeDrag);
  ASSERT_EQ(win::dragRecords().size(), 1u);
  EXPECT_EQ(win::dragRecords()[0].answer, win::DRAGDROP_S_CANCEL);
}

}  // namespace
