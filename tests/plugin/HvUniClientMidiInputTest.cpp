// MIDI input as the host delivers it to the plug-in: the plug-in's own
// model-edit flag and program-change setting decide what is queued.

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "platform/vst/VstOpcodes.h"
#include "plugin/HvUniClient.h"
#include "tests/plugin/PluginTestSupport.h"
#include "tests/support/ScriptedVstHost.h"
#include "tests/support/VstEventList.h"

namespace {

using testing_support::VstEventList;

class PluginMidiInput : public testing_support::PluginModelTest {
 protected:
  void SetUp() override {
    PluginModelTest::SetUp();
    plugin = makePlugin(testing_support::ScriptedVstHost::callback());
    host.attach(plugin->getAeffect());
  }

  /** Delivers `events` through the dispatcher and answers the codes queued, in order. */
  std::vector<int> deliver(VstEventList& events) {
    EXPECT_EQ(host.dispatch(effProcessEvents, 0, 0, events.events()), 1);
    std::vector<int> codes;
    for (MidiEventRecord record; plugin->popDueRecord(record);) codes.push_back(record.code);
    return codes;
  }

  std::unique_ptr<HvUniClient> plugin;  // outlives the host, which detaches from it
  testing_support::ScriptedVstHost host;
};

TEST_F(PluginMidiInput, TheModelEditFlagAndTheProgramChangeSettingDecideWhatIsQueued) {
  const struct {
    bool editing;
    float ignoreProgramChange;
    std::vector<int> codes;
  } cases[] = {
      {false, 1.0f, {200, 201, 202, 203, 204, 206}},  // the program change ignored by default
      {false, 0.0f, {200, 201, 202, 203, 204, 205, 206}},
      {true, 0.0f, {200, 201, 202, 204}},  // all-notes-off on channel 1 passes, controllers do not
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.editing);
    plugin->modelEditing.store(c.editing);
    plugin->ignoreProgramChange.store(c.ignoreProgramChange);
    VstEventList events;
    events.midi(0x90, 60, 100).midi(0x90, 60, 0).midi(0xB0, 0x7B, 0).midi(0xB1, 0x7B, 0).midi(0xE0, 0, 64)
        .midi(0xC0, 5).midi(0xD0, 40).midi(0xA0, 60, 1).midi(0xF8);
    EXPECT_EQ(deliver(events), c.codes);
  }
}

TEST_F(PluginMidiInput, AnEmptyListQueuesNothingAndIsTaken) {
  VstEventList events;
  EXPECT_TRUE(deliver(events).empty());
  EXPECT_EQ(plugin->pendingInput.size(), 0);
}

}  // namespace
