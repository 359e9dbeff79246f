#include <gtest/gtest.h>

#include "platform/vst/VstOpcodes.h"
#include "tests/host/AdapterFixture.h"
#include "tests/support/AllocationCounter.h"

namespace adapter_tests {
namespace {

class RealTimePath : public AdapterTest {
 protected:
  void SetUp() override {
    AdapterTest::SetUp();
    useRealPlugIn();
    host->allowVariableBlocks(true);
    host->setPlaying(true);
  }
};

TEST_F(RealTimePath, RenderTimeAndMidiOutputAllocateNothing) {
  for (RtasHostedProcess* hosted : {stereo(), mono()}) {
    ASSERT_NE(hosted, nullptr);
    AEffect* effect = wrapperOf(hosted)->effect();
    hosted->render(64);  // the plug-in's own first-block work is not the adapter's
    VstMidiEvent note{kVstMidiType, 32, 3, 0, 0, 0, {0x90, 60, 100, 0}, 0, 0, 0, 0};
    VstEvent* pointers[] = {reinterpret_cast<VstEvent*>(&note), reinterpret_cast<VstEvent*>(&note)};
    VstEvents list{2, 0, pointers};
    testing_support::AllocationCounter counter;
    for (int block = 0; block < 20; ++block) {
      for (int key = 0; key < 40; ++key) hosted->deliverMidi(makeMidiPacket(0x90, static_cast<std::uint8_t>(key), 1));
      hosted->render(block % 2 == 0 ? 4096 : 17);
      EXPECT_NE(hostCallback(effect, audioMasterGetTime, 0, 0x1E02, nullptr, 0.0f), 0);
      EXPECT_EQ(hostCallback(effect, audioMasterProcessEvents, 0, 0, &list, 0.0f), 1);
    }
    EXPECT_EQ(counter.count(), 0u);
  }
}

TEST_F(RealTimePath, ThePlugInsAutomationAndEditGesturesReachTheHost) {
  RtasHostedProcess* hosted = stereo();
  HvUniClient* plugIn = wrapperOf(hosted)->plugIn();
  host->clearControlLog();
  plugIn->setParameterAutomated(17, 0.25f);
  plugIn->beginEdit(45);
  plugIn->endEdit(45);
  plugIn->setParameterAutomated(46, 0.5f);  // no host parameter: nothing
  const CProcess* process = hosted->process();
  const std::int32_t value = pluginToControlValue(0.25f);
  const std::vector<ControlLogEntry> expected{{process, ControlEvent::touch, 19, 0},
                                              {process, ControlEvent::send, 19, value},
                                              {process, ControlEvent::release, 19, 0},
                                              {process, ControlEvent::touch, 47, 0},
                                              {process, ControlEvent::release, 47, 0}};
  EXPECT_EQ(host->controlLog(), expected);
  EXPECT_EQ(hosted->controlValue(19), value);
  EXPECT_FLOAT_EQ(plugIn->getParameter(17), 0.25f);
}

}  // namespace
}  // namespace adapter_tests
