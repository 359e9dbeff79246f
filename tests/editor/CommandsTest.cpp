// The editor's own commands: MIDI learn through its context menu (known by
// identity), the controller-map buttons and the global-setting switches.

#include <gtest/gtest.h>

#include <array>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "plugin/midi/MidiAssignment.h"
#include "tests/editor/EditorTestSupport.h"
#include "tests/support/EditorRig.h"
#include "tests/support/ScriptedInteraction.h"
#include "tests/support/TempDir.h"
#include "widgets/controls/HvMouseArea.h"
#include "widgets/controls/HvOptionMenu.h"

namespace editor_tests {
namespace {

using testing_support::EditorRig;

class Commands : public ::testing::Test {
 protected:
  void SetUp() override {
    rig = std::make_unique<EditorRig>(noSections(), &recordingClientFactory());
    client = &dynamic_cast<RecordingClient&>(rig->plugin());
    menu = new ContextMenuControl(&rig->editor(), 563, rig->frame());
    rig->editor().controls().midiLearnMenu = menu;
  }
  void TearDown() override {
    rig->editor().controls().midiLearnMenu = nullptr;
    menu->forget();
    for (ReportingControl* control : controls) control->forget();
    rig.reset();
  }
  ReportingControl* control(long tag) {
    controls.push_back(new ReportingControl(&rig->editor(), tag, rig->frame()));
    return controls.back();
  }
  /** Every binding of controller `controller`. */
  std::vector<MidiAssignment> bindings(int controller) const {
    std::vector<MidiAssignment> out;
    const MidiAssignmentList& list = client->controllerAssignments[static_cast<std::size_t>(controller)];
    for (int32_t i = 0; i < list.size(); ++i) out.push_back(list.at(i));
    return out;
  }

  std::unique_ptr<EditorRig> rig;
  RecordingClient* client = nullptr;
  ContextMenuControl* menu = nullptr;
  std::vector<ReportingControl*> controls;
};

TEST_F(Commands, MidiLearnArmsTheContextAndRemovesOnlyThatBinding) {
  ASSERT_TRUE(client->assignMidiController(7, {397, 5}));
  ASSERT_TRUE(client->assignMidiController(7, {397, 6}));
  ASSERT_TRUE(client->assignMidiController(9, {397, 5}));

  // A right click on step 5 of lane view 397 stored tag and step.
  menu->setContextTag(397);
  menu->setContextIndex(5);
  client->calls.clear();
  client->recording = true;
  menu->report(0.0f);  // "Midi Learn"
  client->recording = false;
  EXPECT_EQ(client->learnTargetTag(), 397);
  EXPECT_EQ(client->learnTargetSub(), 5);
  EXPECT_EQ(bindings(7), (std::vector<MidiAssignment>{{397, 6}}));
  EXPECT_TRUE(bindings(9).empty());
  EXPECT_TRUE(client->calls.empty()) << "the menu is no parameter";
  EXPECT_EQ(menu->redraws, 0) << "the menu is not redrawn";

  // A knob stores only its tag: the step stays the lane's.
  menu->setContextTag(0);
  menu->report(0.0f);
  EXPECT_EQ(client->learnTargetTag(), 0);
  EXPECT_EQ(client->learnTargetSub(), 5);
}

TEST_F(Commands, ClearRemovesEveryBindingOfTheTagAndKeepsTheArmedTarget) {
  ASSERT_TRUE(client->assignMidiController(7, {397, 5}));
  ASSERT_TRUE(client->assignMidiController(8, {397, 6}));
  ASSERT_TRUE(client->assignMidiController(8, {430, 6}));
  client->armMidiLearn(430, 2);
  menu->setContextTag(397);
  menu->report(1.0f);  // "Clear"
  EXPECT_TRUE(bindings(7).empty());
  EXPECT_EQ(bindings(8), (std::vector<MidiAssignment>{{430, 6}}));
  EXPECT_EQ(client->learnTargetTag(), 430);
  EXPECT_EQ(client->learnTargetSub(), 2);

  menu->report(2.0f);  // no such entry: nothing
  EXPECT_EQ(bindings(8).size(), 1u);
}

TEST_F(Commands, TheControllerMapButtonsActOnThePressOnly) {
  testing_support::ScriptedInteraction ui;
  for (long tag : {374L, 375L}) {
    SCOPED_TRACE(tag);
    ReportingControl* button = control(tag);
    ui.selections.clear();
    button->report(1.0f);
    ASSERT_EQ(ui.selections.size(), 1u) << "the press asks for a file";
    button->report(0.0f);
    EXPECT_EQ(ui.selections.size(), 1u) << "the release does nothing";
    EXPECT_EQ(button->redraws, 2) << "both redraw";
  }
}

TEST_F(Commands, TheGlobalSettingsStoreOneForAnyValueButZero) {
  struct Case {
    long tag;
    float value;
    float stored;
  };
  const Case cases[] = {{378, 1.0f, 1.0f}, {378, 0.0f, 0.0f}, {378, 2.0f, 1.0f}, {379, 0.25f, 1.0f},
                        {379, 0.0f, 0.0f}, {379, -1.0f, 1.0f}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.tag * 10 + static_cast<long>(c.value));
    ReportingControl* toggle = control(c.tag);
    client->calls.clear();
    client->recording = true;
    toggle->report(c.value);
    client->recording = false;
    const std::atomic<float>& setting = c.tag == 378 ? client->ignoreProgramChange : client->ccMapRecallIsolate;
    EXPECT_EQ(setting.load(), c.stored);
    EXPECT_TRUE(client->calls.empty()) << "a command, no parameter";
    EXPECT_EQ(toggle->redraws, 1);
  }
}

}  // namespace
}  // namespace editor_tests

namespace editor_tests {
namespace {

TEST_F(Commands, PresetMenusSaveLoadAndChooseFilesOfTheirCategory) {
  struct Case {
    long tag;
    int category;
    const char* extension;
  };
  for (const Case& c : {Case{466, 0, "hve"}, Case{515, 1, "hvs"}}) {
    SCOPED_TRACE(c.tag);
    testing_support::TempDir folder;
    testing_support::ScriptedInteraction ui;
    const std::uint32_t style = HvMenuStyle::kFolder | HvMenuStyle::kSavePreset | HvMenuStyle::kLoadPreset;
    auto* menu = new HvOptionMenu(CRect(10, 10, 54, 31), &rig->editor(), c.tag, rig->frame(), nullptr, style);
    rig->frame()->addView(menu);
    rig->editor().presetMenuList(c.category).push_back(menu);
    menu->fillFromFolder(folder.path().c_str(), c.extension);
    const long commands = menu->getNbEntries();

    // "Save Preset": the dialog's file is written, and every menu of the category lists it.
    const std::string saved = folder.file(std::string("mine.") + c.extension);
    ui.selectionAnswers.push_back(saved);
    client->setParameter(17, 0.25f);  // the synthesizer's level, in both categories' presets
    menu->setValue(0.0f);
    rig->editor().valueChanged(menu);
    ASSERT_TRUE(std::filesystem::exists(saved));
    EXPECT_EQ(menu->getNbEntries(), commands + 1);

    // "Load Preset" cancelled: nothing.
    client->setParameter(17, 0.75f);
    const std::size_t selections = ui.selections.size();
    menu->setValue(1.0f);
    rig->editor().valueChanged(menu);
    EXPECT_EQ(ui.selections.size(), selections + 1);
    EXPECT_EQ(client->getParameter(17), 0.75f);

    // A file: loaded.
    menu->setValue(static_cast<float>(commands));
    rig->editor().valueChanged(menu);
    EXPECT_EQ(client->getParameter(17), 0.25f);
    EXPECT_EQ(client->presetNames[static_cast<std::size_t>(c.category)], "mine");
    EXPECT_EQ(ui.selections.size(), selections + 1) << "no dialog for a chosen file";
    rig->editor().presetMenuList(c.category).clear();
  }
}

TEST_F(Commands, AMouseAreasRecordIsWrittenBeforeItsParameter) {
  for (long tag : {358L, 548L}) {
    SCOPED_TRACE(tag);
    auto* area = new HvMouseArea(200, 640, 300, 660, &rig->editor(), tag, rig->frame());
    area->setGroup(&rig->editor().visibleGroups(), 0);
    rig->frame()->addView(area);
    const MouseAreaValues& record = tag == 358 ? client->patternLockAreaValues : client->keyboardAreaValues;
    std::vector<std::array<float, 6>> seen;
    client->beforeParameter = [&](VstInt32 index, float) {
      if (index != tag) return;
      std::array<float, 6> values{};
      for (std::size_t i = 0; i < values.size(); ++i) values[i] = record.values[i].load();
      seen.push_back(values);
    };
    rig->press(225, 655, kLButton | kShift);
    rig->release(225, 655);
    client->beforeParameter = nullptr;
    ASSERT_EQ(seen.size(), 2u) << "the press and the release";
    EXPECT_EQ(seen[0], (std::array<float, 6>{1.0f, 0.0f, 0.25f, 0.75f, 1.0f, 0.0f}));
    EXPECT_EQ(seen[1], (std::array<float, 6>{0.0f, 0.0f, 0.25f, 0.75f, 0.0f, 0.0f}));
    rig->frame()->removeView(area);
  }
}

}  // namespace
}  // namespace editor_tests
