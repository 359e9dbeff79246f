// Due MIDI input records becoming engine state: the four held-note slots the
// sequencer follows, controller values and MIDI learn, pitch bend, program
// changes and channel aftertouch.

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "foundation/PresetFolderLibrary.h"
#include "plugin/HvUniClient.h"
#include "tests/plugin/PluginTestSupport.h"
#include "tests/plugin/PresetFileRig.h"
#include "tests/support/TempDir.h"

namespace {

using testing_support::PluginModelTest;

class InputRecordApplication : public PluginModelTest {
 protected:
  void SetUp() override {
    PluginModelTest::SetUp();
    plugin = makePlugin();
  }

  static MidiEventRecord record(int32_t code, int32_t data1, int32_t data2 = 0) {
    MidiEventRecord r;
    r.code = code;
    r.data1 = data1;
    r.data2 = data2;
    return r;
  }
  void noteOn(int note, int velocity = 64) { plugin->applyInputRecord(record(MidiInputCode::kNoteOn, note, velocity)); }
  void noteOff(int note) { plugin->applyInputRecord(record(MidiInputCode::kNoteOff, note)); }
  float slotVelocity(int slot) const { return plugin->system.heldBuffers[4][slot]; }
  float slotNote(int slot) const { return plugin->system.heldBuffers[2][slot]; }

  std::unique_ptr<HvUniClient> plugin;
};

TEST_F(InputRecordApplication, NoteOnsFillTheSlotsInTurnWithDistinctVelocityValues) {
  noteOn(60);
  EXPECT_FLOAT_EQ(slotVelocity(0), 0.5f + 1.2e-6f);
  EXPECT_EQ(slotNote(0), 60.0f);
  EXPECT_EQ(plugin->system.heldValue, 1.0f);
  EXPECT_EQ(plugin->heldNotes.writePosition(), 1);
  EXPECT_EQ(plugin->system.lastNote, 60.0f);
  EXPECT_NEAR(plugin->system.lastFrequency, 261.6256f, 0.01f);  // within the table's drift

  noteOn(62);
  EXPECT_FLOAT_EQ(slotVelocity(1), 0.5f + 2.4e-6f);
  EXPECT_EQ(plugin->system.heldValue, 0.0f);
  EXPECT_EQ(plugin->system.heldCount, 1.0f);
  noteOn(64);
  noteOn(65);
  EXPECT_FLOAT_EQ(slotVelocity(3), 0.5f + 1.2e-6f);  // the offsets cycle through three
  EXPECT_EQ(plugin->heldNotes.writePosition(), 0);

  // A fifth held note replaces the note in the slot the write position names.
  noteOn(67);
  EXPECT_EQ(slotNote(0), 67.0f);
  EXPECT_EQ(plugin->heldNotes.writePosition(), 1);
}

TEST_F(InputRecordApplication, ANoteOnTakesTheFirstFreeSlotAfterTheWritePositionThenFromTheStart) {
  for (int note : {60, 62, 64, 65}) noteOn(note);  // write position back at 0
  noteOn(67);                                       // slot 0, position 1
  noteOn(69);                                       // slot 1, position 2
  noteOn(71);                                       // slot 2, position 3
  noteOff(67);
  noteOff(69);
  // Slots 0 and 1 free, 2 and 3 held, position 3: nothing free after it, so slot 0.
  noteOn(72);
  EXPECT_EQ(slotNote(0), 72.0f);
  EXPECT_NE(slotVelocity(0), 0.0f);
}

TEST_F(InputRecordApplication, ANoteOffFreesItsSlotAndTheLastNoteFallsBackToTheLatestHeld) {
  noteOn(60);
  noteOn(62);
  noteOn(64);
  noteOff(64);
  EXPECT_EQ(slotVelocity(2), 0.0f);
  EXPECT_EQ(plugin->system.lastNote, 62.0f);
  EXPECT_EQ(plugin->system.heldValue, 0.0f);
  noteOff(60);
  noteOff(62);
  EXPECT_EQ(plugin->system.lastVelocity, 0.0f);

  // A note-off for a note neither held nor queued changes nothing.
  noteOn(50);
  noteOff(51);
  EXPECT_NE(slotVelocity(3), 0.0f);
}

TEST_F(InputRecordApplication, ANoteOffWhileItsNoteOnStillWaitsCancelsTheNoteOn) {
  MidiEventRecord later = record(MidiInputCode::kNoteOn, 60, 100);
  later.deltaFrames = 500;
  ASSERT_TRUE(plugin->pendingInput.append(later));
  noteOff(60);
  plugin->pendingInput.ageFirstRecord(1000);
  MidiEventRecord due;
  ASSERT_TRUE(plugin->popDueRecord(due));
  plugin->applyInputRecord(due);
  for (int slot = 0; slot < 4; ++slot) EXPECT_EQ(slotVelocity(slot), 0.0f);
}

TEST_F(InputRecordApplication, AllNotesOffFreesEverySlotAndRestartsAtSlotZero) {
  noteOn(60);
  noteOn(62);
  plugin->system.aftertouchValue = 0.7f;
  plugin->applyInputRecord(record(MidiInputCode::kAllNotesOff, 123));
  for (int slot = 0; slot < 4; ++slot) EXPECT_EQ(slotVelocity(slot), 0.0f);
  EXPECT_EQ(plugin->system.lastVelocity, 0.0f);
  EXPECT_EQ(plugin->system.aftertouchValue, 0.0f);
  EXPECT_EQ(plugin->heldNotes.writePosition(), 0);
}

TEST_F(InputRecordApplication, AControllerWithAnArmedTargetBindsItAndAppliesTheValueAtOnce) {
  plugin->armMidiLearn(0, 0);  // Root_Key
  plugin->applyInputRecord(record(MidiInputCode::kController, 7, 127));
  EXPECT_EQ(plugin->system.controllerValue[7], 1.0f);
  EXPECT_EQ(plugin->learnTargetTag(), -1);
  EXPECT_EQ(plugin->getParameter(0), 1.0f);
  plugin->applyInputRecord(record(MidiInputCode::kController, 7, 0));
  EXPECT_EQ(plugin->getParameter(0), 0.0f);

  // While lists are rebuilt, controllers are not applied.
  plugin->modelEditing.store(true);
  plugin->applyInputRecord(record(MidiInputCode::kController, 7, 127));
  EXPECT_EQ(plugin->getParameter(0), 0.0f);
  EXPECT_EQ(plugin->system.controllerValue[7], 0.0f);
  plugin->modelEditing.store(false);
}

TEST_F(InputRecordApplication, PitchBendUsesItsHighByteAndAftertouchItsPressure) {
  const struct {
    int high;
    float bend;
  } cases[] = {{0, -1.0f}, {32, -0.5f}, {64, 0.0f}, {96, 0.507937f}, {127, 1.0f}};
  for (const auto& c : cases) {
    plugin->applyInputRecord(record(MidiInputCode::kPitchBend, 5, c.high));
    EXPECT_NEAR(plugin->system.pitchBend, c.bend, 1e-6f) << c.high;
  }
  plugin->applyInputRecord(record(MidiInputCode::kAftertouch, 127));
  EXPECT_EQ(plugin->system.aftertouchValue, 1.0f);
}

TEST_F(InputRecordApplication, AProgramChangeWithoutAPresetOnlyStoresItsNumber) {
  const std::string name = plugin->presetNames[0].get();
  plugin->applyInputRecord(record(MidiInputCode::kProgramChange, 3));
  EXPECT_EQ(plugin->system.programNumber, 3.0f);
  EXPECT_EQ(plugin->presetNames[0], name);
}

// The library takes any file whose header and format words fit; the state
// reader refuses a damaged body, and then neither the state nor the preset
// name may change.
TEST_F(InputRecordApplication, AProgramChangeToARefusedPresetChangesNothingAndAGoodOneLoads) {
  auto source = makePlugin();
  testing_support::editBank(*source, 0);
  std::vector<uint32_t> good = testing_support::bankImage(*source, 0);
  std::vector<uint32_t> damaged = good;
  damaged[10] = 0x7fffffff;  // the first record's length, far past the end
  testing_support::TempDir root;
  const auto bytes = [](const std::vector<uint32_t>& words) {
    return std::string(reinterpret_cast<const char*>(words.data()), words.size() * 4);
  };
  std::filesystem::create_directories(root.path() / "Midi Programs");
  testing_support::writeFile(root.file("Midi Programs/Pad.hve"), bytes(good));
  testing_support::writeFile(root.file("Midi Programs/Zap.hve"), bytes(damaged));
  plugin->presetLibrary->scanPresetFolders((root.path().string() + "/").c_str());
  ASSERT_NE(plugin->presetLibrary->currentFolderPreset(1), nullptr) << "the library takes the damaged file";

  const std::vector<uint32_t> before = testing_support::bankImage(*plugin, 0);
  plugin->applyInputRecord(record(MidiInputCode::kProgramChange, 1));
  EXPECT_EQ(plugin->system.programNumber, 1.0f);
  EXPECT_EQ(plugin->presetNames[0], "default");
  EXPECT_EQ(testing_support::bankImage(*plugin, 0), before);
  EXPECT_EQ(plugin->processRequest.load(), 0);

  plugin->applyInputRecord(record(MidiInputCode::kProgramChange, 0));
  EXPECT_EQ(plugin->presetNames[0], "Pad");
  EXPECT_EQ(plugin->getParameter(0), source->getParameter(0));
  EXPECT_EQ(plugin->controllerAssignments[7].size(), 1);
}

// Data bytes arrive sign-extended from the host's event: 0x80 and above are no MIDI data.
TEST_F(InputRecordApplication, RecordsWithBytesOutsideMidiDataOrUnknownCodesChangeNothing) {
  const MidiEventRecord records[] = {
      record(MidiInputCode::kNoteOn, -128, 64),   record(MidiInputCode::kNoteOn, 60, -1),
      record(MidiInputCode::kController, -7, 3),  record(MidiInputCode::kController, 7, -128),
      record(MidiInputCode::kPitchBend, 0, -64),  record(MidiInputCode::kProgramChange, -3),
      record(MidiInputCode::kAftertouch, -1),     record(MidiInputCode::kNone, 60, 64),
      record(207, 60, 64),
  };
  for (const MidiEventRecord& r : records) plugin->applyInputRecord(r);
  for (int slot = 0; slot < 4; ++slot) EXPECT_EQ(slotVelocity(slot), 0.0f);
  EXPECT_EQ(plugin->system.pitchBend, 0.0f);
  EXPECT_EQ(plugin->system.programNumber, 0.0f);
  EXPECT_EQ(plugin->system.aftertouchValue, 0.0f);
  for (float value : plugin->system.controllerValue) EXPECT_EQ(value, 0.0f);
}

}  // namespace
