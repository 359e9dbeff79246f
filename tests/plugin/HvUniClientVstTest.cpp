// The plug-in as a host sees it: its record, its identity, host detection,
// the host-parameter texts and properties, and the host requests it makes,
// all reached through the AEffect of a scripted host.

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "foundation/LibraryGlobals.h"
#include "platform/vst/VstOpcodes.h"
#include "platform/win/AlignedHeap.h"
#include "plugin/HvUniClient.h"
#include "tests/plugin/PluginTestSupport.h"
#include "tests/support/ScriptedVstHost.h"

namespace {

using testing_support::HostRequest;
using testing_support::ScriptedVstHost;

class PluginUnderHost : public testing_support::PluginModelTest {
 protected:
  /** A plug-in built under `host` and attached to it; it outlives the host. */
  HvUniClient* attachedPlugin() {
    attached_ = makePlugin(ScriptedVstHost::callback());
    host.attach(attached_->getAeffect());
    host.clearRecords();
    return attached_.get();
  }

 private:
  std::unique_ptr<HvUniClient> attached_;

 protected:
  ScriptedVstHost host;
};

TEST_F(PluginUnderHost, AFreshInstanceDescribesItselfInItsRecord) {
  auto plugin = attachedPlugin();
  const AEffect& record = *plugin->getAeffect();
  EXPECT_EQ(record.uniqueID, 0x4856504B);
  EXPECT_EQ(record.numPrograms, 128);
  EXPECT_EQ(plugin->getNumPrograms(), 128);
  EXPECT_EQ(record.numParams, 46);
  EXPECT_EQ(record.numInputs, 2);
  EXPECT_EQ(record.numOutputs, 2);
  const VstInt32 set = effFlagsHasEditor | effFlagsCanReplacing | effFlagsProgramChunks | effFlagsIsSynth;
  EXPECT_EQ(record.flags & set, set);
  EXPECT_EQ(record.flags & effFlagsNoSoundInStop, 0);
  EXPECT_EQ(reinterpret_cast<std::uintptr_t>(plugin) % 32, 0u);
  EXPECT_EQ(plugin->indicatorGatePointer, &plugin->indicatorGate);
}

TEST_F(PluginUnderHost, AnswersItsIdentityAndItsFixedQueries) {
  auto plugin = attachedPlugin();
  for (const auto& [answer, expected] : {std::pair{host.effectName(), "Pelkor"}, std::pair{host.productString(), "Pelkor"},
                                         std::pair{host.vendorString(), "Halvardsoft"}}) {
    EXPECT_EQ(answer.text, expected);
    EXPECT_EQ(answer.answer, 1);
    EXPECT_TRUE(answer.guardsIntact);
  }
  EXPECT_EQ(host.dispatch(effGetVendorVersion), 1061);
  EXPECT_EQ(host.dispatch(effGetPlugCategory), kPlugCategSynth);
  EXPECT_EQ(host.dispatch(effGetNumMidiInputChannels), 1);
  EXPECT_EQ(host.dispatch(effGetNumMidiOutputChannels), 16);
  EXPECT_EQ(host.dispatch(effGetTailSize), 44100);
  host.dispatch(effSetSampleRate, 0, 0, nullptr, 48000.0f);
  EXPECT_EQ(host.dispatch(effGetTailSize), 48000);
  EXPECT_EQ(plugin->system.sampleRate, 48000.0f);
  plugin->updateRateAndTempo();
  EXPECT_EQ(plugin->rateFields.ticksPerSecond, 48000.0 / 32);  // the set-up runs at the stored rate
}

TEST_F(PluginUnderHost, CanDoKnowsTheEventAndTimeTextsExactly) {
  attachedPlugin();
  const struct {
    const char* text;
    VstIntPtr answer;
  } cases[] = {
      {"receiveVstEvents", 1}, {"receiveVstMidiEvent", 1}, {"sendVstMidiEvent", 1}, {"sendVstEvent", 1},
      {"receiveVstTimeInfo", 1}, {"hasAboutScreen", 0}, {"ReceiveVstEvents", -1}, {"", -1},
      {"receiveVstEvents ", -1},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(host.dispatch(effCanDo, 0, 0, const_cast<char*>(c.text)), c.answer) << '"' << c.text << '"';
  }
}

TEST_F(PluginUnderHost, DetectsItsMakerAndAcidFromTheHostsExactStrings) {
  const std::string acid = "Sony ACID Pro";
  const struct {
    std::optional<std::string> vendor;
    std::optional<std::string> product;
    bool maker;
    bool acid;
  } cases[] = {
      {"Halvardsoft", std::nullopt, true, false},
      {"", "", false, false},
      {"halvardsoft", acid, false, true},
      {"Halvardsoft ", acid + "!", false, false},
      {std::nullopt, std::nullopt, false, false},
      {"HvRTAS", "Sony ACID Pr", false, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.vendor.value_or("<none>") + " / " + c.product.value_or("<none>"));
    host.vendorAnswer = c.vendor;
    host.productAnswer = c.product;
    host.clearRecords();
    auto plugin = makePlugin(ScriptedVstHost::callback());
    const auto calls = host.calls();
    ASSERT_GE(calls.size(), 2u);
    EXPECT_EQ(calls[0].opcode, audioMasterGetVendorString);
    EXPECT_EQ(calls[1].opcode, audioMasterGetProductString);
    EXPECT_EQ(plugin->hostIsMaker.load(), c.maker);
    EXPECT_EQ(plugin->hostIsAcid.load(), c.acid);

    host.attach(plugin->getAeffect());
    const auto pin = host.outputProperties(1);
    EXPECT_EQ(pin.answer, c.acid ? 1 : 0);
    EXPECT_EQ(pin.properties.flags, kVstPinIsActive | kVstPinIsStereo);
    EXPECT_TRUE(pin.guardsIntact);
    host.detach();
  }
}

TEST_F(PluginUnderHost, HostParametersAreNamedByTheirDescriptorsAndOthersAreEmpty) {
  attachedPlugin();
  const struct {
    VstInt32 index;
    const char* name;
  } cases[] = {{0, "Root_Key"}, {3, "Midi_Out_Transpo_"}, {9, "Looper_Button"}, {45, "Modtrack8_on_off_"},
               {46, "empty"},   {-1, "empty"},             {1000, "empty"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.index);
    const auto name = host.parameterName(c.index);
    const auto label = host.parameterLabel(c.index);
    EXPECT_EQ(name.text, c.name);
    EXPECT_EQ(label.text, c.name);  // the label is the name
    EXPECT_TRUE(name.guardsIntact && label.guardsIntact);
  }
  EXPECT_EQ(host.parameterDisplay(46).text, "empty");
  EXPECT_EQ(host.getParameter(46), 0.0f);
}

TEST_F(PluginUnderHost, TheDisplayShowsTheValueWithSixDecimalsAndTheEmptyLabel) {
  attachedPlugin();
  host.setParameter(0, 0.5f);
  EXPECT_EQ(host.getParameter(0), 0.5f);
  const auto display = host.parameterDisplay(0);
  EXPECT_EQ(display.text, "0.500000 ");
  EXPECT_TRUE(display.guardsIntact);
}

TEST_F(PluginUnderHost, PropertiesMarkSwitchesAndRefuseOtherIndices) {
  attachedPlugin();
  const auto looper = host.parameterProperties(9);
  EXPECT_EQ(looper.answer, 1);
  EXPECT_EQ(looper.properties.flags, kVstParameterIsSwitch);
  EXPECT_STREQ(looper.properties.label, "Looper_Button");
  EXPECT_TRUE(looper.guardsIntact);

  const auto rootKey = host.parameterProperties(0);
  EXPECT_EQ(rootKey.answer, 1);
  EXPECT_EQ(rootKey.properties.flags, 0);
  EXPECT_STREQ(rootKey.properties.label, "Root_Key");

  for (VstInt32 index : {46, -1}) {
    const auto none = host.parameterProperties(index);
    EXPECT_EQ(none.answer, 0) << index;
    EXPECT_EQ(none.properties.flags, 0) << index;
    EXPECT_STREQ(none.properties.label, "empty") << index;
  }
}

TEST_F(PluginUnderHost, ResumeAndEditGesturesReachTheHostOnlyForHostParameters) {
  auto plugin = attachedPlugin();
  host.dispatch(effMainsChanged, 0, 1);
  plugin->beginEdit(3);  // the answer is the host's (0 here)
  plugin->endEdit(3);
  EXPECT_FALSE(plugin->beginEdit(46));
  EXPECT_FALSE(plugin->endEdit(46));
  EXPECT_FALSE(plugin->beginEdit(-1));

  const auto calls = host.calls();
  ASSERT_EQ(calls.size(), 3u);
  EXPECT_EQ(calls[0].request(), (HostRequest{audioMasterWantMidi, 0, 0, nullptr, 0.0f}));
  EXPECT_EQ(calls[1].request(), (HostRequest{audioMasterBeginEdit, 3, 0, nullptr, 0.0f}));
  EXPECT_EQ(calls[2].request(), (HostRequest{audioMasterEndEdit, 3, 0, nullptr, 0.0f}));
}

TEST_F(PluginUnderHost, RandomizingWithRangesOfZeroKeepsEveryValue) {
  auto plugin = attachedPlugin();
  for (int i = 0; i < HvUniClient::kHostParameterCount; ++i) host.setParameter(i, (i % 7) / 7.0f);
  float before[HvUniClient::kHostParameterCount];
  for (int i = 0; i < HvUniClient::kHostParameterCount; ++i) before[i] = host.getParameter(i);
  plugin->randomizeParameters();
  for (int i = 0; i < HvUniClient::kHostParameterCount; ++i) EXPECT_EQ(host.getParameter(i), before[i]) << i;
}

TEST(PluginFactory, CreateInstanceInitialisesTheLibraryAndAlignsTheObject) {
  testing_support::startWithEmptySettings();
  const ProductInfo other{"9", 3, "Other"};
  initGuiLibrary(&other, 1, 1);
  HvUniClient* plugin = HvUniClient::createInstance(nullptr);
  ASSERT_NE(plugin, nullptr);
  EXPECT_EQ(getProductName(), "Pelkor");
  EXPECT_EQ(getProductVersion(), "1.0.0.000");
  EXPECT_EQ(getChunkFormatVersion(), 4);
  EXPECT_EQ(reinterpret_cast<std::uintptr_t>(plugin) % 32, 0u);
  delete plugin;
}

TEST(PluginFactory, CreateInstanceAnswersNullWhenTheAlignedHeapRunsOut) {
  testing_support::startWithEmptySettings();
  win::failNextAlignedMallocs(1);
  EXPECT_EQ(HvUniClient::createInstance(nullptr), nullptr);
  win::failNextAlignedMallocs(0);
}

}  // namespace
